/*
 * Runs one HTTP GET per fetcher through the states IDLE, DOWNLOADING and DONE. fetch checks its
 * arguments and hands the output to startDownload, which opens the output, issues the request and
 * connects the reply to the three slots. A size limit may abort the reply early from the progress
 * slot. An error report leads to fail(); a finished reply leads to either the success path or
 * fail(). Both paths release the reply, set DONE and emit one signal as their last step, so a DONE
 * fetcher ignores any later reply signal. A file output is a QSaveFile, committed only on success.
 */
#include "core/managers/sm/networkfilefetcher.h"

#include "core/common/modules/utility.h"
#include "core/common/zassert.h"
#include "core/managers/sm/tnetworkreplytimeout.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace ZData {
namespace SM {

namespace {

// Accepts exactly 64 hexadecimal characters of either case; a 40-character digest, for example, is
// refused.
bool isSha256Hex(const QByteArray& text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

} // namespace

NetworkFileFetcher::NetworkFileFetcher() : QObject(nullptr), _net_manager(new QNetworkAccessManager) {}

NetworkFileFetcher::~NetworkFileFetcher()
{
    // A reply still in flight goes with its manager and must not call back into a dying fetcher.
    if (_current_reply)
        _current_reply->disconnect(this);
    delete _net_manager;
    // An uncommitted file download is discarded by _output_file itself; the old file stays.
}

QString NetworkFileFetcher::tag() const
{
    return QStringLiteral("NetworkFileFetcher");
}

void NetworkFileFetcher::setUseReplyTimeout(bool use)
{
    _use_reply_timeout = use;
}

void NetworkFileFetcher::setReplyTimeoutInterval(int interval_ms)
{
    _reply_timeout_ms = interval_ms;
}

void NetworkFileFetcher::setMaxBodySize(qint64 max_bytes)
{
    _max_body_size = max_bytes;
}

bool NetworkFileFetcher::fetch(const QString& url, QIODevice* output_device)
{
    return startDownload(url, output_device);
}

bool NetworkFileFetcher::fetch(const QString& url, const QString& file_path)
{
    if (_state != EState::IDLE) {
        Z_ASSERT(false);
        return false;
    }
    if (!prepareFile(file_path))
        return false;
    return startDownload(url, &_output_file);
}

bool NetworkFileFetcher::fetch(const QString& url, const QByteArray& sha256_hex, QIODevice* output_device)
{
    // The state check comes first so that a refused call cannot replace the digest of a download
    // that is already running.
    if (_state != EState::IDLE) {
        Z_ASSERT(false);
        return false;
    }
    if (!acceptDigest(sha256_hex))
        return false;
    return startDownload(url, output_device);
}

bool NetworkFileFetcher::fetch(const QString& url, const QByteArray& sha256_hex, const QString& file_path)
{
    if (_state != EState::IDLE) {
        Z_ASSERT(false);
        return false;
    }
    if (!acceptDigest(sha256_hex) || !prepareFile(file_path))
        return false;
    return startDownload(url, &_output_file);
}

bool NetworkFileFetcher::acceptDigest(const QByteArray& sha256_hex)
{
    if (!isSha256Hex(sha256_hex)) {
        qWarning().noquote() << tag() << ">> expected digest is not a SHA-256 hex digest: \""
                                             + QString::fromLatin1(sha256_hex.left(80)) + "\"";
        return false;
    }
    _expected_hash = sha256_hex;
    return true;
}

bool NetworkFileFetcher::prepareFile(const QString& file_path)
{
    if (file_path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given file path is empty";
        return false;
    }
    _output_file.setFileName(file_path);
    return true;
}

bool NetworkFileFetcher::startDownload(const QString& url, QIODevice* output_device)
{
    if (_state != EState::IDLE) {
        Z_ASSERT(false);
        return false;
    }
    Z_ASSERT((output_device) != nullptr);
    if (!output_device)
        return false;

    _output_device = output_device;
    // For the QSaveFile this opens a temporary file; the file at the path stays untouched until
    // commit.
    if (!_output_device->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (_output_device == &_output_file)
            qWarning().noquote() << tag() << ">> failed to use given path as an output file: "
                                                 + _output_file.fileName();
        else
            qWarning().noquote() << tag() << ">> failed to open output device: " + _output_device->errorString();
        // Both are reset so that neither this output nor the accepted digest carries over to a
        // later fetch on the same fetcher.
        _output_device = nullptr;
        _expected_hash.clear();
        return false;
    }

    Z_ASSERT((_net_manager) != nullptr);
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    // Redirects are answers of their own here: the status check below refuses them.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The reply is held by a QPointer, which turns null once the reply is deleted, e.g. through
    // deleteLater or together with the manager.
    _current_reply = _net_manager->get(request);
    _state = EState::DOWNLOADING;

    if (_use_reply_timeout)
        new TNetworkReplyTimeout(_current_reply, _reply_timeout_ms, TNetworkReplyTimeout::ABORT);

    connect(_current_reply, &QNetworkReply::errorOccurred, this, &NetworkFileFetcher::slotProcessReplyError);
    connect(_current_reply, &QNetworkReply::downloadProgress, this,
            &NetworkFileFetcher::slotProcessReplyDownloadProgress);
    connect(_current_reply, &QNetworkReply::finished, this, &NetworkFileFetcher::slotDownloadFinished);
    return true;
}

void NetworkFileFetcher::slotProcessReplyError(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError) {
        Z_ASSERT(false);
        return;
    }
    // After fail() or success the state is DONE, so a second report for the same reply, e.g. one
    // caused by an abort, is ignored.
    if (_state != EState::DOWNLOADING)
        return;
    if (_current_reply)
        qWarning().noquote() << tag() << ">> error text: " + _current_reply->errorString();
    else
        qWarning().noquote() << tag() << ">> reply is empty, but qt_error_string says: " + qt_error_string(error);
    fail();
}

void NetworkFileFetcher::slotProcessReplyDownloadProgress(qint64 received_bytes, qint64 total_bytes)
{
    if (_state != EState::DOWNLOADING)
        return;
    // A reply that is still running is ended here; a finished one is checked on completion.
    if (_max_body_size >= 0 && _current_reply && _current_reply->isRunning()
        && std::max(received_bytes, total_bytes) > _max_body_size) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> body is larger than the limit of %1 bytes").arg(_max_body_size);
        _current_reply->abort(); // ends in slotProcessReplyError
        return;
    }
    // For an unknown (-1) or zero length no percentage is sent, which also avoids dividing by
    // zero.
    if (total_bytes <= 0)
        return;
    // Example: 250 of 1000 bytes gives 25.0.
    Q_EMIT signalProgress(static_cast<double>(received_bytes) / static_cast<double>(total_bytes) * 100.0);
}

