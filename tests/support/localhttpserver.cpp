#include "tests/support/localhttpserver.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace TolvexTest {

// ----------------------------------------------------------------------------------------------
// Records and answers

QByteArray HttpRequestRecord::header(const QByteArray& name) const
{
    // Linear scan in arrival order, so with repeated headers the earliest one wins; names compare
    // case-insensitively as HTTP header names do.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QByteArray();
}

HttpResponse HttpResponse::ok(const QByteArray& body, const QByteArray& content_type)
{
    HttpResponse r;
    r.body = body;
    // No Content-Length is put here; plan() adds it when the answer is sent, unless the test puts
    // one in headers.
    r.headers << qMakePair(QByteArray("Content-Type"), content_type);
    return r;
}

HttpResponse HttpResponse::withStatus(int status, const QByteArray& body)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

HttpResponse HttpResponse::redirect(int status, const QByteArray& location)
{
    HttpResponse r;
    r.status = status;
    r.headers << qMakePair(QByteArray("Location"), location);
    // A short body, so the redirect still carries a Content-Length of 5.
    r.body = "moved";
    return r;
}

HttpResponse HttpResponse::chunked(const QByteArray& body, int chunk_size)
{
    HttpResponse r;
    r.body = body;
    r.framing = Framing::Chunked;
    // Each piece of chunk_size bytes becomes one chunk; chunk_size 0 leaves the body as a single
    // chunk.
    r.pieceSize = chunk_size;
    return r;
}

HttpResponse HttpResponse::closeDelimited(const QByteArray& body)
{
    HttpResponse r;
    r.body = body;
    r.framing = Framing::CloseDelimited;
    return r;
}

HttpResponse HttpResponse::stalled(const QByteArray& body, qint64 stall_after, int stall_ms)
{
    HttpResponse r;
    r.body = body;
    // Framing stays ContentLength, so the head announces the whole body's size although only
    // stall_after bytes follow before the pause.
    r.stallAfterBytes = stall_after;
    r.stallMs = stall_ms;
    return r;
}

HttpResponse HttpResponse::trickle(const QByteArray& body, int piece_size, int interval_ms)
{
    HttpResponse r;
    r.body = body;
    r.pieceSize = piece_size;
    r.pieceIntervalMs = interval_ms;
    return r;
}

HttpResponse HttpResponse::rawBytes(const QByteArray& raw)
{
    HttpResponse r;
    // plan() selects raw mode by raw being non-null, so a default-constructed array here sends a
    // normal answer instead.
    r.raw = raw;
    return r;
}

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    }
    // Unlisted codes get the generic phrase "Status"; a test can set reason for any other text.
    return "Status";
}

