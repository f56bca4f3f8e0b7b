#pragma once

// A scriptable HTTP/1.1 server on 127.0.0.1 for tests: the peer of the network file fetcher, the
// server client and the self-updater, and of anything else that speaks HTTP to the maker's server.
//
// Usage
//   TolvexTest::LocalHttpServer server;
//   QVERIFY(server.start());                       // free port on 127.0.0.1, GUI thread
//   server.setResponse("/file.bin", TolvexTest::HttpResponse::ok(bytes));
//   fetcher->fetch(server.url("/file.bin"), &buffer);
//   QTRY_COMPARE(server.requestCount(), 1);
//   QCOMPARE(server.requests().first().method, QByteArray("GET"));
//
// Choosing the answer for a request, first match wins:
//   1. the queue of one-shot answers (enqueueResponse), in FIFO order;
//   2. the handler (setHandler), which may inspect the request; it runs in the server's thread;
//   3. the answer set for the request's path (setResponse; the path without the query, then the
//      full target);
//   4. the default answer (setDefaultResponse), "404 Not Found" unless changed.
//
// Every request is recorded (method, target, path, headers, body, arrival time, connection number)
// once it has been received completely; request bodies with Content-Length or chunked encoding are
// read. Connections are kept alive between requests unless the client asks to close, the answer is
// length-less (closed by the server) or the answer says closeAfter.
//
// Threads: by default the server lives in the thread that calls start() and needs that thread's
// event loop (fine for asynchronous clients). startInThread() runs it in a thread of its own, for
// clients that block the calling thread while they wait for a reply. All public methods are safe
// to call from the owning thread in both modes.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace TolvexTest {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequestRecord
{
    QByteArray method;  // "GET", "POST", …
    QByteArray target;  // as sent: path with query, e.g. "/api/v1?x=1"
    QByteArray path;    // target without the query
    QByteArray query;   // after '?', without it
    QByteArray version; // "HTTP/1.1"
    HttpHeaders headers; // in arrival order, names as sent
    QByteArray body;    // de-chunked when sent chunked
    qint64 arrivalMs = 0; // ms since start(), when the request was complete
    QDateTime arrival;    // wall-clock time of the same moment
    int connection = 0;   // number of the TCP connection, counted from 1 in accept order

    // The first header of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray& name) const;
};

// How one answer is sent. The helpers below build the usual cases; fields can be changed after.
struct HttpResponse
{
    enum class Framing {
        ContentLength, // "Content-Length" added (unless given in headers or declaredLength)
        Chunked,       // "Transfer-Encoding: chunked", one chunk per piece
        CloseDelimited // no length at all; the server closes the connection after the body
    };

    int status = 200;
    QByteArray reason;   // empty: the standard phrase for the status
    HttpHeaders headers; // sent as given, after the status line
    QByteArray body;
    Framing framing = Framing::ContentLength;
    qint64 declaredLength = -1; // >= 0: Content-Length to announce instead of the body's size

    // Timing of the body. The body is cut into pieces of pieceSize bytes (0: one piece); before
    // every piece but the first the server waits pieceIntervalMs (a slow trickle).
    int pieceSize = 0;
    int pieceIntervalMs = 0;
    int headDelayMs = 0;        // wait before anything is sent
    qint64 stallAfterBytes = -1; // >= 0: after this many body bytes, stall for stallMs
    int stallMs = -1;           // -1: stall for ever (the connection stays open and silent)
    qint64 dropAfterBytes = -1; // >= 0: close the connection after this many body bytes
    bool closeAfter = false;    // close the connection after the answer

    // Sent byte for byte instead of status line, headers and body (malformed answers); the
    // timing fields still apply, counted over the raw bytes; the connection closes after it.
    QByteArray raw;

    static HttpResponse ok(const QByteArray& body, const QByteArray& content_type = "application/octet-stream");
    static HttpResponse withStatus(int status, const QByteArray& body = QByteArray());
    static HttpResponse redirect(int status, const QByteArray& location);
    static HttpResponse chunked(const QByteArray& body, int chunk_size);
    static HttpResponse closeDelimited(const QByteArray& body);
    // Sends the first stall_after bytes of the body, then stays silent for stall_ms (-1: for ever).
    static HttpResponse stalled(const QByteArray& body, qint64 stall_after, int stall_ms = -1);
    // Sends the body in pieces of piece_size bytes, one every interval_ms.
    static HttpResponse trickle(const QByteArray& body, int piece_size, int interval_ms);
    static HttpResponse rawBytes(const QByteArray& raw);
};

class LocalHttpServerWorker;

class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<HttpResponse(const HttpRequestRecord&)>;

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    // Listens on 127.0.0.1 on a free port; false when that fails.
    bool start();
    // The same, with the server in a thread of its own.
    bool startInThread();
    // Closes the listener and every connection (also done by the destructor).
    void stop();

    quint16 port() const;
    // "http://127.0.0.1:<port>" and "http://127.0.0.1:<port><path>".
    QString baseUrl() const;
    QString url(const QString& path) const;

    void setDefaultResponse(const HttpResponse& response);
    void setResponse(const QByteArray& path, const HttpResponse& response);
    void enqueueResponse(const HttpResponse& response);
    void setHandler(Handler handler);

    QList<HttpRequestRecord> requests() const;
    int requestCount() const;
    HttpRequestRecord lastRequest() const;
    void clearRequests();
    // Number of TCP connections accepted so far.
    int connectionCount() const;

Q_SIGNALS:
    // A request was recorded (index into requests()); delivered in the owner's thread.
    void signalRequestReceived(int index);

private:
    friend class LocalHttpServerWorker;
    struct Shared;

    bool startWorker(bool own_thread);

    std::shared_ptr<Shared> _shared;
    LocalHttpServerWorker* _worker = nullptr;
    QThread* _thread = nullptr;
    quint16 _port = 0;
};

} // namespace TolvexTest
