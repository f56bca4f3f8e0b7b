// The manager HTTP wire of TCPTransport: one request per frame through the network access manager,
// the reply body decoded into frame bytes, the follow-up GET after an empty reply, and the keep-alive
// ping to "<base URL>/ping".
//
// At most one frame request (or follow-up GET) is current; a newer write() aborts the older one,
// whose slots then run at once. Each current reply gets the inactivity watchdog with the time-out.
// After an empty successful answer, with "follow_up_get" on, the receive endpoint is fetched: at
// once the first time, then after a short pause between empty answers, until an answer carries data,
// fails, the transport closes or the time-out has passed since the frame request was sent.

#include "core/transport/tcptransport.h"

#include "core/managers/sm/tnetworkreplytimeout.h"

#include <QDateTime>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace ZData::Transport {

namespace {

const QByteArray CRLF("\r\n");

QString previewOf(const QByteArray& bytes)
{
    return QString::fromLatin1(TCPPayloadCodec::hexPreview(bytes, 32));
}

QString contentTypeOf(const QNetworkReply* reply)
{
    return QString::fromLatin1(reply->rawHeader("Content-Type"));
}

int statusOf(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

bool isOctetStream(const QString& content_type)
{
    return content_type.contains(QLatin1String("application/octet-stream"), Qt::CaseInsensitive);
}

bool isEmptySuccess(int status)
{
    return status == 404 || (status >= 200 && status <= 399);
}

QByteArray multipartBody(const QString& key, const QByteArray& payload, const QByteArray& boundary)
{
    QByteArray body;
    body += "--" + boundary + CRLF;
    body += "Content-Disposition: form-data; name=\"" + key.toUtf8() + "\"; filename=\"data.bin\"" + CRLF;
    body += "Content-Type: application/octet-stream" + CRLF + CRLF;
    body += payload;
    body += CRLF + "--" + boundary + "--" + CRLF;
    return body;
}

} // namespace

qint64 TCPTransport::writeManagerHttp(const QByteArray& bytes)
{
    if (!_network_manager)
        resetNetworkManager();

    QNetworkRequest request = standardRequest();
    QUrl url(_base_url + _endpoint);
    const QString preview = previewOf(bytes);
    QNetworkReply* reply = nullptr;

    if (_use_get) {
        QUrlQuery query(url);
        query.addQueryItem(_payload_key, QString::fromLatin1(TCPPayloadCodec::fieldText(bytes, _post_mode)));
        url.setQuery(query);
        request.setUrl(url);
        abortCurrentReply();
        qDebug().noquote() << tag()
                           << QStringLiteral("[TCP] >> write(): GET %1, bytes=%2, payload_preview=%3")
                                  .arg(url.toString(QUrl::FullyEncoded))
                                  .arg(bytes.size())
                                  .arg(preview);
        reply = _network_manager->get(request);
    } else {
        QByteArray content_type;
        QByteArray body;
        switch (_post_mode) {
        case EPostMode::OCTET_STREAM:
            content_type = "application/octet-stream";
            body = bytes;
            break;
        case EPostMode::JSON_BASE64:
            content_type = "application/json";
            body = TCPPayloadCodec::jsonBody(_payload_key, bytes);
            break;
        case EPostMode::FORM_BASE64:
        case EPostMode::FORM_HEX:
            content_type = "application/x-www-form-urlencoded";
            body = TCPPayloadCodec::formBody(_payload_key, bytes, _post_mode);
            break;
        case EPostMode::MULTIPART: {
            const QByteArray boundary =
                QByteArray(MULTIPART_BOUNDARY_PREFIX) + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
            content_type = "multipart/form-data; boundary=" + boundary;
            body = multipartBody(_payload_key, bytes, boundary);
            break;
        }
        }
        request.setUrl(url);
        request.setRawHeader("Content-Type", content_type);
        abortCurrentReply();
        qDebug().noquote() << tag()
                           << QStringLiteral("[TCP] >> write(): POST %1%2, bytes=%3, payload_preview=%4")
                                  .arg(_base_url, _endpoint)
                                  .arg(bytes.size())
                                  .arg(preview);
        reply = _network_manager->post(request, body);
    }

    _request_clock.start();
    _follow_up_sent = false;
    adoptReply(reply);
    return bytes.size();
}

void TCPTransport::adoptReply(QNetworkReply* reply)
{
    _current_reply = reply;
    if (_timeout > 0)
        new SM::TNetworkReplyTimeout(reply, _timeout, SM::TNetworkReplyTimeout::ABORT);
    _first_chunk = true;
    // The current reply is a QPointer: a reply destroyed early (with its manager, or after close())
    // is forgotten by itself.
    connect(reply, &QNetworkReply::finished, this, &TCPTransport::slotRequestFinished);
    connect(reply, &QObject::destroyed, this, [this](QObject* gone) { _reply_bodies.remove(gone); });
    connect(reply, &QNetworkReply::readyRead, this, &TCPTransport::slotRequestReadyRead);
    connect(reply, &QNetworkReply::errorOccurred, this, &TCPTransport::slotRequestError);
}

void TCPTransport::abortCurrentReply()
{
    ++_manager_generation;
    if (!_current_reply)
        return;
    QNetworkReply* reply = _current_reply;
    _current_reply = nullptr;
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void TCPTransport::slotRequestReadyRead()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QString content_type = contentTypeOf(reply);
    const QByteArray data = reply->readAll();
    if (data.isEmpty())
        return;
    // The body is collected and its frame bytes taken once the reply has finished, exactly as the
    // raw-HTTP wire does: a JSON, form or text body carries its frame in a field that can only be
    // decoded whole, and a printable body beginning with "{" is examined as JSON whatever its type.
    _reply_bodies[reply].append(data);
    if (!isOctetStream(content_type))
        return;

    if (_first_chunk) {
        _first_chunk = false;
        QStringList headers;
        for (const QNetworkReply::RawHeaderPair& pair : reply->rawHeaderPairs())
            headers << QString::fromLatin1(pair.first + ": " + pair.second);
        qDebug().noquote() << tag()
                           << QStringLiteral("[TCP] << write(): readyRead bytes=%1, content-type=%2, preview=%3, headers=[%4]")
                                  .arg(data.size())
                                  .arg(content_type, previewOf(data), headers.join(QStringLiteral("; ")));
    }
    qInfo().noquote() << tag()
                      << QStringLiteral("[TCP] << write(): chunk readyRead bytes=%1, preview=%2, startsWithFrameStart=%3")
                             .arg(data.size())
                             .arg(previewOf(data),
                                  static_cast<quint8>(data.at(0)) == 0xAA ? QStringLiteral("true") : QStringLiteral("false"));
}

void TCPTransport::slotRequestFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const int status = statusOf(reply);
    const QString content_type = contentTypeOf(reply);