bool hasHeader(const HttpHeaders& headers, const QByteArray& name)
{
    // Case-insensitive, so a header the test supplies under any spelling suppresses the one plan()
    // would add.
    return std::any_of(headers.begin(), headers.end(), [&](const QPair<QByteArray, QByteArray>& h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// One thing the connection does: wait, then write, then maybe close; or stall for ever.
struct Step
{
    // run() zeroes this once the timer has been set, so the wait is not repeated when the plan
    // resumes.
    int delay_ms = 0;
    QByteArray data;
    bool close = false;
    // Ends the plan: run() returns and writes nothing more, leaving the connection busy.
    bool stall_forever = false;
};

enum class ParseResult { Incomplete, Complete, Malformed };

} // namespace

// ----------------------------------------------------------------------------------------------
// State shared between the facade and the worker (possibly in two threads)

struct LocalHttpServer::Shared
{
    // Guards every field below; the facade may run in another thread than the worker.
    mutable QMutex mutex;
    HttpResponse default_response = HttpResponse::withStatus(404, "not found");
    QHash<QByteArray, HttpResponse> routes;
    QList<HttpResponse> queue;
    Handler handler;
    QList<HttpRequestRecord> requests;
    // Incremented before a socket is stored, so the first connection is numbered 1.
    int connections = 0;
    // Started by startWorker, so arrivalMs counts from start().
    QElapsedTimer clock;

    // Takes the lock twice: the handler runs without it, so a handler may call the facade's
    // setters, which lock this non-recursive mutex. A queued answer is consumed here and skips
    // every other source.
    HttpResponse choose(const HttpRequestRecord& request)
    {
        Handler h;
        {
            QMutexLocker lock(&mutex);
            if (!queue.isEmpty())
                return queue.takeFirst();
            h = handler;
        }
        if (h)
            return h(request);
        QMutexLocker lock(&mutex);
        // The query-less path is tried first, so a route for the full target "/a?x=1" is reached
        // only when no route for "/a" exists.
        if (routes.contains(request.path))
            return routes.value(request.path);
        if (routes.contains(request.target))
            return routes.value(request.target);
        return default_response;
    }
};

// ----------------------------------------------------------------------------------------------
// Worker: the listener and the connections, in the server's thread

class LocalHttpServerWorker : public QObject
{
    Q_OBJECT

public:
    explicit LocalHttpServerWorker(std::shared_ptr<LocalHttpServer::Shared> shared)
        : _shared(std::move(shared))
    {
    }

public Q_SLOTS:
    quint16 listen()
    {
        // Created here rather than in the constructor, so in thread mode the server is made in the
        // worker's thread, where listen() is invoked.
        _server = new QTcpServer(this);
        connect(_server, &QTcpServer::newConnection, this, &LocalHttpServerWorker::slotNewConnection);
        // Port 0 lets the system pick a free port; returning 0 tells the facade that listening
        // failed.
        if (!_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        return _server->serverPort();
    }

    void shutdown()
    {
        const auto sockets = _connections.keys();
        for (QTcpSocket* socket : sockets) {
            // Cutting the socket's connections first keeps the disconnected handler, which would
            // remove it from the map and schedule its deletion, from running during abort().
            socket->disconnect(this);
            socket->abort();
            delete socket;
        }
        _connections.clear();
        delete _server;
        _server = nullptr;
    }

Q_SIGNALS:
    void signalRecorded(int index);

private:
    struct Connection
    {
        int number = 0;
        QByteArray in;
        bool busy = false;
    };

    void slotNewConnection()
    {
        // Drains every pending connection, since one newConnection signal may stand for several.
        while (QTcpSocket* socket = _server->nextPendingConnection()) {
            Connection c;
            {
                QMutexLocker lock(&_shared->mutex);
                // Counted under the lock because connectionCount() reads it from the facade's
                // thread.
                c.number = ++_shared->connections;
            }
            _connections.insert(socket, c);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { processInput(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                _connections.remove(socket);
                // deleteLater because the socket is still emitting the signal.
                socket->deleteLater();
            });
        }
    }

    // Parses one request from the front of in; on Complete it removes exactly the bytes consumed,
    // leaving a pipelined next request in place, and on Incomplete it leaves in untouched so the
    // caller can retry with a fresh record after more bytes arrive.
    static ParseResult parse(QByteArray& in, HttpRequestRecord& r)
    {
        const int head_end = in.indexOf("\r\n\r\n");
        if (head_end < 0)
            return ParseResult::Incomplete;
        // Lines are split on LF and trimmed, which also strips the CR of each CRLF.
        const QList<QByteArray> lines = in.left(head_end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        // The request line must be method, target and version separated by single spaces; a double
        // space makes an empty part and so a size other than 3.
        if (first.size() != 3)
            return ParseResult::Malformed;
        r.method = first.at(0);
        r.target = first.at(1);
        r.version = first.at(2);
        const int q = r.target.indexOf('?');
        r.path = q < 0 ? r.target : r.target.left(q);
        r.query = q < 0 ? QByteArray() : r.target.mid(q + 1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            // A header line with no colon, or one starting with it, is Malformed.
            if (colon <= 0)
                return ParseResult::Malformed;
            r.headers << qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }

        int pos = head_end + 4;
        if (r.header("Transfer-Encoding").toLower().contains("chunked")) {
            QByteArray body;
            for (;;) {
                const int line_end = in.indexOf("\r\n", pos);
                if (line_end < 0)
                    return ParseResult::Incomplete;
                bool ok = false;
                // Extensions after ';' are ignored and the size is hex, e.g. "1a;x=1" gives 26.
                const int size = in.mid(pos, line_end - pos).split(';').first().trimmed().toInt(&ok, 16);
                if (!ok || size < 0)
                    return ParseResult::Malformed;
                if (size == 0) {
                    // Trailers are not expected; the final CRLF ends the body.
                    const int end = in.indexOf("\r\n", line_end + 2);
                    if (end < 0)
                        return ParseResult::Incomplete;
                    pos = end + 2;
                    break;
                }
                // The chunk data and its trailing CRLF must all be buffered: for size 26 that is
                // line_end + 2 + 26 + 2 bytes.
                if (in.size() < line_end + 2 + size + 2)
                    return ParseResult::Incomplete;
                body += in.mid(line_end + 2, size);
                pos = line_end + 2 + size + 2;
            }
            r.body = body;
        } else {
            const QByteArray length_text = r.header("Content-Length");
            bool ok = true;
            // No Content-Length means an empty body, so such a request completes at the blank
            // line.
            const qint64 length = length_text.isEmpty() ? 0 : length_text.toLongLong(&ok);
            if (!ok || length < 0)
                return ParseResult::Malformed;
            if (in.size() - pos < length)
                return ParseResult::Incomplete;
            r.body = in.mid(pos, static_cast<int>(length));
            pos += static_cast<int>(length);
        }
        in.remove(0, pos);
        return ParseResult::Complete;
    }

    void processInput(QTcpSocket* socket)
    {
        auto it = _connections.find(socket);
        if (it == _connections.end())
            return;
        it->in += socket->readAll();
        // While an answer is being played, new bytes only accumulate; run() resumes parsing once
        // the answer is done.
        if (it->busy)
            return;

        HttpRequestRecord request;
        const ParseResult result = parse(it->in, request);
        if (result == ParseResult::Incomplete)
            return;
        if (result == ParseResult::Malformed) {
            // Busy stays set, so nothing more from this connection is parsed before it closes.
            it->busy = true;
            socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }

        request.connection = it->number;
        request.arrival = QDateTime::currentDateTime();
        int index = 0;
        {
            QMutexLocker lock(&_shared->mutex);
            // Timestamp and append under the lock; the index is the request's position in
            // requests() until clearRequests() empties the log.
            request.arrivalMs = _shared->clock.elapsed();
            _shared->requests << request;
            index = _shared->requests.size() - 1;
        }
        Q_EMIT signalRecorded(index);

        const HttpResponse response = _shared->choose(request);
        const QByteArray connection_header = request.header("Connection").toLower();
        // HTTP/1.0 closes by default unless keep-alive is asked for; "Connection: close" closes in
        // either version.
        const bool client_closes = connection_header.contains("close")
                                   || (request.version == "HTTP/1.0" && !connection_header.contains("keep-alive"));
        it->busy = true;
        run(socket, plan(response, client_closes));
    }

    // Turns an answer into steps: the head, then the body cut at every piece boundary, the stall
    // point and the drop point. Example: 10 bytes, pieceSize 4, stallAfterBytes 6 give cuts
    // 0,4,6,8,10 and steps head, [0,4), [4,6) after pieceIntervalMs, stall, [6,8) with no wait,
    // [8,10) after pieceIntervalMs, end.
    static QList<Step> plan(const HttpResponse& response, bool client_closes)
    {
        using Framing = HttpResponse::Framing;
        // Raw answers skip the head and chunk framing but keep the timing, and always close at the
        // end.
        const bool raw = !response.raw.isNull();
        const QByteArray body = raw ? response.raw : response.body;
        const bool chunked = !raw && response.framing == Framing::Chunked;
        const bool close_at_end = client_closes || response.closeAfter || raw
                                  || response.framing == Framing::CloseDelimited;

        QList<Step> steps;
        Step head;
        head.delay_ms = response.headDelayMs;
        if (!raw) {
            head.data = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                        + (response.reason.isEmpty() ? reasonPhrase(response.status) : response.reason)
                        + "\r\n";
            for (const auto& h : response.headers)
                head.data += h.first + ": " + h.second + "\r\n";
            if (chunked && !hasHeader(response.headers, "Transfer-Encoding"))
                head.data += "Transfer-Encoding: chunked\r\n";
            // Added only for ContentLength framing and only when the test gave none;
            // declaredLength lets it differ from the bytes really sent.
            if (response.framing == Framing::ContentLength && !hasHeader(response.headers, "Content-Length"))
                head.data += "Content-Length: "
                             + QByteArray::number(response.declaredLength >= 0 ? response.declaredLength
                                                                               : qint64(body.size()))
                             + "\r\n";
            if (close_at_end && !hasHeader(response.headers, "Connection"))
                head.data += "Connection: close\r\n";
            head.data += "\r\n";
        }
        steps << head;

        // Cut points of the body: piece boundaries, the stall and the drop.
        const qint64 n = body.size();
        // 0 and n are always cuts, so the loop has a first and a last boundary; for an empty body
        // they merge into the single cut 0.
        QList<qint64> cuts{0, n};
        if (response.pieceSize > 0)
            for (qint64 k = response.pieceSize; k < n; k += response.pieceSize)
                cuts << k;
        // Stall or drop points past the body's end are ignored.
        if (response.stallAfterBytes >= 0 && response.stallAfterBytes <= n)
            cuts << response.stallAfterBytes;
        if (response.dropAfterBytes >= 0 && response.dropAfterBytes <= n)
            cuts << response.dropAfterBytes;
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        for (int i = 0; i < cuts.size(); ++i) {
            const qint64 at = cuts.at(i);
            // A drop point wins over a stall at the same offset: the connection closes with no
            // terminating chunk and nothing after.
            if (at == response.dropAfterBytes) {
                Step drop;
                drop.close = true;
                steps << drop;
                return steps;
            }
            if (at == response.stallAfterBytes) {
                Step stall;
                stall.stall_forever = response.stallMs < 0;
                // A finite stall becomes a plain wait before the next piece; stall_forever ends
                // the plan.
                stall.delay_ms = qMax(0, response.stallMs);
                steps << stall;
                if (stall.stall_forever)
                    return steps;
            }
            if (at == n)
                break;
            Step piece;
            // The interval applies only at true piece boundaries, so a piece starting at a stall
            // cut is sent right after the stall.
            if (at > 0 && response.pieceSize > 0 && at % response.pieceSize == 0)
                piece.delay_ms = response.pieceIntervalMs;
            const QByteArray part = body.mid(static_cast<int>(at), static_cast<int>(cuts.at(i + 1) - at));
            // In chunked mode each piece becomes one chunk led by its hex size, e.g. 26 bytes
            // become "1a\r\n", the data and "\r\n".
            piece.data = chunked ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part;
            steps << piece;
        }
        Step end;
        if (chunked)
            end.data = "0\r\n\r\n";
        // The last step carries the zero chunk for chunked answers and the close when required;
        // for a kept-alive length-framed answer it does nothing.
        end.close = close_at_end;
        steps << end;
        return steps;
    }

    // Plays the steps in order, taking them by value so the timer lambda owns the rest of the
    // plan; a delay re-enters run() from a single-shot timer.
    void run(QTcpSocket* socket, QList<Step> steps)
    {
        while (!steps.isEmpty()) {
            Step step = steps.first();
            if (step.stall_forever)
                return; // silent until the client goes or the server stops
            if (step.delay_ms > 0) {
                // Zeroing the delay before capturing steps keeps the resumed run from waiting
                // again on the same step.
                steps.first().delay_ms = 0;
                QPointer<QTcpSocket> guard(socket);
                // The socket is the timer's context and the guard is checked too, so a socket that
                // closed meanwhile ends the plan.
                QTimer::singleShot(step.delay_ms, socket, [this, guard, steps] {
                    if (guard)
                        run(guard, steps);
                });
                return;
            }
            steps.removeFirst();
            if (!step.data.isEmpty())
                socket->write(step.data);
            if (step.close) {
                // Busy is not cleared here; the disconnected handler removes the connection.
                socket->disconnectFromHost();
                return;
            }
        }
        // Answer complete: the next request on this connection may be waiting already.
        auto it = _connections.find(socket);
        if (it == _connections.end())
            return;
        it->busy = false;
        // Rescheduling through the event loop lets a pipelined request that arrived during the
        // answer be parsed without more input.
        if (!it->in.isEmpty())
            QTimer::singleShot(0, socket, [this, socket] { processInput(socket); });
    }

    std::shared_ptr<LocalHttpServer::Shared> _shared;
    QTcpServer* _server = nullptr;
    QHash<QTcpSocket*, Connection> _connections;
};

// ----------------------------------------------------------------------------------------------
// Facade

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent), _shared(std::make_shared<Shared>()) {}

LocalHttpServer::~LocalHttpServer()
{
    stop();
}

bool LocalHttpServer::start()
{
    return startWorker(false);
}

bool LocalHttpServer::startInThread()
{
    return startWorker(true);
}

bool LocalHttpServer::startWorker(bool own_thread)
{
    // A second start returns the first start's result without making a new worker.
    if (_worker)
        return _port != 0;
    _shared->clock.start();
    _worker = new LocalHttpServerWorker(_shared);
    // Auto connection: queued when the worker lives in its own thread, so signalRequestReceived is
    // emitted in the owner's thread.
    connect(_worker, &LocalHttpServerWorker::signalRecorded, this, &LocalHttpServer::signalRequestReceived);
    Qt::ConnectionType call = Qt::DirectConnection;
    if (own_thread) {
        _thread = new QThread;
        _thread->setObjectName(QStringLiteral("LocalHttpServer"));
        // The worker has no parent, which moveToThread needs; its listener and sockets are created
        // later by listen() and so live in that thread.
        _worker->moveToThread(_thread);
        _thread->start();
        // Blocking queued calls make the caller wait until listen() and shutdown() have finished
        // in the worker's thread, so the port is known on return.
        call = Qt::BlockingQueuedConnection;
    }
    // listen() is invoked by name, so it must stay a slot; its port lands in _port, 0 on failure.
    QMetaObject::invokeMethod(_worker, "listen", call, Q_RETURN_ARG(quint16, _port));
    return _port != 0;
}

void LocalHttpServer::stop()
{
    if (!_worker)
        return;
    // Sockets and the listener are destroyed in the thread that owns them, before that thread
    // stops.
    QMetaObject::invokeMethod(_worker, "shutdown", _thread ? Qt::BlockingQueuedConnection : Qt::DirectConnection);
    if (_thread) {
        _thread->quit();
        _thread->wait();
        delete _thread;
        _thread = nullptr;
    }
    // Deleted only after the thread has finished, so no event of the worker is still being
    // handled.
    delete _worker;
    _worker = nullptr;
    // Zeroed so port() and baseUrl() show that nothing listens until the next start.
    _port = 0;
}

quint16 LocalHttpServer::port() const
{
    return _port;
}

QString LocalHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(_port);
}

QString LocalHttpServer::url(const QString& path) const
{
    return baseUrl() + path;
}

void LocalHttpServer::setDefaultResponse(const HttpResponse& response)
{
    QMutexLocker lock(&_shared->mutex);
    _shared->default_response = response;
}

void LocalHttpServer::setResponse(const QByteArray& path, const HttpResponse& response)
{
    QMutexLocker lock(&_shared->mutex);
    _shared->routes.insert(path, response);
}

void LocalHttpServer::enqueueResponse(const HttpResponse& response)
{
    QMutexLocker lock(&_shared->mutex);
    _shared->queue << response;
}

void LocalHttpServer::setHandler(Handler handler)
{
    QMutexLocker lock(&_shared->mutex);
    _shared->handler = std::move(handler);
}

QList<HttpRequestRecord> LocalHttpServer::requests() const
{
    QMutexLocker lock(&_shared->mutex);
    // Returns a copy, so the caller may keep it while the worker appends.
    return _shared->requests;
}

int LocalHttpServer::requestCount() const
{
    QMutexLocker lock(&_shared->mutex);
    return _shared->requests.size();
}

HttpRequestRecord LocalHttpServer::lastRequest() const
{
    QMutexLocker lock(&_shared->mutex);
    // An empty log gives a default record, with connection 0.
    return _shared->requests.isEmpty() ? HttpRequestRecord() : _shared->requests.last();
}

void LocalHttpServer::clearRequests()
{
    QMutexLocker lock(&_shared->mutex);
    // Connection numbering and the clock go on; indexes of later signals restart from 0.
    _shared->requests.clear();
}

int LocalHttpServer::connectionCount() const
{
    QMutexLocker lock(&_shared->mutex);
    return _shared->connections;
}

} // namespace TolvexTest

#include "localhttpserver.moc"
