// The manager HTTP wire of TCPTransport: one request per frame through the network access manager,
// the reply body decoded into frame bytes, the follow-up GET after an empty reply, and the keep-alive
// ping to "<base URL>/ping".
//
// Not built yet; this file is the one place that wire lives. What is in place for it:
// - write() dispatches to writeManagerHttp() in that mode;
// - init() creates the network access manager (resetNetworkManager()), close() aborts the current
//   reply through abortCurrentReply(), and _current_reply is a QPointer, so a reply destroyed with
//   its manager is forgotten by itself;
// - the slots slotRequestFinished/Error/ReadyRead and slotKeepAlive are declared and connected where
//   their requests are made; open() starts the keep-alive timer in the HTTP modes;
// - standardRequest(), baseUrl(), extractPayload() (with the raw parser's content type through
//   _parser.contentType()) and TCPPayloadCodec's body builders hold the shared parts.
// Until the wire is built, a write in this mode fails with a clear error and the keep-alive tick
// sends nothing.

#include "core/transport/tcptransport.h"

#include <QDebug>
#include <QNetworkReply>

namespace ZData::Transport {

qint64 TCPTransport::writeManagerHttp(const QByteArray& bytes)
{
    Q_UNUSED(bytes)
    qWarning().noquote() << tag() << "[TCP] !! write(): network-manager HTTP wire is not available, use http_wire=raw";
    Q_EMIT signalError(QStringLiteral("HTTP manager mode not available"));
    return -1;
}

void TCPTransport::abortCurrentReply()
{
    if (!_current_reply)
        return;
    QNetworkReply* reply = _current_reply;
    _current_reply = nullptr;
    if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
}

void TCPTransport::slotRequestFinished() {}

void TCPTransport::slotRequestError(QNetworkReply::NetworkError code)
{
    Q_UNUSED(code)
}

void TCPTransport::slotRequestReadyRead() {}

void TCPTransport::slotKeepAlive()
{
    if (!isOpen() || wireMode() != EWireMode::MANAGER_HTTP)
        return;
    // The ping through the network access manager comes with the manager HTTP wire.
}

} // namespace ZData::Transport
