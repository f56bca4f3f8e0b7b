// TCPTransport's raw HTTP wire against a scripted loopback HTTP peer: the request bytes, one request
// in flight on a fresh connection each, the response forms, time-out and retry, and the size bounds.

#include "core/transport/tcptransport.h"
#include "tests/support/scriptedtcpserver.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using TolvexTest::ScriptedTcpServer;
using Reply = TolvexTest::ScriptedTcpServer::TReply;
using ZData::Transport::EPostMode;
using ZData::Transport::ETransportState;
using ZData::Transport::TCPTransport;
using ZData::Transport::TTransportConfig;

// Both types are registered so they can serve as QTest data columns in the _data slots.
Q_DECLARE_METATYPE(ZData::Transport::EPostMode)
Q_DECLARE_METATYPE(TolvexTest::ScriptedTcpServer::TReply)

namespace {

constexpr int TEST_TIMEOUT_MS = 200;
const QByteArray AA01 = QByteArray::fromHex("aa01");
// Every raw request carries these four headers, in this order, right after Host; a GET ends with
// them and a blank line.
const QByteArray STANDARD_HEADERS =
    "User-Agent: Go-http-client/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\nConnection: keep-alive\r\n";

// A raw HTTP transport opened on a scripted server, with spies on its signals.
class Fixture
{
public:
    // The server starts first so that its address can become the config name. The caller's extra
    // entries are inserted after the defaults (http, raw wire, the test time-out) and replace any
    // default with the same key.
    explicit Fixture(QVariantMap extra = {})
    {
        // Remembered so that open() can fail at once when the server did not start.
        _ok = server.start();
        QVariantMap params{{QStringLiteral("protocol"), QStringLiteral("http")},
                           {QStringLiteral("http_wire"), QStringLiteral("raw")},
                           {QStringLiteral("timeout"), TEST_TIMEOUT_MS}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            params.insert(it.key(), it.value());
        TTransportConfig config;
        config.kind = 1;
        config.name = server.address();
        config.params = params;
        transport->init();
        transport->configure(config);
    }

    // Opens and checks that it worked; the open itself makes connection 1.
    bool open()
    {
        if (!_ok)
            return false;
        // Expecting both info lines hides them from the log and also fails the test if open() does
        // not print them.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("\\[TCP\\] >> open\\(\\): base_url=")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("\\[TCP\\] >> open\\(\\): CONNECTED$")));
        transport->open();
        return transport->isOpen();
    }

    QStringList errorTexts() const
    {
        QStringList texts;
        // The first argument of each signalError emission is its message text.
        for (const QList<QVariant>& args : errors)
            texts << args.at(0).toString();
        return texts;
    }

    ScriptedTcpServer server;
    // Member order matters: the spies are built from transport.get() in their initializers, so the
    // transport must come first, and in reverse order the spies are destroyed before the
    // transport, and the transport before the server.
    std::unique_ptr<TCPTransport> transport = std::make_unique<TCPTransport>();
    QSignalSpy closed{transport.get(), &TCPTransport::signalClosed};
    QSignalSpy errors{transport.get(), &TCPTransport::signalError};
    QSignalSpy data{transport.get(), &TCPTransport::signalDataReady};

private:
    bool _ok = false;
};

// Gives the exact bytes of a default OCTET_STREAM POST to "/"; for payload aa01 the Content-Length
// is 2 and the body is those two raw bytes.
QByteArray octetRequest(quint16 port, const QByteArray& payload)
{
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + STANDARD_HEADERS
           + "Content-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(payload.size())
           + "\r\n\r\n" + payload;
}

} // namespace

class TestTcpRawHttp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestBytes_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QByteArray>("expected"); // "PORT" stands for the server's port

