/*
 * Relays HTTP POSTs from local TCP clients to a serial port. Each post is answered with the next
 * complete frame read back from that port, or at once with a fixed body for commands registered as
 * no-reply. Every body is written raw to the serial line and logged in _posts. Only one post waits
 * for a frame at a time. start() must succeed before requests are handled; stop() drops all
 * clients and restart() listens again on the same port.
 */
#include "tests/support/instrumenthttpbridge.h"

#include "tests/support/httprequestsize.h"

#include <QHostAddress>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>

namespace TolvexTest {

namespace {

constexpr char FRAME_START = char(0xAA);
constexpr int START_AND_HEADER = 13;
constexpr int LENGTH_OFFSET = 9; // start byte, command, frame, fulltype, options, then length

// Little-endian: the bytes 0x34 0x12 read as 0x1234.
quint16 readLe16(const QByteArray& bytes, int offset)
{
    return quint16(quint8(bytes.at(offset)) | (quint16(quint8(bytes.at(offset + 1))) << 8));
}

// The size of the bytes up to the end of the first complete frame, or 0 while none is complete.
int completeFrameEnd(const QByteArray& buffer)
{
    const int start = buffer.indexOf(FRAME_START);
    if (start < 0 || buffer.size() - start < START_AND_HEADER)
        return 0;
    // A frame spans the header, the payload length read from it, and 4 trailing bytes. For
    // example, a start at 2 with length 8 ends at 2 + 13 + 8 + 4 = 27. Bytes before the start byte
    // count toward the end, so they are dropped with the frame.
    const int end = start + START_AND_HEADER + readLe16(buffer, start + LENGTH_OFFSET) + 4;
    return buffer.size() >= end ? end : 0;
}

} // namespace

InstrumentHttpBridge::InstrumentHttpBridge(const QString& serial_path, QObject* parent)
    : QObject(parent), _serial_path(serial_path)
{
    addNoReplyCommand(KEEP_ALIVE_COMMAND);
}

InstrumentHttpBridge::~InstrumentHttpBridge()
{
    // Signals are cut before abort so the disconnected handler neither edits _clients during this
    // loop nor schedules deletion of a socket deleted right after.
    for (QTcpSocket* socket : _clients.keys()) {
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    if (_serial)
        _serial->close();
}

bool InstrumentHttpBridge::start()
{
    _serial = new QSerialPort(_serial_path, this);
    _serial->setBaudRate(QSerialPort::Baud115200);
    if (!_serial->open(QIODevice::ReadWrite))
        return false;
    connect(_serial, &QSerialPort::readyRead, this, &InstrumentHttpBridge::slotSerialReadyRead);

    _server = new QTcpServer(this);
    connect(_server, &QTcpServer::newConnection, this, &InstrumentHttpBridge::slotNewConnection);
    if (!_server->listen(QHostAddress::LocalHost, 0))
        return false;
    _port = _server->serverPort();
    return true;
}

void InstrumentHttpBridge::stop()
{
    if (_server)
        _server->close();
    const QList<QTcpSocket*> sockets = _clients.keys();
    _clients.clear();
    // With no waiting post, a frame arriving later stays in _line_buffer until restart clears it.
    _waiting = nullptr;
    _waiting_index = -1;
    for (QTcpSocket* socket : sockets) {
        socket->disconnect(this);
        // Each socket deletes itself once disconnected, since it is no longer tracked. One already
        // unconnected after disconnectFromHost is scheduled for deletion directly.
        connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
    }
}

bool InstrumentHttpBridge::restart()
{
    if (!_server || _port == 0)
        return false;
    // Stale serial bytes and partial frames are discarded so the first post after restart is not
    // answered with an older frame.
    _line_buffer.clear();
    if (_serial)
        _serial->readAll();
    return _server->isListening() || _server->listen(QHostAddress::LocalHost, _port);
}

bool InstrumentHttpBridge::isListening() const
{
    return _server && _server->isListening();
}

quint16 InstrumentHttpBridge::port() const
{
    return _port;
}

QString InstrumentHttpBridge::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

void InstrumentHttpBridge::addNoReplyCommand(quint16 command, const QByteArray& body, int times)
{
    _no_reply.insert(command, {body, times});
}

void InstrumentHttpBridge::removeNoReplyCommand(quint16 command)
{
    _no_reply.remove(command);
}

QList<quint16> InstrumentHttpBridge::postedCommands() const
{
    QList<quint16> commands;
    for (const TPost& post : _posts)
        commands << post.command;
    return commands;
}

void InstrumentHttpBridge::slotNewConnection()
{
    while (QTcpSocket* socket = _server->nextPendingConnection()) {
        // Connection numbers start at 1 and grow by one per accepted socket.
        _clients.insert(socket, {QByteArray(), ++_connections});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { slotClientReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            if (_waiting == socket) {
                _waiting = nullptr;
                _waiting_index = -1;
            }
            _clients.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            slotClientReadyRead(socket);
    }
}

void InstrumentHttpBridge::slotClientReadyRead(QTcpSocket* socket)
{
    auto it = _clients.find(socket);
    if (it == _clients.end())
        return;
    // The buffer may hold several requests or part of one. Each complete request is cut off the
    // front and handled in turn.
    it->buffer += socket->readAll();
    for (;;) {
        const int size = completeHttpRequestSize(it->buffer);
        if (size == 0)
            return;
        const int blank = it->buffer.indexOf("\r\n\r\n");
        const QByteArray head = it->buffer.left(blank);
        const QByteArray body = it->buffer.mid(blank + 4, size - blank - 4);
        it->buffer.remove(0, size);
        handlePost(socket, head, body);
        // Looked up again because handlePost may close the socket, and its disconnected handler
        // can remove it from _clients.
        it = _clients.find(socket);
        if (it == _clients.end())
            return;
    }
}

void InstrumentHttpBridge::handlePost(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    TPost post;
    post.head = head;
    post.body = body;
    // The command is the little-endian 16-bit value after the first body byte. A body shorter than
    // 3 bytes gives 0.
    post.command = body.size() >= 3 ? readLe16(body, 1) : 0;
    post.connection = _clients.value(socket).connection;
    _posts << post;
    const int index = _posts.size() - 1;
    Q_EMIT signalPostReceived(index);

    // Written before any answer, including for no-reply commands, so the instrument sees every
    // post.
    _serial->write(body);
    _serial->flush();

    auto no_reply = _no_reply.find(post.command);
    if (no_reply != _no_reply.end()) {
        const QByteArray answer_body = no_reply->body;
        // A positive count goes down by one per post, and the entry is removed at 0. A count of 0
        // or less keeps the entry for every later post.
        if (no_reply->times > 0 && --no_reply->times == 0)
            _no_reply.erase(no_reply);
        answer(socket, index, answer_body);
        return;
    }
    // A new post replaces any earlier waiting one, whose client then gets no answer. A frame
    // already buffered answers this post at once.
    _waiting = socket;
    _waiting_index = index;
    answerWaiting();
}

void InstrumentHttpBridge::slotSerialReadyRead()
{
    _line_buffer += _serial->readAll();
    answerWaiting();
}

void InstrumentHttpBridge::answerWaiting()
{
    if (!_waiting)
        return;
    const int end = completeFrameEnd(_line_buffer);
    if (end == 0)
        return;
    // Only the first complete frame is consumed; later frames stay buffered for the next waiting
    // post.
    const QByteArray reply = _line_buffer.left(end);
    _line_buffer.remove(0, end);
    QTcpSocket* socket = _waiting;
    const int index = _waiting_index;
    _waiting = nullptr;
    _waiting_index = -1;
    answer(socket, index, reply);
}

void InstrumentHttpBridge::answer(QTcpSocket* socket, int post_index, const QByteArray& body)
{
    if (post_index >= 0 && post_index < _posts.size()) {
        _posts[post_index].answer = body;
        _posts[post_index].answered = true;
    }
    // Without Content-Length, the client finds the end of the body only by the connection closing.
    if (_close_delimited) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" + body);
        socket->disconnectFromHost();
    } else {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->flush();
    }
    Q_EMIT signalAnswered(post_index);
}

} // namespace TolvexTest
