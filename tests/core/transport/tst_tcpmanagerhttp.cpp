// TCPTransport, network-manager HTTP wire: request bodies of every post mode and GET, reply handling
// (frames, extraction, status codes, follow-up GET), supersession, watchdog, close, keep-alive and
// redirects, against the loopback HTTP server.

#include "core/transport/tcptransport.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

Q_DECLARE_METATYPE(TolvexTest::HttpResponse)

using TolvexTest::HttpRequestRecord;
using TolvexTest::HttpResponse;
using TolvexTest::LocalHttpServer;
using ZData::Transport::ETransportState;
using ZData::Transport::TCPTransport;
using ZData::Transport::TTransportConfig;

namespace {

// The payload of every write. The explicit length stops the constructor from measuring the
// literal.
const QByteArray AA01("\xAA\x01", 2);

// Members are initialised in declaration order, so the transport exists before the two spies that
// attach to it. Destruction runs in reverse: the spies go first, then the transport, and the
// server last.
struct Fixture
{
    LocalHttpServer server;
    std::unique_ptr<TCPTransport> transport = std::make_unique<TCPTransport>();
    QSignalSpy errors{transport.get(), &TCPTransport::signalError};
    QSignalSpy data{transport.get(), &TCPTransport::signalDataReady};

    // Configures the transport in manager mode towards the server and opens it.
    bool open(QVariantMap params = {})
    {
        // If the server fails to start, open returns false and the caller's QVERIFY stops the
        // test.
        if (!server.start())
            return false;
        transport->init();
        // Tests get a 3000 ms time-out unless they set their own, as the watchdog and follow-up
        // tests do.
        if (!params.contains(QStringLiteral("timeout")))
            params.insert(QStringLiteral("timeout"), 3000);
        TTransportConfig config;
        config.kind = 1;
        config.name = QStringLiteral("127.0.0.1:%1").arg(server.port());
        config.params = params;
        transport->configure(config);
        transport->open();
        // Returns whether opening succeeded, so callers can verify it.
        return transport->isOpen();
    }

    // Collects the text argument of each signalError emission, in order.
    QStringList errorTexts() const
    {
        QStringList texts;
        for (const QList<QVariant>& args : errors)
            texts << args.at(0).toString();
        return texts;
    }
};

} // namespace