        const auto post = [](const QByteArray& type, const QByteArray& body) {
            return "POST / HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n" + STANDARD_HEADERS + "Content-Type: " + type
                   + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        QTest::newRow("octet-stream") << QVariantMap{} << post("application/octet-stream", AA01);
        // post_mode is accepted as "json", "form_base64" or "form-hex"; the JSON body pads its
        // base64, while the form body does not.
        QTest::newRow("json") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("json")}}
                              << post("application/json", "{\"data\":\"qgE=\"}");
        QTest::newRow("form base64") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("form_base64")}}
                                     << post("application/x-www-form-urlencoded", "data=qgE");
        QTest::newRow("form hex") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("form-hex")}}
                                  << post("application/x-www-form-urlencoded", "data=aa01");
        // A GET puts the field into the query string as unpadded base64 and sends neither
        // Content-Type nor Content-Length.
        QTest::newRow("get") << QVariantMap{{QStringLiteral("http_method"), QStringLiteral("get")}}
                             << "GET /?data=qgE HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n" + STANDARD_HEADERS + "\r\n";
        QTest::newRow("get hex, own endpoint and key")
            << QVariantMap{{QStringLiteral("http_method"), QStringLiteral("get")},
                           {QStringLiteral("post_mode"), QStringLiteral("form_hex")},
                           {QStringLiteral("endpoint"), QStringLiteral("/api/tx")},
                           {QStringLiteral("payload_key"), QStringLiteral("cmd")}}
            << "GET /api/tx?cmd=aa01 HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\n" + STANDARD_HEADERS + "\r\n";
        // An empty endpoint falls back to "/", and a "headers" map is not added to raw requests.
        QTest::newRow("empty endpoint") << QVariantMap{{QStringLiteral("endpoint"), QString()}}
                                        << post("application/octet-stream", AA01);
        QTest::newRow("extra headers not sent")
            << QVariantMap{{QStringLiteral("headers"), QVariantMap{{QStringLiteral("X-Token"), QStringLiteral("t")}}}}
            << post("application/octet-stream", AA01);
    }

    void requestBytes()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QByteArray, expected);
        Fixture f(params);
        // One reply is queued so the request gets an answer and signalDataReady fires once.
        f.server.enqueue(Reply::http("ok"));
        QVERIFY(f.open());
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        const QList<ScriptedTcpServer::TRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).bytes, expected.replace("PORT", QByteArray::number(f.server.port())));
        // The open used connection 1, so the first request goes out on a new connection, number 2.
        QCOMPARE(requests.at(0).connection, 2);
    }

    void hostLine_data()
    {
        QTest::addColumn<quint16>("port");
        QTest::addColumn<QByteArray>("line");
        // The port is left out of Host for 80 and 443 and written as ":port" for any other port.
        QTest::newRow("80") << quint16(80) << QByteArray("Host: 10.0.0.5\r\n");
        QTest::newRow("443") << quint16(443) << QByteArray("Host: 10.0.0.5\r\n");
        QTest::newRow("8080") << quint16(8080) << QByteArray("Host: 10.0.0.5:8080\r\n");
    }

    void hostLine()
    {
        QFETCH(quint16, port);
        QByteArray request;
        QString error;
        QVERIFY(TCPTransport::buildRawHttpRequest(QStringLiteral("/"), QStringLiteral("data"), EPostMode::OCTET_STREAM,
                                                  false, QStringLiteral("10.0.0.5"), port, AA01, request, error));
        QVERIFY(error.isEmpty());
        QFETCH(QByteArray, line);
        // On failure, QVERIFY2 prints the whole request so the actual Host line can be seen.
        QVERIFY2(request.contains("HTTP/1.1\r\n" + line), request.constData());
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("error");
        // The raw wire refuses multipart mode, and it refuses endpoints or GET payload keys that
        // hold blanks or control characters, such as a CR/LF that would start a new header line.
        QTest::newRow("multipart") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("multipart")}}
                                   << "Multipart not supported in raw HTTP mode";
        QTest::newRow("endpoint with blank") << QVariantMap{{QStringLiteral("endpoint"), QStringLiteral("/a b")}}
                                             << "Bad endpoint for raw HTTP: control characters and blanks are not allowed";
        QTest::newRow("endpoint with line break")
            << QVariantMap{{QStringLiteral("endpoint"), QStringLiteral("/\r\nX-Evil: 1")}}
            << "Bad endpoint for raw HTTP: control characters and blanks are not allowed";
        QTest::newRow("key with blank") << QVariantMap{{QStringLiteral("payload_key"), QStringLiteral("da ta")},
                                                       {QStringLiteral("http_method"), QStringLiteral("get")}}
                                        << "Bad payload key for raw HTTP: control characters and blanks are not allowed";
    }

    void refusedRequests()
    {
        QFETCH(QVariantMap, params);
        Fixture f(params);
        QVERIFY(f.open());
        // A refused request returns -1 at once and emits exactly one error carrying the row's
        // text.
        QCOMPARE(f.transport->write(AA01), qint64(-1));
        QTEST(f.errorTexts().value(0), "error");
        QCOMPARE(f.errors.count(), 1);
        // Nothing went out, and the transport stays usable.
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(), 0);
        QCOMPARE(f.server.connectionCount(), 1);
        QVERIFY(f.transport->isOpen());
    }

    void responses_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QByteArray>("delivered");
        QTest::addColumn<bool>("peerSeesClose");

        QTest::newRow("content-length") << Reply::bytes("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")
                                        << QByteArray("hello") << false;
        // Bytes past Content-Length are dropped, the status code does not matter (500 is delivered
        // like 200), and a zero-length body is still delivered as an empty read.
        QTest::newRow("bytes beyond length dropped")
            << Reply::bytes("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello, world") << QByteArray("hello") << false;
        QTest::newRow("status 500 like 200") << Reply::http("oops", "text/plain", 500) << QByteArray("oops") << false;
        QTest::newRow("zero length") << Reply::http(QByteArray()) << QByteArray() << false;
        // A JSON or form response goes through payload extraction, so the decoded frame is
        // delivered instead of the body text.
        QTest::newRow("json frame extracted") << Reply::http("{\"data\":\"qgjQAAD//wAAAAD3L99e1zY=\"}", "application/json")
                                              << QByteArray::fromHex("aa08d00000ffff00000000f72fdf5ed736") << false;
        QTest::newRow("form field extracted")
            << Reply::http("x=1&data=qgE", "application/x-www-form-urlencoded") << AA01 << false;

        Reply split;
        // The reply arrives in four writes, 20 ms apart, cut inside a header name and between CR
        // and LF, so the parser must buffer across reads.
        split.parts = {"HTTP/1.1 200 OK\r\nContent-Le", "ngth: 5\r\n\r", "\nhel", "lo"};
        split.part_delay_ms = 20;
        QTest::newRow("head and body split") << split << QByteArray("hello") << false;

        // The chunk extension ";x=y" is ignored, and the final zero-size chunk ends the body.
        QTest::newRow("chunked") << Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n0\r\n\r\n")
                                 << QByteArray("hello") << true;
        Reply chunked_json;
        // The chunks cut the JSON inside the key, with sizes 6 and 8 in hex, so the body has to be
        // de-chunked in full before extraction can find "data".
        chunked_json.parts = {"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                              "6\r\n{\"data\r\n",
                              "8\r\n\":\"qgE\"}\r\n0\r\n\r\n"};
        chunked_json.part_delay_ms = 20;
        QTest::newRow("chunked json de-chunked, then extracted") << chunked_json << AA01 << true;
        QTest::newRow("close-delimited") << Reply::bytes("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil close", true)
                                         << QByteArray("until close") << true;
    }

    void responses()
    {
        QFETCH(Reply, reply);
        QFETCH(QByteArray, delivered);
        QFETCH(bool, peerSeesClose);

        Fixture f;
        f.server.enqueue(reply);
        QVERIFY(f.open());
        // Only the two chunked rows must log the chunked start line and the completion line.
        const bool chunked = QTest::currentDataTag() == QLatin1String("chunked")
                             || QTest::currentDataTag() == QLatin1String("chunked json de-chunked, then extracted");
        if (chunked) {
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("response uses transfer-encoding: chunked$")));
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(
                                                QStringLiteral("chunked body complete, total bytes=%1$").arg(delivered.size())));
        }
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), delivered);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errorTexts().join(QLatin1Char('|'))));
        if (peerSeesClose)
            QTRY_COMPARE(f.server.disconnectionCount(), 2); // the open's connection, then the request's
        // The request is over: the next write goes out at once, not as a queued payload behind a
        // time-out and a retry of the first one.
        f.server.enqueue(Reply::http("next"));
        // The byte 02 must appear as the second request in the plain octet form, proving the first
        // request was finished rather than retried.
        const QByteArray second = QByteArray::fromHex("02");
        QCOMPARE(f.transport->write(second), qint64(1));
        QTRY_COMPARE(f.data.count(), 2);
        QCOMPARE(f.transport->readAll(), QByteArray("next"));
        QCOMPARE(f.server.requests().value(1).bytes, octetRequest(f.server.port(), second));
        QVERIFY(f.transport->isOpen());
    }

    // An instrument that ends every reply by closing: the reader sends its next request from inside
    // the data signal (as the device manager does), and each one goes out on its own connection and
    // is answered, instead of being lost with the socket's close handling.
    void closeDelimitedChain()
    {
        Fixture f;
        // Each reply has no length and is ended by the server closing the connection, so the body
        // reaches up to the close.
        for (const char* body : {"one", "two", "three"})
            f.server.enqueue(Reply::bytes(QByteArray("HTTP/1.1 200 OK\r\n\r\n") + body, true));
        QVERIFY(f.open());
        QByteArray received;
        // Byte 1 goes out below, outside the handler, so the handler sends bytes 2 and 3 and stops
        // at the third answer.
        int next = 2;
        // The lambda captures f by reference; it stays safe because the transport that emits the
        // signal is destroyed with f at the end of the slot.
        connect(f.transport.get(), &TCPTransport::signalDataReady, this, [&] {
            received += f.transport->readAll() + '|';
            if (next <= 3)
                QCOMPARE(f.transport->write(QByteArray(1, char(next++))), qint64(1));
        });
        QCOMPARE(f.transport->write(QByteArray(1, char(1))), qint64(1));
        QTRY_COMPARE(received, QByteArray("one|two|three|"));
        const QList<ScriptedTcpServer::TRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(requests.at(i).bytes, octetRequest(f.server.port(), QByteArray(1, char(i + 1))));
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errorTexts().join(QLatin1Char('|'))));
    }

    // A chunked response cut off by the peer delivers the complete chunks at its close, without
    // waiting for the time-out and a retry.
    void chunkedCutOffByClose()
    {
        Fixture f;
        // Chunks "one" and "two" are complete, but the third declares 5 bytes and only "thr"
        // arrives before the close, so only "onetwo" is delivered.
        f.server.enqueue(Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                      "3\r\none\r\n3\r\ntwo\r\n5\r\nthr",
                                      true));
        QVERIFY(f.open());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("transfer-encoding: chunked$")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("onetwo"));
        // Waiting twice the time-out shows that no retry follows: the server still has one request
        // and no error was emitted.
        QTest::qWait(2 * TEST_TIMEOUT_MS);
        QCOMPARE(f.server.requestCount(), 1);
        QVERIFY(f.errors.isEmpty());
    }

    void freshConnectionPerRequest()
    {
        Fixture f;
        QVERIFY(f.open());
        // Waiting for the open's connection to be counted keeps the later numbering fixed at 2 and
        // 3.
        QTRY_COMPARE(f.server.connectionCount(), 1);
        int answers = 0;
        for (const char* body : {"one", "two"}) {
            f.server.enqueue(Reply::http(body));
            QCOMPARE(f.transport->write(AA01), qint64(2));
            ++answers;
            QTRY_COMPARE(f.data.count(), answers);
            QCOMPARE(f.transport->readAll(), QByteArray(body));
        }
        const QList<ScriptedTcpServer::TRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0).bytes, octetRequest(f.server.port(), AA01));
        QCOMPARE(requests.at(1).bytes, octetRequest(f.server.port(), AA01));
        QCOMPARE(requests.at(0).connection, 2);
        QCOMPARE(requests.at(1).connection, 3);
    }

    void oneRequestInFlight()
    {
        Fixture f;
        // The first answer is slow, so the others must wait in the queue meanwhile.
        Reply slow;
        // The head comes first and the 3-byte body 100 ms later, keeping the first request in
        // flight while the other writes are made.
        slow.parts = {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", "one"};
        slow.part_delay_ms = 100;
        f.server.enqueue(slow);
        f.server.enqueue(Reply::http("two"));
        f.server.enqueue(Reply::http("three"));
        QVERIFY(f.open());

        QByteArray received;
        connect(f.transport.get(), &TCPTransport::signalDataReady, this,
                [&] { received += f.transport->readAll() + '|'; });
        // Each write returns its size at once even though the payload only waits in the queue.
        for (const char* payload : {"\x01", "\x02", "\x03"})
            QCOMPARE(f.transport->write(QByteArray(payload)), qint64(1));
        // After 50 ms only the first request has reached the server; the others wait for its
        // answer.
        QTest::qWait(50);
        QCOMPARE(f.server.requestCount(), 1);

        QTRY_COMPARE(received, QByteArray("one|two|three|"));
        const QList<ScriptedTcpServer::TRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(requests.at(i).bytes, octetRequest(f.server.port(), QByteArray(1, char(i + 1))));
            // Each queued request is sent on its own new connection, in write order, after the
            // open's connection 1.
            QCOMPARE(requests.at(i).connection, i + 2);
        }
        QVERIFY(f.errors.isEmpty());
    }

    void timeoutRetryThenGiveUp()
    {
        Fixture f;
        QVERIFY(f.open());
        // The retry warning names the payload size and a hex preview of its bytes; the second
        // warning comes when the retry also gets no answer.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "\\[TCP\\] !! raw HTTP timeout: retrying once, payload_bytes=2, payload_preview=aa 01$")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("\\[TCP\\] !! raw HTTP timeout: no response, giving up$")));
        // The request timer is precise: a coarse one may end a wait up to 5 % early.
        const auto* timer = f.transport->findChild<QTimer*>(QStringLiteral("requestTimer"));
        QVERIFY(timer);
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(f.transport->write(AA01), qint64(2));
        // This payload is queued behind the first and is dropped when the transport gives up.
        QCOMPARE(f.transport->write("queued"), qint64(6));

        // The second request is the retry of the first, sent on a new connection and only after a
        // full time-out plus the margin.
        QTRY_COMPARE(f.server.requestCount(), 2);
        QVERIFY2(clock.elapsed() >= TEST_TIMEOUT_MS + TCPTransport::REQUEST_TIMEOUT_MARGIN_MS,
                 qPrintable(QString::number(clock.elapsed())));
        // The transport is still open when the retry goes out; it closes only after the retry
        // times out as well.
        QCOMPARE(f.closed.count(), 0);
        QTRY_COMPARE(f.closed.count(), 1);
        QCOMPARE(f.transport->state(), ETransportState::DISCONNECTED);

        const QList<ScriptedTcpServer::TRequest> requests = f.server.requests();
        QCOMPARE(requests.size(), 2); // the queued payload was dropped by the close
        QCOMPARE(requests.at(0).bytes, octetRequest(f.server.port(), AA01));
        QCOMPARE(requests.at(1).bytes, requests.at(0).bytes);
        QVERIFY(requests.at(1).connection != requests.at(0).connection);
        QVERIFY(f.errors.isEmpty());
        // Giving up shows as warnings and a close, not as signalError, and nothing is delivered.
        QCOMPARE(f.data.count(), 0);
    }

    void retryAnswered_data()
    {
        QTest::addColumn<Reply>("first");
        // Silence, a body that never closes, and a head cut off mid-header all end in the
        // time-out, and the retry's answer "late" is the only delivery.
        QTest::newRow("no answer") << Reply::none();
        // A close-delimited body that never ends: the time-out must not deliver it as a response.
        QTest::newRow("endless body") << Reply::bytes("HTTP/1.1 200 OK\r\n\r\npartial");
        QTest::newRow("half a head") << Reply::bytes("HTTP/1.1 200 OK\r\nContent-Len");
    }

    void retryAnswered()
    {
        QFETCH(Reply, first);
        Fixture f;
        f.server.enqueue(first);
        f.server.enqueue(Reply::http("late"));
        QVERIFY(f.open());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("retrying once")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("late"));
        QCOMPARE(f.server.requestCount(), 2);
        QCOMPARE(f.server.requests().at(1).bytes, octetRequest(f.server.port(), AA01));
        // The retried request is over: nothing times out any more.
        QTest::qWait(TEST_TIMEOUT_MS + 300);
        QVERIFY(f.transport->isOpen());
        QCOMPARE(f.closed.count(), 0);
        QCOMPARE(f.data.count(), 1);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errorTexts().join(QLatin1Char('|'))));
    }

    void closeCancelsPendingRetry()
    {
        Fixture f;
        QVERIFY(f.open());
        // Close in the 30 ms between the time-out and its retry: right after the warning, in the next
        // turn of the event loop.
        static TCPTransport* target = nullptr;
        static QtMessageHandler previous = nullptr;
        target = f.transport.get();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.contains(QLatin1String("retrying once")) && target)
                QTimer::singleShot(0, target, [] { target->close(); });
            // Forwarding to the previous handler keeps QTest's ignoreMessage matching the warning.
            previous(type, context, text);
        });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("retrying once")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.closed.count(), 1);
        // The old handler is restored and target is cleared before f destroys the transport.
        qInstallMessageHandler(previous);
        target = nullptr;

        // After 100 ms the server still has only one request, so the close cancelled the pending
        // retry.
        QTest::qWait(100);
        QCOMPARE(f.server.requestCount(), 1);
        QVERIFY2(f.errors.isEmpty(), qPrintable(f.errorTexts().join(QLatin1Char('|'))));
    }

    void badChunkSizeWaitsForTimeout()
    {
        Fixture f;
        // "zz" is not a hex chunk size; the parser logs it and then waits, so the request ends
        // only by time-out and a retry that has no answer queued.
        f.server.enqueue(Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nhello\r\n0\r\n\r\n"));
        QVERIFY(f.open());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("transfer-encoding: chunked$")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << raw HTTP: invalid chunk size:zz$")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("retrying once")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.server.requestCount(), 2);
        QCOMPARE(f.data.count(), 0);
        // The explicit close ends the unanswered retry before the fixture is destroyed.
        f.transport->close();
    }

    void sizeBounds_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<QString>("error");

        // 20000 bytes of a header with no end exceeds the 16384-byte head limit.
        QTest::newRow("endless head") << Reply::bytes("HTTP/1.1 200 OK\r\nX-Fill: " + QByteArray(20000, 'a'))
                                      << "Raw HTTP response head too large (over 16384 bytes)";
        // A declared length over 1048576 is refused from the head alone, before the body arrives.
        QTest::newRow("declared body too large") << Reply::bytes("HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\nabc")
                                                 << "Raw HTTP response body too large (over 1048576 bytes)";
        QTest::newRow("close-delimited body too large")
            << Reply::bytes("HTTP/1.1 200 OK\r\n\r\n" + QByteArray(1100000, 'b'))
            << "Raw HTTP response body too large (over 1048576 bytes)";
        // A single chunk size above the limit is refused as soon as its size line is read.
        QTest::newRow("chunk too large") << Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffff\r\n")
                                         << "Raw HTTP response body too large (over 1048576 bytes)";
        // A size that would overflow the body's total, followed by a flood of data.
        QTest::newRow("chunk size overflow")
            << Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7\r\nabcdefg\r\n7fffffffffffffff\r\n"
                            + QByteArray(300000, 'x'))
            << "Raw HTTP response body too large (over 1048576 bytes)";
        // A size field of nine hex digits is refused with the too-large error even though its
        // value is only 5.
        QTest::newRow("chunk size of nine digits")
            << Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n000000005\r\nhello\r\n0\r\n\r\n")
            << "Raw HTTP response body too large (over 1048576 bytes)";
        // After the 5 data bytes the parser requires CRLF, and "XY" fails with its own error text.
        QTest::newRow("chunk data not ended by CRLF")
            << Reply::bytes("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhelloXY0\r\n\r\n")
            << "Raw HTTP chunk not followed by CRLF";
    }

    void sizeBounds()
    {
        QFETCH(Reply, reply);
        QFETCH(QString, error);
        Fixture f;
        f.server.enqueue(reply);
        f.server.enqueue(Reply::http("after"));
        QVERIFY(f.open());
        // Data tags starting with "chunk" also log the chunked info line.
        if (QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("chunk")))
            QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("transfer-encoding: chunked$")));
        // The error text is escaped because it contains parentheses, which would otherwise act as
        // regular-expression groups.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] !! raw HTTP: ") + QRegularExpression::escape(error)));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        // This write is queued behind the failing request and is answered by the "after" reply.
        QCOMPARE(f.transport->write("next"), qint64(4));
        QTRY_COMPARE(f.errorTexts(), QStringList{error});
        // The failed request is over; the queued one goes out and is answered.
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("after"));
        QVERIFY(f.transport->isOpen());
    }

    void queueIsBounded()
    {
        Fixture f;
        QVERIFY(f.open());
        // The first write stays in flight with no reply, and the loop fills the queue with exactly
        // MAX_PENDING_REQUESTS more.
        QCOMPARE(f.transport->write(AA01), qint64(2));
        for (int i = 0; i < TCPTransport::MAX_PENDING_REQUESTS; ++i)
            QCOMPARE(f.transport->write(AA01), qint64(2));
        QVERIFY(f.errors.isEmpty());
        // The next write is refused with -1 and one error naming the 256 pending requests.
        QCOMPARE(f.transport->write(AA01), qint64(-1));
        QCOMPARE(f.errorTexts(), QStringList{QStringLiteral("Raw HTTP queue full: 256 requests pending")});
        f.transport->close();
    }

    void writeFailsWhenPeerIsGone()
    {
        Fixture f;
        QVERIFY(f.open());
        // The address now points at a port nobody listens on.
        TTransportConfig config = f.transport->config();
        // Reconfiguring while open points later requests at a port with no listener.
        config.name = QStringLiteral("127.0.0.1:%1").arg(ScriptedTcpServer::closedPort());
        f.transport->configure(config);
        // The second open logs its two open() info lines again.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("open\\(\\)")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("open\\(\\)")));
        f.transport->open(); // the socket is still connected to the old peer, so this succeeds
        QVERIFY(f.transport->isOpen());
        // Each request opens a new connection to the configured address, so the write fails at
        // once with the socket's refusal text.
        QCOMPARE(f.transport->write(AA01), qint64(-1));
        QCOMPARE(f.errorTexts(), QStringList{QStringLiteral("Connect failed: Connection refused")});
        // Nothing is in flight: the next write is tried at once again.
        QCOMPARE(f.transport->write(AA01), qint64(-1));
        QCOMPARE(f.errors.count(), 2);
    }
};

TOLVEX_TEST_MAIN(TestTcpRawHttp)
#include "tst_tcprawhttp.moc"
