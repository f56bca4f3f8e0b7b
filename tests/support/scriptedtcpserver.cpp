/*
 * Runs a localhost TCP server on its own thread and answers each request with the next scripted
 * reply. ScriptedTcpServer owns the thread and, behind one mutex, the shared records: the script
 * queue, the counts, the received bytes and the requests. The worker is moved into that thread,
 * where it accepts connections, splits incoming bytes into requests and writes the replies. start
 * must run before clients connect, and the destructor shuts the worker down inside its own thread
 * before stopping that thread.
 */
#include "tests/support/scriptedtcpserver.h"

#include "tests/support/httprequestsize.h"

#include <QMutexLocker>
#include <QPointer>
#include <QSharedPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace TolvexTest {

// Lives in the server's thread; owns the listening socket and the accepted connections.
class ScriptedTcpServerWorker : public QObject
{
public:
    explicit ScriptedTcpServerWorker(ScriptedTcpServer* owner) : _owner(owner) {}

    quint16 listen()
    {
        _server = new QTcpServer(this);
        // Port 0 lets the system pick a free port; a returned 0 means the listen failed, and start
        // turns that into false.
        if (!_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        connect(_server, &QTcpServer::newConnection, this, [this] { acceptAll(); });
        return _server->serverPort();
    }

    void shutdown()
    {
        if (_server)
            _server->close();
        // Accepted sockets are parented to the worker, so findChildren reaches every connection
        // that is still alive.
        const auto sockets = findChildren<QTcpSocket*>();
        for (QTcpSocket* socket : sockets)
            socket->abort();
    }

private:
    void acceptAll()
    {
        while (QTcpSocket* socket = _server->nextPendingConnection()) {
            socket->setParent(this);
            const int number = _owner->addConnection();
            // Each connection gets its own buffer, held by the readyRead lambda, so a partial
            // request accumulates across reads on that connection.
            auto buffer = QSharedPointer<QByteArray>::create();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, number, buffer] {
                const QByteArray bytes = socket->readAll();
                _owner->addBytes(bytes);
                buffer->append(bytes);
                handle(socket, number, *buffer);
            });
            // One handler counts the disconnection and the other deletes the socket later in this
            // thread.
            connect(socket, &QTcpSocket::disconnected, this, [this] { _owner->addDisconnection(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Takes every complete request out of the buffer and answers it.
    void handle(QTcpSocket* socket, int number, QByteArray& buffer)
    {
        for (;;) {
            // In RAW mode everything buffered counts as one request. Otherwise
            // completeHttpRequestSize gives the size of the first complete request, or 0 while it
            // is incomplete. Two pipelined requests in one read are taken one after the other, and
            // each consumes one reply.
            const int length = _owner->_mode == ScriptedTcpServer::EMode::RAW
                                   ? buffer.size()
                                   : completeHttpRequestSize(buffer);
            if (length == 0)
                return;
            _owner->addRequest(number, buffer.left(length));
            buffer.remove(0, length);
            answer(socket, _owner->takeReply());
        }
    }

    void answer(QTcpSocket* socket, const ScriptedTcpServer::TReply& reply)
    {
        if (reply.silent)
            return;
        // The socket may be deleted before a delayed part fires; the QPointer turns those sends
        // into no-ops.
        QPointer<QTcpSocket> target(socket);
        for (int i = 0; i < reply.parts.size(); ++i) {
            const bool last = i == reply.parts.size() - 1;
            const QByteArray part = reply.parts.at(i);
            const bool close_after = reply.close_after && last;
            auto send = [target, part, close_after] {
                if (!target)
                    return;
                target->write(part);
                target->flush();
                if (close_after)
                    target->disconnectFromHost();
            };
            // Part i goes out after i times part_delay_ms. For example, three parts with a 50 ms
            // delay are sent at 0, 50 and 100 ms, and close_after disconnects only after the last
            // part.
            if (i == 0 || reply.part_delay_ms <= 0)
                send();
            else
                QTimer::singleShot(i * reply.part_delay_ms, this, send);
        }
        // A reply with no parts can still close the connection.
        if (reply.parts.isEmpty() && reply.close_after && target)
            target->disconnectFromHost();
    }

    ScriptedTcpServer* _owner;
    QTcpServer* _server = nullptr;
};

ScriptedTcpServer::TReply ScriptedTcpServer::TReply::bytes(const QByteArray& data, bool close_after)
{
    TReply reply;
    reply.parts = {data};
    reply.close_after = close_after;
    return reply;
}

ScriptedTcpServer::TReply ScriptedTcpServer::TReply::http(const QByteArray& body, const QByteArray& content_type,
                                                          int status, bool close_after)
{
    // Every status other than 200 gets the reason phrase "Status"; for example, 404 gives
    // "HTTP/1.1 404 Status".
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Status") + "\r\n";
    if (!content_type.isEmpty())
        head += "Content-Type: " + content_type + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    return bytes(head + body, close_after);
}

ScriptedTcpServer::TReply ScriptedTcpServer::TReply::none()
{
    TReply reply;
    reply.silent = true;
    return reply;
}

ScriptedTcpServer::ScriptedTcpServer(EMode mode) : _mode(mode)
{
    _thread.setObjectName(QStringLiteral("ScriptedTcpServer"));
}

ScriptedTcpServer::~ScriptedTcpServer()
{
    if (_worker) {
        ScriptedTcpServerWorker* worker = _worker;
        // The worker lives in the server thread, so it is shut down and deleted there. The
        // blocking call returns only after that is done, and only then is the thread stopped.
        QMetaObject::invokeMethod(worker, [worker] {
            worker->shutdown();
            delete worker;
        }, Qt::BlockingQueuedConnection);
        _worker = nullptr;
    }
    _thread.quit();
    _thread.wait();
}

bool ScriptedTcpServer::start()
{
    // A repeated start returns the first result without starting again.
    if (_worker)
        return _port != 0;
    _thread.start();
    _worker = new ScriptedTcpServerWorker(this);
    _worker->moveToThread(&_thread);
    quint16 port = 0;
    ScriptedTcpServerWorker* worker = _worker;
    // listen runs in the server thread. Capturing port by reference works because the blocking
    // queued call waits until listen has returned.
    QMetaObject::invokeMethod(worker, [worker, &port] { port = worker->listen(); }, Qt::BlockingQueuedConnection);
    _port = port;
    return _port != 0;
}

QString ScriptedTcpServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(_port);
}

void ScriptedTcpServer::enqueue(const TReply& reply)
{
    QMutexLocker lock(&_mutex);
    _script.enqueue(reply);
}

int ScriptedTcpServer::connectionCount() const
{
    QMutexLocker lock(&_mutex);
    return _connections;
}

int ScriptedTcpServer::requestCount() const
{
    QMutexLocker lock(&_mutex);
    return _requests.size();
}

QList<ScriptedTcpServer::TRequest> ScriptedTcpServer::requests() const
{
    QMutexLocker lock(&_mutex);
    return _requests;
}

QByteArray ScriptedTcpServer::receivedBytes() const
{
    QMutexLocker lock(&_mutex);
    return _received;
}

// Binds a free port and closes it again, giving a port where nothing listens at that moment.
quint16 ScriptedTcpServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

ScriptedTcpServer::TReply ScriptedTcpServer::takeReply()
{
    QMutexLocker lock(&_mutex);
    // With the script empty, the request gets no answer, exactly as with TReply::none.
    return _script.isEmpty() ? TReply::none() : _script.dequeue();
}

int ScriptedTcpServer::addConnection()
{
    QMutexLocker lock(&_mutex);
    return ++_connections;
}

void ScriptedTcpServer::addDisconnection()
{
    QMutexLocker lock(&_mutex);
    ++_disconnections;
}

int ScriptedTcpServer::disconnectionCount() const
{
    QMutexLocker lock(&_mutex);
    return _disconnections;
}

void ScriptedTcpServer::addBytes(const QByteArray& bytes)
{
    QMutexLocker lock(&_mutex);
    _received.append(bytes);
}

void ScriptedTcpServer::addRequest(int connection, const QByteArray& bytes)
{
    QMutexLocker lock(&_mutex);
    _requests.append({connection, bytes});
}

} // namespace TolvexTest