void NetworkFileFetcher::slotDownloadFinished()
{
    Z_ASSERT((_current_reply) != nullptr);
    if (!_current_reply || _state != EState::DOWNLOADING)
        return;
    // A failed reply also emits finished; its failure was already handled in
    // slotProcessReplyError.
    if (_current_reply->error() != QNetworkReply::NoError)
        return; // reported by slotProcessReplyError

    if (!_output_device || !_output_device->isOpen()) {
        Z_ASSERT(false);
        fail();
        return;
    }

    const QVariant status_value = _current_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Without an HTTP status, e.g. for a non-HTTP reply, status is 0 and falls into the refusal
    // below. 3xx answers are refused too, because redirects are not followed.
    const int status = status_value.isValid() ? status_value.toInt() : 0;
    if (status < 200 || status > 299) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> server answered with HTTP status %1 %2")
                                    .arg(status)
                                    .arg(_current_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute)
                                             .toString());
        fail();
        return;
    }

    const QByteArray body = _current_reply->readAll();
    // The size is checked again here because the progress check acts only while the reply is
    // running.
    if (_max_body_size >= 0 && body.size() > _max_body_size) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> body is larger than the limit of %1 bytes").arg(_max_body_size);
        fail();
        return;
    }
    // The digest is checked before anything is written, so a rejected body never reaches the
    // output.
    if (!_expected_hash.isEmpty() && !Utility::checkRawDataHash(body, _expected_hash, QCryptographicHash::Sha256)) {
        qWarning().noquote() << tag() << ">> failed to correctly download file.";
        fail();
        return;
    }

    if (_output_device->write(body) != body.size()) {
        qWarning().noquote() << tag() << ">> failed to write downloaded file: " + _output_device->errorString();
        fail();
        return;
    }
    if (!finishOutput()) {
        qWarning().noquote() << tag() << ">> failed to save downloaded file: " + _output_file.errorString();
        fail();
        return;
    }
    // Emitting is the last step, so no member of the fetcher is touched after the receivers have
    // run.
    releaseReply();
    _state = EState::DONE;
    Q_EMIT signalFinished();
}

void NetworkFileFetcher::fail()
{
    discardOutput();
    releaseReply();
    _state = EState::DONE;
    Q_EMIT signalFailed();
}

bool NetworkFileFetcher::finishOutput()
{
    // QSaveFile::commit moves the temporary file over the target and closes it; when it returns
    // false, the target keeps its previous content.
    if (_output_device == &_output_file)
        return _output_file.commit();
    _output_device->close();
    return true;
}

void NetworkFileFetcher::discardOutput()
{
    // When no output was taken, there is nothing to discard.
    if (!_output_device)
        return;
    if (_output_device == &_output_file) {
        if (_output_file.isOpen()) {
            _output_file.cancelWriting();
            _output_file.commit(); // discards the temporary file, the old one stays
        }
    } else if (_output_device->isOpen()) {
        _output_device->close();
    }
}

void NetworkFileFetcher::releaseReply()
{
    // deleteLater is used rather than delete because this runs inside the reply's own signal
    // handlers. _current_reply is not reset here, but the DONE state keeps the slots from using
    // it.
    if (_current_reply)
        _current_reply->deleteLater();
}

} // namespace SM
} // namespace ZData
