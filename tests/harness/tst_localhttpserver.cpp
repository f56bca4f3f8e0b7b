/*
 * Tests the loopback HTTP server of the test support code by talking to it from a plain blocking
 * QTcpSocket while the server runs in its own thread. The first test sends two pipelined requests
 * in one write, one with a chunked body. It checks both answers, the parsed request records and
 * that both requests share a connection. The second test checks the order of answers: a queued
 * one-shot answer comes first, then the handler, which wins over the fixed answer set for the
 * path. It also checks a body that ends only when the connection closes. readUntil() gathers the
 * bytes for both.
 */
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>
#include <QTcpSocket>

using TolvexTest::HttpResponse;
using TolvexTest::LocalHttpServer;

namespace {

// Reads from a blocking socket until the connection closes or `until` appears.
QByteArray readUntil(QTcpSocket& socket, const QByteArray& until, int timeout_ms = 3000)
{
    // Reading stops on timeout_ms, once until is found, or when the socket is no longer connected
    // with nothing left to read; an empty until therefore reads up to the close. Each wait lasts
    // at most 50 ms, so the clock is checked often.
    QByteArray in;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeout_ms && (until.isEmpty() || !in.contains(until))) {
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(50);
        in += socket.readAll();
    }
    return in;
}

} // namespace

// The server runs in its own thread here, so a blocking client can talk to it from the test thread.
class TestLocalHttpServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pipelinedRequestsOnOneConnection()
    {
        LocalHttpServer server;
        QVERIFY(server.startInThread());
        server.setResponse("/a", HttpResponse::ok("alpha", "text/plain"));
        server.setResponse("/b", HttpResponse::chunked("0123456789", 4));
        QSignalSpy received(&server, &LocalHttpServer::signalRequestReceived);

        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket.waitForConnected(2000));
        // Both requests go out in one write, the second with a chunked body of 3 and 2 bytes, so
        // the server must split pipelined requests on a single connection.
        socket.write("GET /a?x=1 HTTP/1.1\r\nHost: h\r\nX-Test: one\r\n\r\n"
                     "POST /b HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n");
        // The chunked answer ends with the zero-size chunk, so reading can stop once the second
        // response is complete.
        const QByteArray in = readUntil(socket, "0\r\n\r\n");
        QVERIFY(in.startsWith("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nalpha"));
        // chunked("0123456789", 4) cuts the body into chunks of at most 4 bytes: 4, 4 and the
        // remaining 2.
        QVERIFY(in.endsWith("Transfer-Encoding: chunked\r\n\r\n4\r\n0123\r\n4\r\n4567\r\n2\r\n89\r\n0\r\n\r\n"));

        const auto requests = server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].path, QByteArray("/a"));
        QCOMPARE(requests[0].query, QByteArray("x=1"));
        // The lookup uses a lower-case name for a header sent as "X-Test", so names match whatever
        // their case.
        QCOMPARE(requests[0].header("x-test"), QByteArray("one"));
        QCOMPARE(requests[1].method, QByteArray("POST"));
        QCOMPARE(requests[1].body, QByteArray("abcde"));
        QCOMPARE(requests[0].connection, requests[1].connection);
        QVERIFY(requests[1].arrivalMs >= requests[0].arrivalMs);
        // The signal crosses from the server thread and is delivered through the test thread's
        // event loop, which QTRY_COMPARE keeps running.
        QTRY_COMPARE(received.count(), 2);
    }

    void answerSelectionAndLengthlessBody()
    {
        LocalHttpServer server;
        QVERIFY(server.startInThread());
        server.setResponse("/p", HttpResponse::withStatus(500));
        server.setHandler([](const TolvexTest::HttpRequestRecord& r) {
            HttpResponse answer = HttpResponse::closeDelimited("handled " + r.body);
            return answer;
        });
        server.enqueueResponse(HttpResponse::redirect(302, "/next"));

        // Each exchange opens its own connection and reads until the server closes it; hence the
        // connection count of 2.
        const auto exchange = [&](const QByteArray& request) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, server.port());
            if (!socket.waitForConnected(2000))
                return QByteArray("<no connection>");
            socket.write(request);
            return readUntil(socket, QByteArray());
        };
        // The queued one-shot answer comes first, then the handler.
        const QByteArray first = exchange("GET /p HTTP/1.1\r\nConnection: close\r\n\r\n");
        QVERIFY(first.startsWith("HTTP/1.1 302 Found\r\nLocation: /next\r\n"));
        const QByteArray second = exchange("POST /p HTTP/1.1\r\nContent-Length: 2\r\n\r\nhi");
        // The close-delimited answer has no Content-Length, so the body "handled hi" ends only
        // where the connection ends.
        QCOMPARE(second, QByteArray("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhandled hi"));
        QCOMPARE(server.connectionCount(), 2);
    }
};

TOLVEX_TEST_MAIN(TestLocalHttpServer)
#include "tst_localhttpserver.moc"
