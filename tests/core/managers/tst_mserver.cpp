// The server client against a fake maker's server on loopback: request forms, reply reading, retries
// under the watchdog, requests in flight side by side, the queue's server commands (handed out and
// finished by the real device manager), the host setting.

#include "core/common/enumprinter.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/mserver.h"
#include "core/managers/tserverendpoints.h"
#include "tests/support/catalogue.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/messagecapture.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <memory>

using TolvexTest::FakeMakerServer;
using TolvexTest::HttpResponse;
using ZData::EServerCommands;
using ZData::MServer;
using ZData::TServerEndpoints;
using ZData::TServerReply;

// Both types are used through addColumn and QFETCH in the data-driven tests, which need them
// registered as metatypes.
Q_DECLARE_METATYPE(ZData::EServerCommands)
Q_DECLARE_METATYPE(TolvexTest::HttpResponse)

namespace {

// Reply watchdog handed to setReplyTimeoutInterval; the silent-server case depends on it aborting
// each stalled try.
constexpr int kWatchdogMs = 400;
// Pause between tries given to setRetryDelay; tests wait twice this long, 500 ms, to rule out a
// late report, and allow 20 ms slack on measured gaps, so tries must arrive at least 230 ms apart.
constexpr int kRetryDelayMs = 250;

// QTest::ignoreMessage makes the matching warning expected: the test fails if it never appears,
// and it does not fail the test when it does.
void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

// The warnings of one failed try that is retried (attempt = number of the next try).
void expectRetry(const QString& error_pattern, int attempt)
{
    // Each retried try logs two lines: the error text, whose tail must match error_pattern (an
    // empty pattern matches anything), then the retry notice naming the next try out of three.
    expectWarning(QStringLiteral("^MServer >> error text: .*") + error_pattern);
    expectWarning(QStringLiteral("^MServer >> retrying request, attempt %1 of 3 after ").arg(attempt));
}

// Joins name=value pairs with '&' and no percent-encoding, enough for the plain values compared
// here; for example {{"a","1"},{"b","2"}} gives a=1&b=2.
QString formBody(const QList<QPair<QString, QString>>& fields)
{
    QStringList parts;
    for (const auto& field : fields)
        parts << field.first + QLatin1Char('=') + field.second;
    return parts.join(QLatin1Char('&'));
}

// Every signalGotReply as a listener behind the device manager sees it.
class ReplyRecorder : public QObject
{
public:
    // One report as seen at emission: result is getLastCommand, request the command that was asked
    // for, served_element whether a queue element came with it.
    struct Reply
    {
        EServerCommands result;
        EServerCommands request;
        QString message;
        QByteArray update_data;
        bool served_element;
    };

    ReplyRecorder()
    {
        // The getters are read inside the slot, so each entry keeps the values as they stood for
        // that emission; the three-request test relies on this to tell replies apart.
        connect(&MServer::instance(), &MServer::signalGotReply, this, [this]() {
            const MServer& server = MServer::instance();
            _replies << Reply{server.getLastCommand(), server.getLastRequestCommand(), server.getLastMessage(),
                              server.getUpdateData(), server.getLastServedElement() != nullptr};
        });
    }

    const QList<Reply>& replies() const { return _replies; }

private:
    QList<Reply> _replies;
};

} // namespace

// Every test starts from a fresh fake server on loopback reached over plain HTTP, a new recorder
// and device info 1-2-3 with type 100 and firmware 1.2.3. Cleanup waits until nothing is in flight
// or waiting to retry, then clears the queue and restores the body limit.
class TestMServer : public QObject
{
    Q_OBJECT

private:
    // The English catalogue stays loaded for the whole run, so message checks such as 'lost
    // internet connection' match.
    std::unique_ptr<TolvexTest::ScopedCatalogue> _english;
    std::unique_ptr<FakeMakerServer> _maker;
    std::unique_ptr<TolvexTest::ScopedServerHost> _host;
    std::unique_ptr<ReplyRecorder> _recorder;
    MServer& server() { return MServer::instance(); }
    ZData::MDevice& manager() { return ZData::MDevice::instance(); }

