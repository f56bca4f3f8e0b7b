#pragma once

// Downloads one file by HTTP GET into an output device or a file.
//
// A caller creates one fetcher per download (with `new`, without parent), connects its signals,
// calls one fetch and deletes the fetcher after signalFinished or signalFailed. fetch returns
// true when the GET was issued; a refused start returns false, logs why and emits nothing. A
// started download ends with exactly one of the two signals:
//   - signalFinished: a 2xx answer arrived completely, its body passed the digest check when one
//     was given, was written to the output, and the output was closed (a file is then in place);
//   - signalFailed: a network error, an HTTP status outside 200–299 (redirects are not followed),
//     a digest mismatch, a body above the size limit (setMaxBodySize), a short write, or an output
//     closed by someone else. The output is closed
//     and holds no part of the body; a file keeps its previous content (the download goes through a
//     temporary file that replaces it only on success).
// signalProgress(percent) comes any number of times before that, only while the total length is
// known. The output device must stay alive until one of the signals. The body is held in memory
// and written in one go at the end. No SSL error is ignored. GUI thread only.

#include "core/common/itaggable.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSaveFile>

class QIODevice;
class QNetworkAccessManager;

namespace ZData {
namespace SM {

class NetworkFileFetcher : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    static constexpr int REPLY_TIMEOUT_MS = 10000;

    NetworkFileFetcher();
    ~NetworkFileFetcher() override;

    QString tag() const override;

    // Attaches an inactivity watchdog (abort after REPLY_TIMEOUT_MS without data) to the next
    // download.
    void setUseReplyTimeout(bool use);
    // Test seam: the watchdog interval for the next download.
    void setReplyTimeoutInterval(int interval_ms);
    // Fails the next download as soon as its body (announced or received) exceeds max_bytes;
    // negative: no limit (the default).
    void setMaxBodySize(qint64 max_bytes);

    // Into a device, which is opened write-only with truncation.
    bool fetch(const QString& url, QIODevice* output_device);
    // Into the file at file_path, replaced only by a complete, accepted download.
    bool fetch(const QString& url, const QString& file_path);
    // The same, accepted only when the body's SHA-256 digest equals sha256_hex (64 lower-case hex
    // characters, compared case-sensitively). A digest of another form refuses the start.
    bool fetch(const QString& url, const QByteArray& sha256_hex, QIODevice* output_device);
    bool fetch(const QString& url, const QByteArray& sha256_hex, const QString& file_path);

Q_SIGNALS:
    void signalFailed();
    void signalProgress(double progress);
    void signalFinished();

public Q_SLOTS:
    void slotProcessReplyError(QNetworkReply::NetworkError error);
    void slotProcessReplyDownloadProgress(qint64 received_bytes, qint64 total_bytes);
    void slotDownloadFinished();

private:
    enum class EState { IDLE, DOWNLOADING, DONE };

    bool startDownload(const QString& url, QIODevice* output_device);
    bool prepareFile(const QString& file_path);
    bool acceptDigest(const QByteArray& sha256_hex);
    // Ends the download as failed: output discarded and closed, reply released, signalFailed.
    void fail();
    // Closes the output; for the file, commits it (false when that fails).
    bool finishOutput();
    void discardOutput();
    void releaseReply();

    QNetworkAccessManager* _net_manager;
    QPointer<QNetworkReply> _current_reply;
    QIODevice* _output_device = nullptr;
    QSaveFile _output_file;
    QByteArray _expected_hash;
    bool _use_reply_timeout = false;
    int _reply_timeout_ms = REPLY_TIMEOUT_MS;
    qint64 _max_body_size = -1;
    EState _state = EState::IDLE;
};

} // namespace SM
} // namespace ZData
