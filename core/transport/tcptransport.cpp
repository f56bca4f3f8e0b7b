/*
 * Holds the configuration, state and opening and closing of the TCP transport, and routes its
 * socket's signals to the wire that reads them. configure() turns the parameter map into option
 * fields. open() then acts on those fields: a raw-protocol transport connects its socket and
 * blocks while doing so, a raw-HTTP transport reuses or makes a socket connection, and a
 * manager-HTTP transport only fixes its base URL. write() hands bytes to the wire chosen by
 * wireMode(), and readAll() drains the buffer that the wires' readers fill. init() creates the
 * socket and timers, and open() calls it when no socket exists yet.
 */
#include "core/transport/tcptransport.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTimer>

#include <limits>

namespace ZData::Transport {

namespace {

// Clamps to the int range so a huge option cannot wrap: 5000 gives 5000, 3000000000 gives
// 2147483647. A value that cannot be converted gives 0.
int toMilliseconds(const QVariant& value)
{
    const qulonglong ms = value.toULongLong();
    return ms > static_cast<qulonglong>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(ms);
}

} // namespace

TCPTransport::TCPTransport(QObject* parent) : ATransport(parent) {}

// close() runs first so that closing and closed are still signalled from a whole object. The
// socket is then cut off from this object so none of its slots run while members are torn down.
TCPTransport::~TCPTransport()
{
    close();
    if (_socket)
        _socket->disconnect(this);
    if (_keep_alive_timer) {
        _keep_alive_timer->stop();
        delete _keep_alive_timer;
        _keep_alive_timer = nullptr;
    }
    delete _network_manager;
    _network_manager = nullptr;
}

QString TCPTransport::tag() const
{
    return QStringLiteral("TCPTransport[%1]").arg(_config.name);
}

// Each object is created only once, so calling this again leaves existing connections in place.
// The network manager is the exception: it is replaced on every call.
bool TCPTransport::init()
{
    resetNetworkManager();

    if (!_socket) {
        _socket = new QTcpSocket(this);
        connect(_socket, &QTcpSocket::readyRead, this, &TCPTransport::slotSocketReadyRead);
        connect(_socket, &QAbstractSocket::errorOccurred, this, &TCPTransport::slotSocketError);
        connect(_socket, &QAbstractSocket::disconnected, this, &TCPTransport::slotSocketDisconnected);
    }
    if (!_keep_alive_timer) {
        _keep_alive_timer = new QTimer(this);
        _keep_alive_timer->setSingleShot(false);
        connect(_keep_alive_timer, &QTimer::timeout, this, &TCPTransport::slotKeepAlive);
    }
    // Applied on every call, so an interval that configure() set before the timer existed still
    // takes effect.
    _keep_alive_timer->setInterval(_keep_alive_interval);
    if (!_request_timer) {
        _request_timer = new QTimer(this);
        _request_timer->setObjectName(QStringLiteral("requestTimer"));
        _request_timer->setSingleShot(true);
        // A coarse timer may fire up to 5 % early: a reply still within the time-out would be resent.
        _request_timer->setTimerType(Qt::PreciseTimer);
        connect(_request_timer, &QTimer::timeout, this, &TCPTransport::slotHttpRequestTimeout);
    }
    return true;
}

// Only keys that are present change an option; an absent key keeps the current value, not the
// default. Text options are compared in lower case, so "GET" and "Get" both select GET, and any
// other method text means POST.
void TCPTransport::configure(const TTransportConfig& config)
{
    _config = config;
    const QVariantMap& p = _config.params;

    if (p.contains(QStringLiteral("timeout")))
        _timeout = toMilliseconds(p.value(QStringLiteral("timeout")));
    if (p.contains(QStringLiteral("keep_alive_interval")))
        setKeepAliveInterval(toMilliseconds(p.value(QStringLiteral("keep_alive_interval"))));
    if (p.contains(QStringLiteral("endpoint")))
        _endpoint = p.value(QStringLiteral("endpoint")).toString();
    if (p.contains(QStringLiteral("receive_endpoint")))
        _receive_endpoint = p.value(QStringLiteral("receive_endpoint")).toString();
    if (p.contains(QStringLiteral("receive_query")))
        _receive_query = p.value(QStringLiteral("receive_query")).toString();
    if (p.contains(QStringLiteral("follow_up_get")))
        _follow_up_get = p.value(QStringLiteral("follow_up_get")).toBool();
    if (p.contains(QStringLiteral("payload_key"))) {
        const QString key = p.value(QStringLiteral("payload_key")).toString();
        if (!key.isEmpty())
            _payload_key = key;
    }
    // Headers are the one option that is reset on every call, so a configuration without "headers"
    // sends none.
    _extra_headers.clear();
    if (p.contains(QStringLiteral("headers"))) {
        const QVariantMap headers = p.value(QStringLiteral("headers")).toMap();
        for (auto it = headers.cbegin(); it != headers.cend(); ++it)
            _extra_headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
    }
    if (p.contains(QStringLiteral("post_mode")))
        _post_mode = TCPPayloadCodec::postModeFromText(p.value(QStringLiteral("post_mode")).toString());
    if (p.contains(QStringLiteral("http_method")))
        _use_get = p.value(QStringLiteral("http_method")).toString().toLower() == QLatin1String("get");
    if (p.contains(QStringLiteral("http_wire")))
        _http_wire_raw = p.value(QStringLiteral("http_wire")).toString().toLower() == QLatin1String("raw");
    if (p.contains(QStringLiteral("protocol")))
        _protocol_raw = p.value(QStringLiteral("protocol")).toString().toLower() == QLatin1String("raw");

    // The link itself is left as it is: configure() only forgets that it was open.
    _state = ETransportState::DISCONNECTED;
}

TTransportConfig TCPTransport::config() const
{
    return _config;
}

// Does nothing while opening or already connected. From the disconnected or error state it starts
// over.
void TCPTransport::open()
{
    if (_state == ETransportState::OPENING || _state == ETransportState::CONNECTED)
        return;
    if (_config.name.isEmpty()) {
        setState(ETransportState::ERROR);
        Q_EMIT signalError(QStringLiteral("TCP config not set"));
        return;
    }
    if (!_socket)
        init();

    Q_EMIT signalOpening();
    setState(ETransportState::OPENING);

    if (_protocol_raw) {
        QString host;
        quint16 port = 0;
        if (!hostAndPort(_config.name, host, port)) {
            setState(ETransportState::ERROR);
            Q_EMIT signalError(QStringLiteral("Bad host:port in name"));
            return;
        }
        // A half-open or stale connection is dropped so that connectToHost starts from the
        // unconnected state.
        if (_socket->state() != QAbstractSocket::UnconnectedState)
            _socket->abort();
        if (!connectSocket(host, port)) {
            setState(ETransportState::ERROR);
            Q_EMIT signalError(QStringLiteral("Connect failed: %1").arg(socketErrorText()));
            return;
        }
        // The raw TCP path returns without starting the keep-alive timer, because the ping only
        // serves the manager HTTP wire.
        setState(ETransportState::CONNECTED);
        Q_EMIT signalOpened();
        qInfo().noquote() << tag() << "[TCP] >> open(): CONNECTED (raw socket)";
        return;
    }

    // Computed for both HTTP wires, including the raw one.
    _base_url = baseUrl();
    qInfo().noquote() << tag() << "[TCP] >> open(): base_url=" + _base_url;

    if (_http_wire_raw) {
        QString host;
        quint16 port = 0;
        if (!hostAndPort(_config.name, host, port)) {
            setState(ETransportState::ERROR);
            Q_EMIT signalError(QStringLiteral("Bad host:port in name"));
            return;
        }
        // An already connected socket is kept as it is, so reopening does not cost a new
        // connection.
        if (_socket->state() != QAbstractSocket::ConnectedState) {
            if (_socket->state() != QAbstractSocket::UnconnectedState)
                _socket->abort();
            if (!connectSocket(host, port)) {
                setState(ETransportState::ERROR);
                Q_EMIT signalError(QStringLiteral("Connect failed: %1").arg(socketErrorText()));
                return;
            }
        }
    }

    setState(ETransportState::CONNECTED);
    if (_keep_alive_timer && !_keep_alive_timer->isActive())
        _keep_alive_timer->start();
    Q_EMIT signalOpened();
    qInfo().noquote() << tag() << "[TCP] >> open(): CONNECTED";
}

// Returns at once in the disconnected state, and configure() also sets that state. An error state
// is still torn down.
void TCPTransport::close()
{
    if (_state == ETransportState::DISCONNECTED)
        return;
    Q_EMIT signalClosing();
    if (_keep_alive_timer)
        _keep_alive_timer->stop();

    clearRawHttpState();
    _read_buffer.clear();
    _reply_bodies.clear();
    _parser.reset();

    // Also advances the manager generation, so a follow-up GET that is waiting on its pause timer
    // is not sent.
    abortCurrentReply();

    if (_socket) {
        if (_socket->isOpen()) {
            _socket->disconnectFromHost();
            _socket->close();
        }
        // Abort after the orderly close forces the socket back to the unconnected state, even when
        // it was still connecting.
        _socket->abort();
    }
    setState(ETransportState::DISCONNECTED);
    Q_EMIT signalClosed();
}

bool TCPTransport::isOpen() const
{
    return _state == ETransportState::CONNECTED;
}

// Returns -1 unless connected, otherwise what the chosen wire's writer returns. The manager case
// leaves the switch and reaches the final call.
qint64 TCPTransport::write(const QByteArray& bytes)
{
    if (!isOpen())
        return -1;
    switch (wireMode()) {
    case EWireMode::RAW_TCP:
        return writeRawTcp(bytes);
    case EWireMode::RAW_HTTP:
        return writeRawHttp(bytes);
    case EWireMode::MANAGER_HTTP:
        break;
    }
    return writeManagerHttp(bytes);
}

// The swap hands over the buffer without copying and leaves it empty, so a second call returns
// nothing until a reader appends more.
QByteArray TCPTransport::readAll()
{
    QByteArray bytes;
    bytes.swap(_read_buffer);
    return bytes;
}

ETransportState TCPTransport::state() const
{
    return _state;
}

QString TCPTransport::stateText() const
{
    switch (_state) {
    case ETransportState::DISCONNECTED:
        return QStringLiteral("Disconnected");
    case ETransportState::OPENING:
        return QStringLiteral("Connecting...");
    case ETransportState::CONNECTED:
        return QStringLiteral("Connected to %1").arg(_config.name);
    case ETransportState::ERROR:
        return QStringLiteral("Connection Error");
    }
    return QStringLiteral("Unknown");
}

bool TCPTransport::isNetwork() const
{
    return true;
}

void TCPTransport::setTimeout(int ms)
{
    _timeout = ms;
}

void TCPTransport::setKeepAliveInterval(int ms)
{
    _keep_alive_interval = ms;
    if (_keep_alive_timer)
        _keep_alive_timer->setInterval(ms);
}

void TCPTransport::setEndpoint(const QString& endpoint)
{
    _endpoint = endpoint;
}

void TCPTransport::resetNetworkManager()
{
    delete _network_manager;
    _network_manager = new QNetworkAccessManager(this);
}

TCPTransport::EWireMode TCPTransport::wireMode() const
{
    if (_protocol_raw)
        return EWireMode::RAW_TCP;
    return _http_wire_raw ? EWireMode::RAW_HTTP : EWireMode::MANAGER_HTTP;
}

bool TCPTransport::hostAndPort(const QString& address, QString& host, quint16& port)
{
    const int colon = address.lastIndexOf(QLatin1Char(':'));
    QString candidate_host = address;
    quint16 candidate_port = 80;
    if (colon > 0 && colon < address.size() - 1) {
        bool ok = false;
        const int value = address.mid(colon + 1).toInt(&ok, 10);
        if (!ok || value < 1 || value > 65535)
            return false;
        candidate_host = address.left(colon);
        candidate_port = static_cast<quint16>(value);
    }
    if (candidate_host.isEmpty() || !TCPPayloadCodec::isSafeRequestToken(candidate_host))
        return false;
    host = candidate_host;
    port = candidate_port;
    return true;
}

QString TCPTransport::baseUrl() const
{
    QString url = _config.name;
    if (!url.startsWith(QLatin1String("http://")) && !url.startsWith(QLatin1String("https://")))
        url.prepend(QLatin1String("http://"));
    if (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

// The extra headers are set after the standard ones, and setRawHeader replaces a header of the
// same name, which is how a configured header wins.
QNetworkRequest TCPTransport::standardRequest() const
{
    QNetworkRequest request;
    request.setRawHeader("User-Agent", "Go-http-client/1.1");
    request.setRawHeader("Accept", "*/*");
    request.setRawHeader("Accept-Encoding", "identity");
    request.setRawHeader("Connection", "close");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    for (const auto& header : _extra_headers)
        request.setRawHeader(header.first, header.second);
    return request;
}

bool TCPTransport::extractPayload(const QByteArray& body, const QString& content_type, QByteArray& out) const
{
    return TCPPayloadCodec::extract(body, content_type, _payload_key, _post_mode, out);
}

void TCPTransport::slotSocketReadyRead()
{
    if (isRawHttpReader())
        rawHttpReadyRead();
    else
        rawTcpReadyRead();
}

// Errors raised while connectSocket() waits are dropped, because open() reports the failure
// itself. On the raw HTTP wire a remote close is how a response can end, so it finishes the
// response instead of being reported.
void TCPTransport::slotSocketError(QAbstractSocket::SocketError code)
{
    if (_socket_guard > 0)
        return;
    if (isRawHttpReader() && code == QAbstractSocket::RemoteHostClosedError) {
        scheduleRawHttpClose();
        return;
    }
    Q_EMIT signalError(socketErrorText());
}

// Only the raw HTTP reader reacts to a disconnect; the transport state is not changed here.
void TCPTransport::slotSocketDisconnected()
{
    if (isRawHttpReader())
        scheduleRawHttpClose();
}

bool TCPTransport::isRawHttpReader() const
{
    return _http_wire_raw;
}

void TCPTransport::setState(ETransportState state)
{
    _state = state;
}

// waitForConnected blocks the thread for up to the time-out, and the socket may emit its error
// signal during that wait. The counter stays raised until the wait returns, so slotSocketError
// ignores those errors.
bool TCPTransport::connectSocket(const QString& host, quint16 port)
{
    ++_socket_guard;
    _socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    const bool connected = _socket->waitForConnected(_timeout);
    --_socket_guard;
    return connected;
}

// Without a socket the text is empty.
QString TCPTransport::socketErrorText() const
{
    return _socket ? _socket->errorString() : QString();
}

} // namespace ZData::Transport
