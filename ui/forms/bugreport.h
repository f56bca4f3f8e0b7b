#pragma once

// BugReport — the dialog that sends a bug report to the maker's server.
//
// The user gives a contact line (required) and a summary (optional). Send packs, in memory and on a
// worker thread, the current log, the older logs (newest first, as far as the input cap allows),
// every settings profile and an info text (summary and system description), and posts the ZIP with
// the contact line as one multipart request to MServer::getBugReportUrl() (https unless the
// application runs with force_http; no SSL error is ignored, redirects are not followed).
//
// Outcome: an HTTP 2xx reply whose body does not start with "#Error" (any letter case, after an
// optional byte-order mark and blanks) closes the dialog. Anything
// else (network error, other status, "#Error" body, 30 s without upload progress or reply data)
// shows a warning with the reason and gives the form back as typed, for a retry or Cancel. Cancel
// (or Esc) is usable all along: it abandons the packing or aborts the upload and closes. Without a
// configured server Send only warns. Nothing is written to disk.
//
// The caller creates it with a parent and shows it; it is modal and deletes itself when it closes.

#include "core/common/itaggable.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QLineEdit;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QTextEdit;

namespace ZCore {
namespace Archive {
class MemoryZipCompressor;
} // namespace Archive
} // namespace ZCore

class BugReport : public QDialog, public ZCore::ITaggable
{
    Q_OBJECT

public:
    // Uncompressed input packed at most: the current log always, older logs while they fit.
    static constexpr qint64 MAX_INPUT_BYTES = qint64(64) * 1024 * 1024;
    static constexpr int INACTIVITY_TIMEOUT_MS = 30000;
    static constexpr int LOGGED_REPLY_CHARS = 200;

    explicit BugReport(QWidget* parent = nullptr);
    ~BugReport() override;

    QString tag() const override;

    // The info entry: "summary:", the summary, "---", "gathered system info:", the system lines,
    // then (only when some were) the files left out; one line end at the end.
    static QByteArray makeInfoText(const QString& summary, const QString& system_info, const QStringList& left_out);
    // "sender: <contact>", one line without line end.
    static QString makeCaption(const QString& contact);

    // Test seams: the inactivity time-out of the upload and the input cap.
    void setInactivityTimeout(int interval_ms) { _inactivity.setInterval(interval_ms); }
    void setInputCap(qint64 bytes) { _input_cap = bytes; }

public Q_SLOTS:
    void slotSenderInfoChanged(const QString& new_text);
    void slotSend();
    void slotCompressorFinished(const QByteArray& archive);
    void slotCompressorError(int error_code, const QString& archive_path);
    void slotRequestSent();
    void slotCancel();

    // Esc and Cancel: abandon the work in progress, then close.
    void reject() override;

private:
    void buildUi();
    void setWorking(bool working);
    void stopWork();
    void failSending(const QString& reason);
    void slotInactivityTimeout();

    const QString _info_file_base;
    const QString _info_file_ext;
    const QString _archive_base;
    const QString _archive_ext;

    QLineEdit* _le_sender_info = nullptr;
    QTextEdit* _te_summary = nullptr;
    QPushButton* _b_send = nullptr;
    QPushButton* _b_cancel = nullptr;

    QPointer<ZCore::Archive::MemoryZipCompressor> _compressor;
    QNetworkAccessManager* _network = nullptr;
    QPointer<QNetworkReply> _reply;
    QTimer _inactivity;
    bool _timed_out = false;
    qint64 _input_cap = MAX_INPUT_BYTES;
};