    // Points the server at host through a scoped host setting and re-runs init; when no server
    // will be configured, the 'no server is configured' warning that init logs is expected first.
    void initServer(const QString& host, bool force_http, bool configured = true)
    {
        // The previous scope is dropped before the new one is built, so two scopes never exist at
        // once.
        _host.reset();
        _host.reset(new TolvexTest::ScopedServerHost(host));
        MServer::setForceHttp(force_http);
        if (host.isEmpty() || !configured)
            expectWarning(QStringLiteral("^MServer >> no server is configured"));
        QVERIFY(server().init());
    }

private Q_SLOTS:
    void initTestCase()
    {
        _english.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_english->isLoaded());
        // The queue is brought up before the device manager that works on it.
        QVERIFY(ZData::DM::CommandQueue::instance().init());
        // The real device manager (no link open): it hands the server elements to the client and
        // finishes them on the client's results.
        QVERIFY(manager().init());
        // Set once for all tests; the retry timings and warnings expected below are built from
        // these two constants.
        server().setReplyTimeoutInterval(kWatchdogMs);
        server().setRetryDelay(kRetryDelayMs);
    }

    void init()
    {
        _maker.reset(new FakeMakerServer);
        QVERIFY(_maker->start());
        // force_http is on because the fake server speaks plain HTTP; httpsWithoutForceHttp shows
        // what happens otherwise.
        initServer(_maker->host(), true);
        _recorder.reset(new ReplyRecorder);
        // Device info the request forms are built from: id 1-2-3 becomes device_number and
        // fulltype 100 becomes device_type, as the expected bodies show.
        ZData::TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setFulltype(100);
        info.setFirmware(ZCommon::TVersion(1, 2, 3));
        manager().setDeviceInfo(info);
        // Fulltype 100 with no further bits reads as MAINAPP with type 100;
        // refusedQueuedCommandsFinishAtOnce adds 0x1000 to get BOOTLOADER instead.
        QCOMPARE(manager().deviceInfo().state(), ZData::EDeviceStates::MAINAPP);
        QCOMPARE(manager().deviceInfo().type(), quint16(100));
    }

    void cleanup()
    {
        // Nothing may be left on the wire or waiting for a retry.
        QTRY_COMPARE(server().requestsInFlight(), 0);
        // Drops elements a test left queued, such as the scan-data command that nobody consumes.
        ZData::DM::CommandQueue::instance().clear();
        // oversizedBody lowers the cap to 1000; putting MAX_REPLY_BODY back keeps later tests
        // unaffected.
        server().setReplyBodyLimit(MServer::MAX_REPLY_BODY);
        // Recorder and fake server are destroyed here and rebuilt in init, so each test sees only
        // its own replies and requests.
        _recorder.reset();
        _maker.reset();
    }

    void cleanupTestCase()
    {
        // Drops the last host scope and turns force_http back off after the final test.
        _host.reset();
        MServer::setForceHttp(false);
    }

    // ---------------------------------------------------------------------------------------------
    // Host setting and endpoints

    void endpoints_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("force_http");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("bug_report");

        // Each row gives a host, the force_http flag and the two expected endpoints, which share
        // the /android/ path and differ only in the script name.
        QTest::newRow("https by default") << "updates.example.com" << false
                                          << "https://updates.example.com/android/update.php"
                                          << "https://updates.example.com/android/bugreport.php";
        QTest::newRow("force_http") << "127.0.0.1:8080" << true << "http://127.0.0.1:8080/android/update.php"
                                    << "http://127.0.0.1:8080/android/bugreport.php";
        // A host name starting with https does not steer the scheme; force_http still gives http.
        QTest::newRow("scheme only, never the host") << "https.example.com" << true
                                                     << "http://https.example.com/android/update.php"
                                                     << "http://https.example.com/android/bugreport.php";
        // A bracketed IPv6 address with a port is accepted and kept in brackets in the URL.
        QTest::newRow("ipv6 with port") << "[::1]:9000" << false << "https://[::1]:9000/android/update.php"
                                        << "https://[::1]:9000/android/bugreport.php";
        // Refused: anything but host or host:port.
        for (const char* bad : {"host/path", "user@host", "https://host", "host:0", "host:65536", "host:",
                                "a b", "host?x=1", "-host", "host..com", "[::1", "[nothost]", "host:80:80"})
            QTest::newRow(bad) << QString::fromLatin1(bad) << false << QString() << QString();
    }

    void endpoints()
    {
        QFETCH(QString, host);
        QFETCH(bool, force_http);
        QFETCH(QString, update);
        QFETCH(QString, bug_report);

        // Refused rows expect empty endpoints: a path, user part, scheme, port 0 or 65536, empty
        // port, blank, query, leading dash, empty label, unclosed or non-address brackets, or a
        // second port; validity and isConfigured must be false exactly for those.
        QCOMPARE(TServerEndpoints::isValidHost(host), !update.isEmpty());
        const TServerEndpoints endpoints(host, force_http);
        QCOMPARE(endpoints.isConfigured(), !update.isEmpty());
        QCOMPARE(endpoints.updateUrl().toString(), update);
        QCOMPARE(endpoints.bugReportUrl().toString(), bug_report);

        // The same through the environment and init().
        if (update.isEmpty()) {
            // init reads the refused host from the environment, logs the refusal and then behaves
            // as with no server at all.
            expectWarning(QStringLiteral("^TServerEndpoints >> refused server host from TOLVEXVL_SERVER_HOST"));
            initServer(host, force_http, false); // falls back to the (empty) build setting: no server
        } else {
            initServer(host, force_http);
        }
        // URLs after init must equal the ones the endpoints object built directly from the same
        // host and flag.
        QCOMPARE(server().updateUrl().toString(), update);
        QCOMPARE(MServer::getBugReportUrl(), bug_report);
    }

    void updateUrlUsesHttpsUnlessForced()
    {
        // Same fake host both times; only the flag differs, so the port stays and only the scheme
        // changes.
        initServer(_maker->host(), false);
        QCOMPARE(server().updateUrl().toString(),
                 QStringLiteral("https://127.0.0.1:%1/android/update.php").arg(_maker->http().port()));
        initServer(_maker->host(), true);
        QCOMPARE(server().updateUrl().toString(),
                 QStringLiteral("http://127.0.0.1:%1/android/update.php").arg(_maker->http().port()));
    }

    // Without force_http the client speaks TLS, also to a loopback host, and never falls back.
    void httpsWithoutForceHttp()
    {
        // The fake server speaks plain HTTP, so each TLS try fails: two retries are logged, then
        // the final error lines.
        initServer(_maker->host(), false);
        for (int attempt : {2, 3})
            expectRetry(QString(), attempt);
        expectWarning(QStringLiteral("^MServer >> error text: "));
        expectWarning(QStringLiteral("^MServer >> server has encountered an error: "));
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        server().requestActualVersion();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        // Either result is accepted for the failed TLS tries.
        QVERIFY(server().getLastCommand() == EServerCommands::E_LOST_CONNECTION
                || server().getLastCommand() == EServerCommands::E_REQUEST_TIMEOUT);
        // No try reached the fake server as an update request, so nothing fell back to plain HTTP.
        QCOMPARE(_maker->updateRequestCount(), 0);
    }

    void attachRequiresTheDispatchSignal()
    {
        QObject not_a_device_manager;
        expectWarning(QStringLiteral("^MServer >> device manager has no signalExternalPrepareProcessData$"));
        // A plain QObject lacks signalExternalPrepareProcessData, so attaching is refused and the
        // server has no device info.
        QVERIFY(!server().attachDeviceManager(&not_a_device_manager, MServer::DeviceInfoSource()));
        QVERIFY(server().deviceInfo().id().isEmpty());
        // The device manager's own wiring attaches it again.
        QVERIFY(manager().init());
        // The id set on the manager afterwards shows through server().deviceInfo(), so the server
        // reads the attached manager's info rather than holding its own.
        manager().deviceInfo().setId(QStringLiteral("7-8-9"));
        QCOMPARE(server().deviceInfo().id(), QStringLiteral("7-8-9"));
    }

    // Without a host every request fails at once as lost connection, with one log line.
    void noServerConfigured()
    {
        // An empty host leaves both URLs empty.
        initServer(QString(), true);
        QVERIFY(server().updateUrl().isEmpty());
        QVERIFY(MServer::getBugReportUrl().isEmpty());

        QSignalSpy sent(&server(), &MServer::signalSentRequest);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        TolvexTest::MessageCapture log;
        expectWarning(QStringLiteral("^MServer >> no server is configured \\(TOLVEXVL_SERVER_HOST\\), request not "
                                     "sent: EServerCommands::GET_ACTUAL_VERSION$"));
        // The request arrives through the queue, as the device manager would pass it, so finishing
        // the queue element is checked too.
        ZData::DM::CommandQueue::instance().pushServerCommand(
            static_cast<quint16>(ZData::EDeviceCommands::S_GET_ACTUAL_VERSION), false);
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(server().getLastCommand(), EServerCommands::E_LOST_CONNECTION);
        // signalSentRequest never fires and the fake server counts no request: the failure happens
        // before anything goes out.
        QCOMPARE(sent.count(), 0);
        // Exactly one warning is logged for the refused request, the one expected above.
        QCOMPARE(log.texts(QtWarningMsg).size(), 1);
        // The queued element was finished all the same.
        QTRY_VERIFY(ZData::DM::CommandQueue::instance().isEmpty());
        QCOMPARE(_maker->http().requestCount(), 0);
    }

    // ---------------------------------------------------------------------------------------------
    // Requests and replies on the wire

    void requestForms_data()
    {
        // operation picks the call in requestForms: 0 asks for the version, 1 for the update
        // image, 2 reports the device's version.
        QTest::addColumn<int>("operation");
        QTest::addColumn<HttpResponse>("answer");
        QTest::addColumn<QString>("body");
        QTest::addColumn<EServerCommands>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("image");

        // Version replies give the text after the marker as the message, whether the marker is
        // written #OK or #ok.
        QTest::newRow("actual version") << 0 << FakeMakerServer::ok("2.5.3") << "device_number=1-2-3"
                                        << EServerCommands::GET_ACTUAL_VERSION << "2.5.3" << QByteArray();
        QTest::newRow("actual version, lower-case marker")
            << 0 << FakeMakerServer::okRaw("#ok: 2.5.3") << "device_number=1-2-3"
            << EServerCommands::GET_ACTUAL_VERSION << "2.5.3" << QByteArray();
        // An image reply leaves the message empty and puts the decoded bytes into update data;
        // this row expects ABCD.
        QTest::newRow("update") << 1 << FakeMakerServer::ok("00QUJDRA==")
                                << "device_number=1-2-3&device_type=100&program_type=1&memory_area=0"
                                << EServerCommands::GET_UPDATE << "" << QByteArray("ABCD");
        // A reply with too little text for an image becomes E_BIN_NOT_FOUND rather than an empty
        // success.
        QTest::newRow("update, no image") << 1 << FakeMakerServer::ok("0")
                                          << "device_number=1-2-3&device_type=100&program_type=1&memory_area=0"
                                          << EServerCommands::E_BIN_NOT_FOUND << "" << QByteArray();
        QTest::newRow("version report") << 2 << FakeMakerServer::okRaw("#OK:")
                                        << "device_number=1-2-3&device_soft_version=1.2.3"
                                        << EServerCommands::SEND_ACTUAL_VERSION << "" << QByteArray();
        // Server error 5 maps to E_UPDATE_NOT_AVAILABLE; a non-numeric code and 10 both fall back
        // to E_UNKNOWN.
        QTest::newRow("error 5") << 1 << FakeMakerServer::error("5")
                                 << "device_number=1-2-3&device_type=100&program_type=1&memory_area=0"
                                 << EServerCommands::E_UPDATE_NOT_AVAILABLE << "" << QByteArray();
        QTest::newRow("error x") << 0 << FakeMakerServer::error("x") << "device_number=1-2-3"
                                 << EServerCommands::E_UNKNOWN << "" << QByteArray();
        QTest::newRow("error 10") << 0 << FakeMakerServer::error("10") << "device_number=1-2-3"
                                  << EServerCommands::E_UNKNOWN << "" << QByteArray();
    }

    void requestForms()
    {
        QFETCH(int, operation);
        QFETCH(HttpResponse, answer);
        QFETCH(QString, body);
        QFETCH(EServerCommands, result);
        QFETCH(QString, message);
        QFETCH(QByteArray, image);

        _maker->setUpdateAnswer(answer);
        QSignalSpy sent(&server(), &MServer::signalSentRequest);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        // Warnings follow the result: a missing image logs the requestUpdate failure plus its
        // error text, other errors only the error text, successes nothing.
        if (result == EServerCommands::E_BIN_NOT_FOUND) {
            expectWarning(QStringLiteral("^MServer << requestUpdate: failed to get update files"));
            expectWarning(QStringLiteral("^MServer >> error text: EServerCommands::E_BIN_NOT_FOUND$"));
        } else if (result == EServerCommands::E_UPDATE_NOT_AVAILABLE || result == EServerCommands::E_UNKNOWN) {
            expectWarning(QStringLiteral("^MServer >> error text: ") + EnumPrinter::toString(result) + "$");
        }

        if (operation == 0)
            server().requestActualVersion();
        else if (operation == 1)
            server().requestUpdate();
        else
            server().sendActualVersion(ZCommon::TVersion(1, 2, 3));
        // signalSentRequest has fired before the call returns, while the reply arrives later
        // through the event loop.
        QCOMPARE(sent.count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);

        // Each form is checked on the wire: a single POST to the update path, form-encoded, with
        // the expected body.
        QCOMPARE(_maker->updateRequestCount(), 1);
        const TolvexTest::HttpRequestRecord request = _maker->updateRequests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, FakeMakerServer::UPDATE_PATH);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(QString::fromUtf8(request.body), body);

        QCOMPARE(server().getLastCommand(), result);
        QCOMPARE(server().getLastMessage(), message);
        QCOMPARE(server().getUpdateData(), image);
        // The device id is stored alongside the image only when an image arrived; otherwise it
        // stays empty.
        QCOMPARE(server().getUpdateDeviceId(), image.isEmpty() ? QString() : QStringLiteral("1-2-3"));
        QCOMPARE(_recorder->replies().size(), 1);
        QCOMPARE(_recorder->replies().first().result, result);
        // Direct calls carry no queue element, unlike requests handed out by the device manager.
        QVERIFY(!_recorder->replies().first().served_element);
    }

    // The update-not-available answer disables the update before the reply is reported.
    void errorFiveDisablesUpdateFirst()
    {
        _maker->setUpdateAnswer(FakeMakerServer::error("5"));
        QStringList order;
        connect(&server(), &MServer::signalDisabledUpdate, this, [&order]() { order << "disabled"; });
        connect(&server(), &MServer::signalGotReply, this, [&order]() { order << "reply"; });
        expectWarning(QStringLiteral("^MServer >> error text: EServerCommands::E_UPDATE_NOT_AVAILABLE$"));
        server().requestUpdate();
        // QTRY_COMPARE waits until both entries are there and checks their order, disable before
        // reply.
        QTRY_COMPARE(order, QStringList({"disabled", "reply"}));
        // Both lambdas capture the local list by reference; disconnecting them here keeps a later
        // emission from touching it after return.
        disconnect(&server(), nullptr, this, nullptr);
        QCOMPARE(server().getLastCommand(), EServerCommands::E_UPDATE_NOT_AVAILABLE);
    }

    // ---------------------------------------------------------------------------------------------
    // Failed tries

    void retriesThenSuccess_data()
    {
        QTest::addColumn<HttpResponse>("failure");
        QTest::addColumn<QString>("error_pattern");
        QTest::newRow("500") << HttpResponse::withStatus(500, "boom") << "Internal Server Error";
        // The redirect target is never requested; the 302 itself is the failure and is logged by
        // status instead of by error text.
        QTest::newRow("redirect is not followed") << HttpResponse::redirect(302, "http://127.0.0.1:1/x") << "";
    }

    void retriesThenSuccess()
    {
        QFETCH(HttpResponse, failure);
        QFETCH(QString, error_pattern);

        // Two failures are queued ahead of the standing answer, so tries one and two fail and the
        // third, the last allowed, succeeds.
        _maker->enqueueAnswer(failure);
        _maker->enqueueAnswer(failure);
        _maker->setUpdateAnswer(FakeMakerServer::ok("2.5.3"));
        QSignalSpy sent(&server(), &MServer::signalSentRequest);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        if (error_pattern.isEmpty()) {
            for (int attempt : {2, 3}) {
                expectWarning(QStringLiteral("^MServer >> server answered with HTTP status 302$"));
                expectWarning(QStringLiteral("^MServer >> retrying request, attempt %1 of 3 after ").arg(attempt));
            }
        } else {
            expectRetry(error_pattern, 2);
            expectRetry(error_pattern, 3);
        }

        server().requestActualVersion();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        // Waiting two retry delays gives a stray retry time to produce a second report.
        QTest::qWait(kRetryDelayMs * 2); // no late extra report
        QCOMPARE(replies.count(), 1);
        QCOMPARE(sent.count(), 3);
        QCOMPARE(server().getLastCommand(), EServerCommands::GET_ACTUAL_VERSION);
        QCOMPARE(server().getLastMessage(), QStringLiteral("2.5.3"));

        const QList<TolvexTest::HttpRequestRecord> requests = _maker->updateRequests();
        QCOMPARE(requests.size(), 3);
        // Every retry re-sends the first try's body and arrives at least kRetryDelayMs minus 20
        // ms, that is 230 ms, after the one before.
        for (int i = 1; i < requests.size(); ++i) {
            QCOMPARE(requests.at(i).body, requests.first().body);
            QVERIFY2(requests.at(i).arrivalMs - requests.at(i - 1).arrivalMs >= kRetryDelayMs - 20,
                     qPrintable(QStringLiteral("tries %1 ms apart").arg(requests.at(i).arrivalMs
                                                                        - requests.at(i - 1).arrivalMs)));
        }
    }

    void finalFailure_data()
    {
        QTest::addColumn<bool>("closed_port");
        QTest::addColumn<EServerCommands>("result");
        QTest::addColumn<QString>("text");
        // A refused connection ends as E_LOST_CONNECTION, a server that never answers as
        // E_REQUEST_TIMEOUT; text is each result's printed name.
        QTest::newRow("closed port") << true << EServerCommands::E_LOST_CONNECTION << "lost internet connection";
        QTest::newRow("silent server") << false << EServerCommands::E_REQUEST_TIMEOUT << "reply timeout";
    }

    void finalFailure()
    {
        QFETCH(bool, closed_port);
        QFETCH(EServerCommands, result);
        QFETCH(QString, text);

        // Destroying the fake server and re-initialising on its host leaves nothing listening, so
        // each try is refused.
        if (closed_port) {
            const QString host = _maker->host();
            _maker.reset();
            initServer(host, true);
        } else {
            // A stalled answer never completes, so the watchdog aborts each try and it is reported
            // as Operation canceled.
            _maker->setUpdateAnswer(HttpResponse::stalled("#OK: 2.5.3", 0));
        }
        const QString error_pattern = closed_port ? QStringLiteral("Connection refused")
                                                  : QStringLiteral("Operation canceled");
        expectRetry(error_pattern, 2);
        expectRetry(error_pattern, 3);
        // After the third failure the error text is logged once more, followed by the user-facing
        // message that names the result.
        expectWarning(QStringLiteral("^MServer >> error text: .*") + error_pattern);
        expectWarning(QStringLiteral("^MServer >> server has encountered an error: %1\\.\nPlease, try again later\\.$")
                          .arg(text));

        QSignalSpy sent(&server(), &MServer::signalSentRequest);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        server().requestActualVersion();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        QTest::qWait(kRetryDelayMs * 2);
        QCOMPARE(replies.count(), 1);
        QCOMPARE(sent.count(), 3);
        QCOMPARE(server().getLastCommand(), result);
        // The printed name of the result is the same text the user-facing message embeds.
        QCOMPARE(EnumPrinter::toString(server().getLastCommand()), text);
        QVERIFY(server().getLastMessage().isEmpty());
        // Only the stalled server is still there to count its three update requests.
        if (!closed_port)
            QCOMPARE(_maker->updateRequestCount(), 3);
    }

    // A body over the cap is dropped without retry; for an image request it is a missing image.
    void oversizedBody()
    {
        server().setReplyBodyLimit(1000);
        // The OK reply carries over 3000 bytes against a 1000-byte cap.
        _maker->setUpdateAnswer(FakeMakerServer::ok("00" + QByteArray(3000, 'A')));
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        expectWarning(QStringLiteral("^MServer >> reply body exceeds 1000 bytes, dropped$"));
        expectWarning(QStringLiteral("^MServer << requestUpdate: failed to get update files"));
        expectWarning(QStringLiteral("^MServer >> error text: EServerCommands::E_BIN_NOT_FOUND$"));
        server().requestUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        QTest::qWait(kRetryDelayMs * 2);
        QCOMPARE(server().getLastCommand(), EServerCommands::E_BIN_NOT_FOUND);
        QVERIFY(server().getUpdateData().isEmpty());
        // A dropped body is not retried: the fake server saw exactly one request.
        QCOMPARE(_maker->updateRequestCount(), 1);
    }

    // ---------------------------------------------------------------------------------------------
    // Requests side by side

    // The device start-up sends three requests at once; the image request fails once. Every
    // report belongs to its own request and the retry re-sends the image request's own form.
    void threeRequestsInFlight()
    {
        // The handler tells the forms apart by their fields: the version report carries
        // device_soft_version, the image request device_type, the version request neither.
        int update_tries = 0;
        _maker->http().setHandler([&update_tries](const TolvexTest::HttpRequestRecord& request) {
            const QByteArray body = request.body;
            if (body.contains("device_soft_version"))
                return FakeMakerServer::okRaw("#OK:");
            if (body.contains("device_type")) {
                // Only the first image try fails with 500, so the image request needs exactly one
                // retry.
                if (++update_tries == 1)
                    return HttpResponse::withStatus(500);
                HttpResponse r = FakeMakerServer::ok("00QUJDRA==");
                return r;
            }
            HttpResponse r = FakeMakerServer::ok("2.5.3");
            // Delaying the version reply's head by 50 ms lets the other replies overtake it, so
            // reports come back out of call order.
            r.headDelayMs = 50;
            return r;
        });
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        expectRetry(QStringLiteral("Internal Server Error"), 2);

        server().sendActualVersion(ZCommon::TVersion(1, 2, 3));
        server().requestUpdate();
        server().requestActualVersion();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 3, TolvexTest::HANG_MS);
        // The handler captures update_tries by reference and is removed before the function ends.
        _maker->http().setHandler(nullptr);

        // Keyed by the request each report names; three keys mean every request was reported once
        // under its own command.
        QMap<EServerCommands, ReplyRecorder::Reply> by_request;
        for (const auto& reply : _recorder->replies())
            by_request.insert(reply.request, reply);
        QCOMPARE(by_request.size(), 3);
        QCOMPARE(by_request[EServerCommands::SEND_ACTUAL_VERSION].result, EServerCommands::SEND_ACTUAL_VERSION);
        QCOMPARE(by_request[EServerCommands::GET_ACTUAL_VERSION].result, EServerCommands::GET_ACTUAL_VERSION);
        QCOMPARE(by_request[EServerCommands::GET_ACTUAL_VERSION].message, QStringLiteral("2.5.3"));
        QCOMPARE(by_request[EServerCommands::GET_UPDATE].result, EServerCommands::GET_UPDATE);
        QCOMPARE(by_request[EServerCommands::GET_UPDATE].update_data, QByteArray("ABCD"));

        const QList<TolvexTest::HttpRequestRecord> requests = _maker->updateRequests();
        // Four requests reached the server: three first tries plus the image retry, which must
        // carry the image request's own form.
        QCOMPARE(requests.size(), 4);
        QCOMPARE(QString::fromUtf8(requests.last().body),
                 formBody({{"device_number", "1-2-3"}, {"device_type", "100"}, {"program_type", "1"},
                           {"memory_area", "0"}}));
    }

    // An image request clears the cache first: a failed one never hands on an older image.
    void updateCacheNeverStale()
    {
        _maker->setUpdateAnswer(FakeMakerServer::ok("00QUJDRA=="));
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        server().requestUpdate();
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(server().getUpdateData(), QByteArray("ABCD"));
        QCOMPARE(server().getUpdateDeviceId(), QStringLiteral("1-2-3"));

        // The id changes before the failing request, so a leftover image would now be paired with
        // a different device.
        manager().deviceInfo().setId(QStringLiteral("4-5-6"));
        _maker->setUpdateAnswer(FakeMakerServer::error("6"));
        expectWarning(QStringLiteral("^MServer >> error text: EServerCommands::E_BIN_NOT_FOUND$"));
        server().requestUpdate();
        // The cache is already empty right after the call, before any reply has come in.
        QVERIFY(server().getUpdateData().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 2, TolvexTest::HANG_MS);
        QCOMPARE(server().getLastCommand(), EServerCommands::E_BIN_NOT_FOUND);
        QVERIFY(server().getUpdateData().isEmpty());
        QVERIFY(server().getUpdateDeviceId().isEmpty());
        // The report the listener saw carries no image either.
        QCOMPARE(_recorder->replies().last().update_data, QByteArray());
    }

    // ---------------------------------------------------------------------------------------------
    // Server commands on the queue

    void clearCacheFinishesAtOnce()
    {
        auto& queue = ZData::DM::CommandQueue::instance();
        expectWarning(QStringLiteral("^MServer >> cleared update cache$"));
        // Clearing the cache needs no network: the element is finished during the push, so the
        // queue is empty at once.
        queue.pushServerCommand(static_cast<quint16>(ZData::EDeviceCommands::S_CLEAR_UPDATE_CACHE), false);
        QVERIFY(queue.isEmpty());
        // A short wait gives any request that was started time to show up in the fake server's
        // count.
        QTest::qWait(50);
        QCOMPARE(_maker->http().requestCount(), 0);
        QVERIFY(server().getUpdateData().isEmpty());
    }

    void queuedRequestFinishesAfterItsResult_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<HttpResponse>("answer");
        QTest::addColumn<int>("tries");
        QTest::addColumn<EServerCommands>("result");

        const int actual = static_cast<int>(ZData::EDeviceCommands::S_GET_ACTUAL_VERSION);
        const int update = static_cast<int>(ZData::EDeviceCommands::S_GET_UPDATE);
        const int report = static_cast<int>(ZData::EDeviceCommands::S_UPDATE_ACTUAL_VERSION);
        // Row names carry the device command codes; the failing version request runs to three
        // tries, every other row takes one.
        QTest::newRow("0xFFF1 good") << actual << FakeMakerServer::ok("2.5.3") << 1
                                     << EServerCommands::GET_ACTUAL_VERSION;
        QTest::newRow("0xFFF1 failed") << actual << HttpResponse::withStatus(503) << 3
                                       << EServerCommands::E_LOST_CONNECTION;
        // A good image goes on to flashing (B_INIT_UPDATE follows): tst_devicewithserver has it, with
        // an instrument to flash.
        QTest::newRow("0xFFF2 no binary") << update << FakeMakerServer::error("6") << 1
                                          << EServerCommands::E_BIN_NOT_FOUND;
        QTest::newRow("0xFFF2 no update") << update << FakeMakerServer::error("5") << 1
                                          << EServerCommands::E_UPDATE_NOT_AVAILABLE;
        QTest::newRow("0xFFF4 report") << report << FakeMakerServer::okRaw("#OK:") << 1
                                       << EServerCommands::SEND_ACTUAL_VERSION;
    }

    void queuedRequestFinishesAfterItsResult()
    {
        QFETCH(int, command);
        QFETCH(HttpResponse, answer);
        QFETCH(int, tries);
        QFETCH(EServerCommands, result);

        // A 100 ms head delay keeps the request open long enough to see its element still at the
        // head.
        answer.headDelayMs = 100;
        _maker->setUpdateAnswer(answer);
        if (tries == 3) {
            expectRetry(QString(), 2);
            expectRetry(QString(), 3);
            expectWarning(QStringLiteral("^MServer >> error text: "));
            expectWarning(QStringLiteral("^MServer >> server has encountered an error: lost internet connection"));
        } else if (result == EServerCommands::E_UPDATE_NOT_AVAILABLE || result == EServerCommands::E_BIN_NOT_FOUND) {
            expectWarning(QStringLiteral("^MServer >> error text: ") + EnumPrinter::toString(result) + "$");
        }

        // Runs once the element has been finished.
        expectWarning(QStringLiteral("^MServer >> cleared update cache$"));

        auto& queue = ZData::DM::CommandQueue::instance();
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        // The cache-clear element behind it only runs once the first is finished, so its log line
        // proves the first element was finished.
        queue.pushServerCommand(static_cast<quint16>(command), false);
        queue.pushServerCommand(static_cast<quint16>(ZData::EDeviceCommands::S_CLEAR_UPDATE_CACHE), false);
        // The request is out; its element waits at the head for the result.
        QCOMPARE(queue.size(), 2);
        QTRY_COMPARE(_maker->updateRequestCount(), 1);
        QCOMPARE(queue.size(), 2);

        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(server().getLastCommand(), result);
        // Here the reply is tied to a queue element, unlike the direct calls in requestForms.
        QVERIFY(_recorder->replies().first().served_element);
        QCOMPARE(_maker->updateRequestCount(), tries);
        // Finished after the result; the next element (cache clearing) then runs and finishes too.
        QTRY_VERIFY(queue.isEmpty());
        // The clear-cache element ran last, so no image is kept even after a good update request.
        QVERIFY(server().getUpdateData().isEmpty());
    }

    void refusedQueuedCommandsFinishAtOnce()
    {
        auto& queue = ZData::DM::CommandQueue::instance();
        // Bit 0x1000 on type 100 makes the manager report BOOTLOADER, and in that state server
        // commands are refused.
        manager().deviceInfo().setFulltype(0x1000 | 100); // bootloader
        QCOMPARE(manager().deviceInfo().state(), ZData::EDeviceStates::BOOTLOADER);
        expectWarning(QStringLiteral("^MServer >> device is NOT in 'app' state => nothing to do with command: "
                                     "EDeviceCommands::S_UPDATE_ACTUAL_VERSION$"));
        queue.pushServerCommand(static_cast<quint16>(ZData::EDeviceCommands::S_UPDATE_ACTUAL_VERSION), false);
        QVERIFY(queue.isEmpty());
        // Codes that are not the server's are left alone (the device manager hands this one to the
        // services, which are not there: it stays at the head).
        queue.pushCommand(static_cast<quint16>(ZData::EDeviceCommands::DA_GET_SCAN_DATA), false);
        // The scan-data command is not consumed by the server and stays queued.
        QCOMPARE(queue.size(), 1);
        queue.clear();
        QTest::qWait(50);
        QCOMPARE(_maker->http().requestCount(), 0);
    }

    // ---------------------------------------------------------------------------------------------
    // Reading reply bodies

    void replyReading_data()
    {
        QTest::addColumn<EServerCommands>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<EServerCommands>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("image");

        // These rows run the reader alone, without network; V and U are the request kinds, BIN the
        // refused-image result.
        const auto V = EServerCommands::GET_ACTUAL_VERSION;
        const auto U = EServerCommands::GET_UPDATE;
        const auto BIN = EServerCommands::E_BIN_NOT_FOUND;
        QTest::newRow("empty version reply") << V << QByteArray() << V << "" << QByteArray();
        // Length 11 keeps the embedded zero byte in the body; the message stops at it, giving 2.5.
        QTest::newRow("zero byte ends the message") << V << QByteArray("#OK: 2.5\0.3", 11) << V << "2.5" << QByteArray();
        // Carriage return, line feed, escape and bell are removed; the printable [0m after the
        // escape stays.
        QTest::newRow("control characters dropped") << V << QByteArray("#OK: 2.5.3\r\n\x1b[0m\x07") << V << "2.5.3[0m"
                                                    << QByteArray();
        // Without a marker the code is taken from index 8 on: garbage! is eight characters, as is
        // #Error: , so the 6 reads like #Error: 6, also E_BIN_NOT_FOUND.
        QTest::newRow("no marker: byte 8 on decides") << V << QByteArray("garbage!6") << EServerCommands::E_BIN_NOT_FOUND
                                                      << "" << QByteArray();
        QTest::newRow("error code with line end") << V << QByteArray("#Error: 3\r\n")
                                                  << EServerCommands::E_UNKOWN_PROGRAM_TYPE << "" << QByteArray();
        // Codes 4 and 7, negatives and oversized values all become E_UNKNOWN.
        QTest::newRow("error 4 is not the server's") << V << QByteArray("#Error: 4") << EServerCommands::E_UNKNOWN
                                                     << "" << QByteArray();
        QTest::newRow("error 7 is not the server's") << V << QByteArray("#Error: 7") << EServerCommands::E_UNKNOWN
                                                     << "" << QByteArray();
        QTest::newRow("error -1") << V << QByteArray("#Error: -1") << EServerCommands::E_UNKNOWN << "" << QByteArray();
        QTest::newRow("error huge") << V << QByteArray("#Error: 99999999999999999999") << EServerCommands::E_UNKNOWN
                                    << "" << QByteArray();
        // AA== is a single zero byte, the shortest image accepted.
        QTest::newRow("image 1 byte") << U << QByteArray("#OK: 00AA==") << U << "" << QByteArray(1, '\0');
        QTest::newRow("image with line end") << U << QByteArray("#OK: 00QUJDRA==\n") << U << "" << QByteArray("ABCD");
        // For an image request, anything that does not decode strictly to at least one byte
        // becomes E_BIN_NOT_FOUND: empty body, no Base64 text, blanks, missing or inner padding,
        // padding only, URL-safe alphabet or a server error.
        QTest::newRow("image empty reply") << U << QByteArray() << BIN << "" << QByteArray();
        QTest::newRow("image 2 chars") << U << QByteArray("#OK: 00") << BIN << "" << QByteArray();
        QTest::newRow("image blank inside") << U << QByteArray("#OK: 00QUJD RA==") << BIN << "" << QByteArray();
        QTest::newRow("image no padding") << U << QByteArray("#OK: 00QUJDRA") << BIN << "" << QByteArray();
        QTest::newRow("image padding inside") << U << QByteArray("#OK: 00QQ=AQUJD") << BIN << "" << QByteArray();
        QTest::newRow("image only padding") << U << QByteArray("#OK: 00====") << BIN << "" << QByteArray();
        QTest::newRow("image url alphabet") << U << QByteArray("#OK: 00-_-_") << BIN << "" << QByteArray();
        QTest::newRow("image error reply") << U << QByteArray("#Error: 6") << BIN << "" << QByteArray();

        // "xxx" is "eHh4" in Base64; the largest image is a multiple of 3 bytes long.
        static_assert(TServerReply::MAX_IMAGE_SIZE % 3 == 0, "");
        // MAX_IMAGE_SIZE / 3 copies of eHh4 decode to exactly MAX_IMAGE_SIZE bytes of x with no
        // padding; the extra eA== adds one byte and must be refused.
        const QByteArray largest_text = QByteArray("eHh4").repeated(TServerReply::MAX_IMAGE_SIZE / 3);
        QTest::newRow("image of 65535 chunks") << U << "#OK: 00" + largest_text << U << ""
                                               << QByteArray(TServerReply::MAX_IMAGE_SIZE, 'x');
        QTest::newRow("image one byte too large") << U << "#OK: 00" + largest_text + "eA==" << BIN << ""
                                                  << QByteArray();
    }

    void replyReading()
    {
        QFETCH(EServerCommands, request);
        QFETCH(QByteArray, body);
        QFETCH(EServerCommands, result);
        QFETCH(QString, message);
        QFETCH(QByteArray, image);

        const TServerReply reply = TServerReply::parse(request, body);
        QCOMPARE(reply.result(), result);
        QCOMPARE(reply.message(), message);
        // Sizes are compared first so a mismatch shows a short message before the full byte
        // comparison.
        QCOMPARE(reply.image().size(), image.size());
        QVERIFY(reply.image() == image);
        // A refused image is explained in the log; a server's own error code needs no explanation.
        QCOMPARE(!reply.refusal().isEmpty(), request == EServerCommands::GET_UPDATE
                                                 && result == EServerCommands::E_BIN_NOT_FOUND
                                                 && !body.contains("#Error"));
    }

    void serverTextIsBounded()
    {
        // 5000 characters are cut down to MAX_TEXT_LENGTH, the last of them an ellipsis character.
        const QString text = TServerReply::plainText(QByteArray(5000, 'v') + "\x1b\x00tail");
        QCOMPARE(text.size(), TServerReply::MAX_TEXT_LENGTH);
        QVERIFY(text.endsWith(QChar(0x2026)));
        // Bidirectional overrides and line separators are format/control characters too.
        QCOMPARE(TServerReply::plainText("1.0\xE2\x80\xAE" "evil\xE2\x80\xA8x"), QStringLiteral("1.0evilx"));
    }
};

TOLVEX_TEST_MAIN(TestMServer)
#include "tst_mserver.moc"