    // The whole body, whatever its type.
    QByteArray rest = _reply_bodies.take(reply);
    if (reply->isOpen())
        rest.append(reply->readAll());
    if (!rest.isEmpty()) {
        QByteArray extracted;
        _read_buffer.append(extractPayload(rest, content_type, extracted) ? extracted : rest);
    }

    const bool was_current = reply == _current_reply;
    // A reply that was aborted (watchdog, newer write, close) or failed in transfer (refused
    // redirect, connection refused) is no empty success, even when its headers carried a 2xx/3xx
    // status. HTTP error statuses (400 and up) keep their own rule below.
    const bool transfer_failed = reply->error() != QNetworkReply::NoError && status < 400;
    if (!_read_buffer.isEmpty()) {
        qDebug().noquote() << tag()
                           << QStringLiteral("[TCP] << write(): finished, total bytes=%1, httpStatus=%2, content-type=%3")
                                  .arg(_read_buffer.size())
                                  .arg(status)
                                  .arg(content_type);
        Q_EMIT signalDataReady();
    } else if (!transfer_failed && isEmptySuccess(status)) {
        qInfo().noquote() << tag() << QStringLiteral("[TCP] << write(): empty body, httpStatus=%1").arg(status);
        if (was_current && !_protocol_raw && _follow_up_get && !_receive_endpoint.isEmpty()) {
            qDebug().noquote() << tag()
                               << QStringLiteral("[TCP] << write(): empty body + follow_up_get active, will GET %1%2")
                                      .arg(_base_url, _receive_endpoint);
            scheduleFollowUpGet();
        }
    } else {
        Q_EMIT signalError(QStringLiteral("Request failed: %1").arg(reply->errorString()));
        qWarning().noquote() << tag()
                             << QStringLiteral("[TCP] << write(): error ->%1, httpStatus=%2").arg(reply->errorString()).arg(status);
    }

    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
    if (reply == _current_reply)
        _current_reply = nullptr;
}

