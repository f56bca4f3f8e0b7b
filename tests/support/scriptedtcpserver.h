#pragma once

// A scripted loopback TCP/HTTP peer for transport tests. It listens on 127.0.0.1 in a thread of its
// own (its own event loop), so a transport that blocks the test's thread while it connects and writes
// still meets a live peer.
//
// It records every request's raw bytes together with the number of the connection it came on, counts
// connections, and answers each request with the next scripted reply (or stays silent when the script
// is empty). A request is complete:
// - in HTTP mode, when its head (up to the blank line) and its Content-Length body have arrived;
// - in RAW mode, whenever bytes arrive (each arrival is one request).
// All methods may be called from the test's thread.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QThread>

namespace TolvexTest {

class ScriptedTcpServerWorker;

class ScriptedTcpServer
{
public:
    enum class EMode
    {
        HTTP,
        RAW
    };

    // One scripted answer.
    struct TReply
    {
        QList<QByteArray> parts; // written in order
        int part_delay_ms = 0;   // pause between parts
        bool close_after = false; // the peer closes the connection after the last part
        bool silent = false;      // no answer at all (the connection stays open)

        static TReply bytes(const QByteArray& data, bool close_after = false);
        static TReply http(const QByteArray& body, const QByteArray& content_type = QByteArray(),
                           int status = 200, bool close_after = false);
        static TReply none();
    };

    struct TRequest
    {
        int connection = 0; // 1 for the first connection accepted, 2 for the next, ...
        QByteArray bytes;
    };

    explicit ScriptedTcpServer(EMode mode = EMode::HTTP);
    ~ScriptedTcpServer();

    ScriptedTcpServer(const ScriptedTcpServer&) = delete;
    ScriptedTcpServer& operator=(const ScriptedTcpServer&) = delete;

    // Starts listening on 127.0.0.1 on a free port; false when that fails.
    bool start();
    quint16 port() const { return _port; }
    // "127.0.0.1:<port>"
    QString address() const;

    void enqueue(const TReply& reply);
    int connectionCount() const;
    // Connections that have ended (closed by either side).
    int disconnectionCount() const;
    int requestCount() const;
    QList<TRequest> requests() const;
    // Every byte received on every connection, in arrival order.
    QByteArray receivedBytes() const;

    // A loopback port that nothing listens on (a port bound and released again).
    static quint16 closedPort();

private:
    friend class ScriptedTcpServerWorker;

    TReply takeReply();
    int addConnection();
    void addDisconnection();
    void addBytes(const QByteArray& bytes);
    void addRequest(int connection, const QByteArray& bytes);

    EMode _mode;
    quint16 _port = 0;
    QThread _thread;
    ScriptedTcpServerWorker* _worker = nullptr;

    mutable QMutex _mutex;
    QQueue<TReply> _script;
    QList<TRequest> _requests;
    QByteArray _received;
    int _connections = 0;
    int _disconnections = 0;
};

} // namespace TolvexTest