class TestTcpManagerHttp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requests_data()
    {
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        // Default mode: the raw bytes are posted as octet-stream.
        QTest::newRow("octet-stream") << QVariantMap{} << QByteArray("POST") << QByteArray("/")
                                      << QByteArray("application/octet-stream") << AA01;
        // JSON mode puts the Base64 form of AA01, with its padding, under "data".
        QTest::newRow("json base64") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("JSON")}}
                                     << QByteArray("POST") << QByteArray("/") << QByteArray("application/json")
                                     << QByteArray("{\"data\":\"qgE=\"}");
        // The form modes drop the Base64 padding. The spellings "form-b64", "form_hex" and
        // "form-hex" are all accepted.
        QTest::newRow("form base64") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("form-b64")}}
                                     << QByteArray("POST") << QByteArray("/")
                                     << QByteArray("application/x-www-form-urlencoded") << QByteArray("data=qgE");
        QTest::newRow("form hex") << QVariantMap{{QStringLiteral("post_mode"), QStringLiteral("form_hex")}}
                                  << QByteArray("POST") << QByteArray("/")
                                  << QByteArray("application/x-www-form-urlencoded") << QByteArray("data=aa01");
        // GET moves the encoded payload into the query string and sends no body or content type.
        // The method name is matched without regard to case, as the next row's "get" shows.
        QTest::newRow("get") << QVariantMap{{QStringLiteral("http_method"), QStringLiteral("GET")}}
                             << QByteArray("GET") << QByteArray("/?data=qgE") << QByteArray() << QByteArray();
        QTest::newRow("get hex") << QVariantMap{{QStringLiteral("http_method"), QStringLiteral("get")},
                                                {QStringLiteral("post_mode"), QStringLiteral("form-hex")}}
                                 << QByteArray("GET") << QByteArray("/?data=aa01") << QByteArray() << QByteArray();
        // When the endpoint already has a query, the payload is appended with "&" under the name
        // given by payload_key.
        QTest::newRow("get after a query of the endpoint")
            << QVariantMap{{QStringLiteral("http_method"), QStringLiteral("get")},
                           {QStringLiteral("endpoint"), QStringLiteral("/tx?dev=1")},
                           {QStringLiteral("payload_key"), QStringLiteral("cmd")}}
            << QByteArray("GET") << QByteArray("/tx?dev=1&cmd=qgE") << QByteArray() << QByteArray();
        // A Content-Type among the extra headers is replaced by the mode's own type, while the
        // other headers pass through.
        QTest::newRow("extra content type replaced")
            << QVariantMap{{QStringLiteral("headers"), QVariantMap{{QStringLiteral("Content-Type"), QStringLiteral("text/xml")},
                                                                   {QStringLiteral("X-Token"), QStringLiteral("t1")}}}}
            << QByteArray("POST") << QByteArray("/") << QByteArray("application/octet-stream") << AA01;
    }

    void requests()
    {
        QFETCH(QVariantMap, params);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        Fixture f;
        QVERIFY(f.open(params));
        // Any reply body would do; AA02 lets the delivered bytes be told apart from the request.
        f.server.setDefaultResponse(HttpResponse::ok(QByteArray("\xAA\x02", 2)));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("\xAA\x02", 2));
        QVERIFY(f.errors.isEmpty());

        const HttpRequestRecord request = f.server.lastRequest();
        // Each write makes exactly one request, carrying the fixed client headers that the
        // transport sends in every mode.
        QCOMPARE(f.server.requestCount(), 1);
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, target);
        // For the GET rows the expected Content-Type is empty.
        QCOMPARE(request.header("Content-Type"), contentType);
        QCOMPARE(request.body, body);
        QCOMPARE(request.header("User-Agent"), QByteArray("Go-http-client/1.1"));
        QCOMPARE(request.header("Accept"), QByteArray("*/*"));
        QCOMPARE(request.header("Accept-Encoding"), QByteArray("identity"));
        if (params.contains(QStringLiteral("headers")))
            QCOMPARE(request.header("X-Token"), QByteArray("t1"));
    }

    void multipartBody()
    {
        Fixture f;
        // payload_key gives the name of the form part.
        QVERIFY(f.open({{QStringLiteral("post_mode"), QStringLiteral("multipart_form")},
                        {QStringLiteral("payload_key"), QStringLiteral("frame")}}));
        f.server.setDefaultResponse(HttpResponse::ok(QByteArray()));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.server.requestCount(), 1);
        // A short pause separates the two writes. Each write must get a fresh boundary, as checked
        // below.
        QTest::qWait(5);
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.server.requestCount(), 2);

        QStringList boundaries;
        for (const HttpRequestRecord& request : f.server.requests()) {
            // The boundary is a fixed prefix followed by digits.
            const QRegularExpression type(QStringLiteral("^multipart/form-data; boundary=(----NimbrelBoundary\\d+)$"));
            const QRegularExpressionMatch match = type.match(QString::fromLatin1(request.header("Content-Type")));
            QVERIFY2(match.hasMatch(), request.header("Content-Type").constData());
            const QByteArray boundary = match.captured(1).toLatin1();
            boundaries << match.captured(1);
            // The body has one part, named after payload_key with filename data.bin, holding the
            // raw bytes. It is closed by the boundary with a trailing "--".
            QCOMPARE(request.body, "--" + boundary + "\r\n"
                                       + "Content-Disposition: form-data; name=\"frame\"; filename=\"data.bin\"\r\n"
                                       + "Content-Type: application/octet-stream\r\n\r\n" + AA01 + "\r\n--" + boundary
                                       + "--\r\n");
        }
        // The two requests must carry different boundaries.
        QVERIFY(boundaries.at(0) != boundaries.at(1));
    }

    void replies_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QByteArray>("delivered");
        QTest::addColumn<QString>("error"); // prefix of the one error text, or empty for none

        // The delivered bytes must equal this frame whether it is sent whole or trickled in
        // pieces.
        const QByteArray frame = QByteArray::fromHex("aa08d0000000000000000000f72f0912aa82");
        HttpResponse trickled = HttpResponse::trickle(frame, 5, 20);
        QTest::newRow("raw frame") << HttpResponse::ok(frame) << frame << QString();
        QTest::newRow("frame in pieces") << trickled << frame << QString();
        // For field replies the transport decodes the "data" value, whether it sits in JSON or
        // among other form fields.
        QTest::newRow("json field") << HttpResponse::ok("{\"data\":\"qgE=\"}", "application/json") << AA01 << QString();
        QTest::newRow("form field") << HttpResponse::ok("x=1&data=qgE", "application/x-www-form-urlencoded") << AA01
                                    << QString();
        // A field body is decoded once, whole, however it is cut on the wire.
        const auto pieces = [](const QByteArray& body, const QByteArray& content_type) {
            HttpResponse response = HttpResponse::ok(body, content_type);
            response.pieceSize = 4;
            response.pieceIntervalMs = 15;
            return response;
        };
        // Unpadded Base64 split across pieces decodes just as the padded form does.
        QTest::newRow("json field in pieces") << pieces("{\"data\":\"qgE\"}", "application/json") << AA01 << QString();
        QTest::newRow("form field in pieces") << pieces("data=qgE", "application/x-www-form-urlencoded") << AA01
                                              << QString();
        // A charset parameter on the content type does not stop the JSON from being found.
        QTest::newRow("long json field in pieces")
            << pieces("{\"data\":\"" + frame.toBase64() + "\"}", "application/json; charset=utf-8") << frame << QString();
        // As on the raw-HTTP wire: a JSON object is examined whatever the content type says.
        QTest::newRow("json field as octet-stream") << HttpResponse::ok("{\"data\":\"qgE=\"}") << AA01 << QString();
        QTest::newRow("json field as octet-stream in pieces") << pieces("{\"data\":\"qgE\"}", "application/octet-stream")
                                                              << AA01 << QString();
        // Status codes: a body is delivered even with 500, an empty 404 stays silent, and an empty
        // 503 raises one error.
        QTest::newRow("500 with a body delivers it") << HttpResponse::withStatus(500, "boom") << QByteArray("boom")
                                                     << QString();
        QTest::newRow("empty 200") << HttpResponse::ok(QByteArray()) << QByteArray() << QString();
        QTest::newRow("empty 404 is no error") << HttpResponse::withStatus(404) << QByteArray() << QString();
        QTest::newRow("empty 503 fails") << HttpResponse::withStatus(503) << QByteArray()
                                         << QStringLiteral("Request failed: ");
    }

    void replies()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QByteArray, delivered);
        QFETCH(QString, error);

        Fixture f;
        QVERIFY(f.open());
        f.server.setDefaultResponse(response);
        // Only the failing row expects the warning, which ends with the 503 status.
        if (!error.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): error ->.*httpStatus=503$")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.server.requestCount(), 1);
        // When nothing should be delivered, the test either waits a fixed 150 ms so that a stray
        // data signal would show, or waits for the one error.
        if (delivered.isEmpty()) {
            if (error.isEmpty())
                QTest::qWait(150);
            else
                QTRY_COMPARE(f.errors.count(), 1);
            QCOMPARE(f.data.count(), 0);
        } else {
            QTRY_COMPARE(f.data.count(), 1);
            QCOMPARE(f.transport->readAll(), delivered);
        }
        if (error.isEmpty())
            QVERIFY2(f.errors.isEmpty(), qPrintable(f.errorTexts().join('|')));
        else
            QVERIFY2(f.errorTexts().at(0).startsWith(error), qPrintable(f.errorTexts().at(0)));
        // No retry or follow-up request is made, and the transport stays open even after an error.
        QCOMPARE(f.server.requestCount(), 1);
        QVERIFY(f.transport->isOpen());
    }

    void followUpGet()
    {
        Fixture f;
        // receive_query is appended to the follow-up path.
        QVERIFY(f.open({{QStringLiteral("follow_up_get"), true}, {QStringLiteral("receive_query"), QStringLiteral("dev=7")}}));
        // The empty reply to the frame request triggers the follow-up GET, and that GET's body is
        // what gets delivered.
        f.server.setResponse("/", HttpResponse::ok(QByteArray()));
        f.server.setResponse("/api/receive", HttpResponse::ok(QByteArray("\xAA\x05", 2)));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("\xAA\x05", 2));
        const QList<HttpRequestRecord> requests = f.server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).method, QByteArray("GET"));
        // The follow-up goes to /api/receive with the query attached, and it carries the same
        // User-Agent as frame requests.
        QCOMPARE(requests.at(1).target, QByteArray("/api/receive?dev=7"));
        QCOMPARE(requests.at(1).header("User-Agent"), QByteArray("Go-http-client/1.1"));
        QVERIFY(f.errors.isEmpty());
    }

    // Empty answers to the follow-up GET are fetched again after a pause, but not past the time-out.
    void followUpLoopIsBounded()
    {
        Fixture f;
        QVERIFY(f.open({{QStringLiteral("follow_up_get"), true}, {QStringLiteral("timeout"), 400}}));
        f.server.setDefaultResponse(HttpResponse::ok(QByteArray()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("follow-up GET: no data within the time-out, giving up$")));
        QCOMPARE(f.transport->write(AA01), qint64(2));
        // Three requests means the frame request plus two follow-ups, so the loop is running.
        QTRY_VERIFY(f.server.requestCount() >= 3);
        QTest::qWait(600);
        const int count = f.server.requestCount();
        // One frame request, then follow-ups spaced by the pause within 400 ms.
        QVERIFY2(count <= 2 + 400 / TCPTransport::FOLLOW_UP_PAUSE_MS, qPrintable(QString::number(count)));
        QTest::qWait(200);
        // No request is made after the loop has given up.
        QCOMPARE(f.server.requestCount(), count);
        for (int i = 1; i < count; ++i)
            QCOMPARE(f.server.requests().at(i).target, QByteArray("/api/receive"));
        // Giving up only logs: there is no error signal and no data.
        QVERIFY(f.errors.isEmpty());
        QCOMPARE(f.data.count(), 0);
    }

    // A write or a close ends a follow-up loop.
    void followUpLoopEndsWithClose()
    {
        Fixture f;
        QVERIFY(f.open({{QStringLiteral("follow_up_get"), true}, {QStringLiteral("timeout"), 5000}}));
        f.server.setDefaultResponse(HttpResponse::ok(QByteArray()));
        f.transport->write(AA01);
        QTRY_VERIFY(f.server.requestCount() >= 3);
        f.transport->close();
        const int count = f.server.requestCount();
        QTest::qWait(200);
        // After close, at most one request that was already in flight may still reach the server.
        QVERIFY(f.server.requestCount() <= count + 1);
        const int settled = f.server.requestCount();
        QTest::qWait(150);
        // After that the count stays put.
        QCOMPARE(f.server.requestCount(), settled);
    }

    void followUpOffOnlyLogs()
    {
        Fixture f;
        QVERIFY(f.open());
        f.server.setDefaultResponse(HttpResponse::ok(QByteArray()));
        // Without follow_up_get, an empty 200 reply is only logged at info level.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): empty body, httpStatus=200$")));
        f.transport->write(AA01);
        QTRY_COMPARE(f.server.requestCount(), 1);
        QTest::qWait(200);
        // No further request follows the empty reply.
        QCOMPARE(f.server.requestCount(), 1);
    }

    // A newer write aborts the older request: with nothing received that is a failed request,
    // otherwise what had arrived is delivered.
    void newerWriteSupersedes_data()
    {
        QTest::addColumn<qint64>("sentBeforeStall");
        QTest::newRow("nothing arrived") << qint64(0);
        QTest::newRow("part arrived") << qint64(3);
    }

    void newerWriteSupersedes()
    {
        QFETCH(qint64, sentBeforeStall);
        Fixture f;
        QVERIFY(f.open());
        // The first request's reply sends sentBeforeStall bytes of "abcdef" and then stalls; the
        // second request gets "second".
        f.server.enqueueResponse(HttpResponse::stalled("abcdef", sentBeforeStall));
        f.server.enqueueResponse(HttpResponse::ok("second"));
        f.transport->write(AA01);
        QTRY_COMPARE(f.server.requestCount(), 1);
        // In the "nothing arrived" row the warning is expected before the write that triggers it.
        if (sentBeforeStall > 0)
            QTest::qWait(100); // the first bytes reach the transport
        else
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): error ->")));
        // The abort happens inside write(), so the error or the partial data has already been
        // signalled when write() returns, and it is checked without waiting.
        f.transport->write(QByteArray("\xAA\x02", 2));
        if (sentBeforeStall == 0) {
            QCOMPARE(f.errors.count(), 1);
            QVERIFY(f.errorTexts().at(0).startsWith(QStringLiteral("Request failed: ")));
            QCOMPARE(f.data.count(), 0);
        } else {
            QCOMPARE(f.errors.count(), 0);
            QCOMPARE(f.data.count(), 1);
            QCOMPARE(f.transport->readAll(), QByteArray("abc"));
        }
        // The second request's reply then arrives as a delivery of its own.
        QTRY_COMPARE(f.data.count(), sentBeforeStall == 0 ? 1 : 2);
        QCOMPARE(f.transport->readAll(), QByteArray("second"));
    }

    void watchdogAbortsSilentReply()
    {
        Fixture f;
        // A 200 ms time-out bounds the wait for a reply that never sends its body.
        QVERIFY(f.open({{QStringLiteral("timeout"), 200}}));
        f.server.setDefaultResponse(HttpResponse::stalled("abcdef", 0));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): error ->.*httpStatus=200$")));
        QElapsedTimer clock;
        clock.start();
        f.transport->write(AA01);
        QTRY_COMPARE(f.errors.count(), 1);
        // Checking 180 rather than 200 leaves slack for timer granularity.
        QVERIFY(clock.elapsed() >= 180);
        QVERIFY(f.errorTexts().at(0).startsWith(QStringLiteral("Request failed: ")));
        // The watchdog fails the request but keeps the transport open.
        QVERIFY(f.transport->isOpen());
    }

    void closeDuringRequest()
    {
        Fixture f;
        QVERIFY(f.open());
        // Two bytes arrive and then the reply stalls; the 100 ms wait lets them reach the
        // transport.
        f.server.setDefaultResponse(HttpResponse::stalled("abcdef", 2));
        f.transport->write(AA01);
        QTRY_COMPARE(f.server.requestCount(), 1);
        QTest::qWait(100);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): error ->")));
        f.transport->close();
        // The buffer is emptied first, so the aborted reply has nothing to deliver.
        QCOMPARE(f.data.count(), 0);
        // close() aborts the request and the single error is signalled before close() returns.
        QCOMPARE(f.errors.count(), 1);
        QVERIFY(f.errorTexts().at(0).startsWith(QStringLiteral("Request failed: ")));
        QCOMPARE(f.transport->state(), ETransportState::DISCONNECTED);
        // After close, writes are refused with -1.
        QCOMPARE(f.transport->write(AA01), qint64(-1));
    }

    void keepAlive()
    {
        Fixture f;
        // Pings run every 50 ms. The endpoint is set to show that the pings do not use it.
        QVERIFY(f.open({{QStringLiteral("keep_alive_interval"), 50}, {QStringLiteral("endpoint"), QStringLiteral("/tx")}}));
        // The server answers 404 to "/ping": alive.
        QTRY_VERIFY(f.server.requestCount() >= 2);
        // Before any write, every request is a GET of /ping.
        for (const HttpRequestRecord& request : f.server.requests()) {
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.target, QByteArray("/ping"));
        }
        QVERIFY(f.errors.isEmpty());

        // A ping answered while a frame request runs does not disturb it.
        f.server.setResponse("/tx", HttpResponse::trickle("framebytes", 2, 40));
        f.transport->write(AA01);
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("framebytes"));

        // With the server stopped, a ping fails with status 0. This raises "Keep-alive failed" but
        // leaves the transport open.
        f.server.stop();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << keep-alive failed, httpStatus=0: ")));
        QTRY_VERIFY(f.errorTexts().contains(QStringLiteral("Keep-alive failed")));
        QVERIFY(f.transport->isOpen());
        f.transport->close();
    }

    // Device traffic follows a redirect to the same origin only.
    void redirects()
    {
        Fixture f;
        QVERIFY(f.open());
        // A 307 to a relative path stays on the same origin and is followed, giving two requests
        // and one delivery of the moved body.
        f.server.setResponse("/", HttpResponse::redirect(307, "/moved"));
        f.server.setResponse("/moved", HttpResponse::ok("here"));
        f.transport->write(AA01);
        QTRY_COMPARE(f.data.count(), 1);
        QCOMPARE(f.transport->readAll(), QByteArray("here"));
        QCOMPARE(f.server.requestCount(), 2);

        // "localhost" is another host than "127.0.0.1" for the origin test.
        f.server.setResponse("/", HttpResponse::redirect(307, QStringLiteral("http://localhost:%1/moved").arg(f.server.port()).toLatin1()));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): network error ->")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\\[TCP\\] << write\\(\\): error ->")));
        f.transport->write(AA01);
        // The cross-origin redirect is not followed. It raises a network error and then a failed
        // request, in that order.
        QTRY_COMPARE(f.errors.count(), 2);
        // The pause gives any late request or delivery time to show. A count of 3 means only the
        // redirecting request was made.
        QTest::qWait(100);
        QCOMPARE(f.server.requestCount(), 3);
        // Only the earlier delivery of "here" has been counted.
        QCOMPARE(f.data.count(), 1);
        QVERIFY2(f.errorTexts().at(0).startsWith(QStringLiteral("Network error: ")), qPrintable(f.errorTexts().join('|')));
        QVERIFY2(f.errorTexts().at(1).startsWith(QStringLiteral("Request failed: ")), qPrintable(f.errorTexts().join('|')));
    }
};

TOLVEX_TEST_MAIN(TestTcpManagerHttp)
#include "tst_tcpmanagerhttp.moc"