void TCPTransport::slotRequestError(QNetworkReply::NetworkError code)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // An HTTP error status (400 and up) is an answer, not a network failure: the finished handling
    // delivers its body, takes an empty 404 as success and reports any other empty one.
    const bool http_status_error = statusOf(reply) >= 400;
    if (code == QNetworkReply::OperationCanceledError || code == QNetworkReply::RemoteHostClosedError
        || http_status_error) {
        qInfo().noquote() << tag() << "[TCP] << write(): non-fatal network error ->" + reply->errorString();
    } else {
        Q_EMIT signalError(QStringLiteral("Network error: %1").arg(reply->errorString()));
        qWarning().noquote() << tag() << "[TCP] << write(): network error ->" + reply->errorString();
    }
    // Not deleted here: the finished handling that follows deletes it. Forgetting it as current
    // keeps a later write() from aborting it a second time.
    if (reply == _current_reply)
        _current_reply = nullptr;
}

void TCPTransport::scheduleFollowUpGet()
{
    if (!_follow_up_sent) {
        _follow_up_sent = true;
        sendFollowUpGet();
        return;
    }
    if (_timeout <= 0 || !_request_clock.isValid() || _request_clock.elapsed() >= _timeout) {
        qWarning().noquote() << tag() << "[TCP] << follow-up GET: no data within the time-out, giving up";
        return;
    }
    const quint64 generation = _manager_generation;
    QTimer::singleShot(FOLLOW_UP_PAUSE_MS, this, [this, generation] {
        if (generation == _manager_generation && isOpen())
            sendFollowUpGet();
    });
}

void TCPTransport::sendFollowUpGet()
{
    QNetworkRequest request = standardRequest();
    QUrl url(_base_url + _receive_endpoint);
    if (!_receive_query.isEmpty())
        url.setQuery(_receive_query);
    request.setUrl(url);
    abortCurrentReply();
    qDebug().noquote() << tag() << "[TCP] >> follow-up GET: " + url.toString(QUrl::FullyEncoded);
    adoptReply(_network_manager->get(request));
}

void TCPTransport::slotKeepAlive()
{
    if (!isOpen() || wireMode() != EWireMode::MANAGER_HTTP || !_network_manager)
        return;
    QNetworkRequest request = standardRequest();
    request.setUrl(QUrl(_base_url + QStringLiteral("/ping")));
    QNetworkReply* ping = _network_manager->get(request);
    if (_timeout > 0)
        new SM::TNetworkReplyTimeout(ping, _timeout, SM::TNetworkReplyTimeout::ABORT);
    connect(ping, &QNetworkReply::finished, this, [this, ping] {
        const int status = statusOf(ping);
        if (!isEmptySuccess(status) && ping->error() != QNetworkReply::NoError) {
            Q_EMIT signalError(QStringLiteral("Keep-alive failed"));
            qWarning().noquote() << tag()
                                 << QStringLiteral("[TCP] << keep-alive failed, httpStatus=%1: %2").arg(status).arg(ping->errorString());
        }
        ping->deleteLater();
    });
}

} // namespace ZData::Transport
