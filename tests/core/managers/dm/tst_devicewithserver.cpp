// The device link and the server client together, nothing of ours replaced: a simulated instrument on
// a pty, the real serial link, framer, command queue, device manager and server client, and the
// maker's server faked on loopback. Start-up of an instrument in its main application, a firmware
// update of one in its bootloader, and an update whose image request brings no image.

#include "core/common/enumprinter.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/mserver.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/catalogue.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace ZData;
using TolvexTest::FakeMakerServer;
using TolvexTest::HttpRequestRecord;
using TolvexTest::HttpResponse;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

Q_DECLARE_METATYPE(ZData::EServerCommands)
Q_DECLARE_METATYPE(TolvexTest::HttpResponse)

namespace {

constexpr quint16 FW = 0xD002;
constexpr quint16 INIT_UPDATE = 0xB004;
constexpr quint16 CHUNK = 0xB005;

constexpr int kReplyWaitMs = 500;
constexpr int kWatchdogMs = 2000; // the fake server answers at once: only a silent one meets it
constexpr int kRetryDelayMs = 100;

const QString kVersionForm = QStringLiteral("device_number=1-2-3");
const QString kReportForm = QStringLiteral("device_number=1-2-3&device_soft_version=1.2.3");
const QString kImageForm = QStringLiteral("device_number=1-2-3&device_type=100&program_type=1&memory_area=0");

QByteArray randomImage(int size)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char(QRandomGenerator::global()->bounded(256));
    return image;
}

// The server's answer to an image request: "#OK: " and the image, Base64 behind two prefix characters.
HttpResponse imageAnswer(const QByteArray& image)
{
    return FakeMakerServer::ok("00" + image.toBase64());
}

void expectWarning(const QString& pattern)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(pattern));
}

QStringList bodies(const QList<HttpRequestRecord>& requests)
{
    QStringList texts;
    for (const auto& request : requests)
        texts << QString::fromUtf8(request.body);
    return texts;
}

} // namespace

class TestDeviceWithServer : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _english;
    std::unique_ptr<FakeMakerServer> _maker;
    std::unique_ptr<TolvexTest::ScopedServerHost> _host;

    MDevice& device() { return MDevice::instance(); }
    MServer& server() { return MServer::instance(); }
    DM::SerialPort& port() { return DM::SerialPort::instance(); }
    DM::CommandQueue& queue() { return DM::CommandQueue::instance(); }

    // Answers by form: the version report, the image request (the given answer) and the version
    // request. Runs on the fake server's thread, so it only uses copies.
    void answerByForm(const HttpResponse& image_answer)
    {
        _maker->http().setHandler([image_answer](const HttpRequestRecord& request) {
            if (request.body.contains("device_soft_version"))
                return FakeMakerServer::okRaw("#OK:");
            if (request.body.contains("device_type"))
                return image_answer;
            return FakeMakerServer::ok("2.5.3");
        });
    }

    // A bootloader instrument through its start-up, the start-up's version request answered.
    bool openBootloader(SimulatedInstrument& instrument)
    {
        instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        QSignalSpy replies(&server(), &MServer::signalGotReply);
        if (!Session::open(instrument))
            return false;
        if (!QTest::qWaitFor([&] { return finished.count() == 1 && replies.count() == 1 && queue().isEmpty(); },
                             5000))
            return false;
        return device().deviceInfo().state() == EDeviceStates::BOOTLOADER
               && bodies(_maker->updateRequests()) == QStringList{kVersionForm};
    }

private slots:
    void initTestCase()
    {
        _english.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_english->isLoaded());
        Session::initManagers();
        MServer::setForceHttp(true);
        server().setReplyTimeoutInterval(kWatchdogMs);
        server().setRetryDelay(kRetryDelayMs);
    }

    void init()
    {
        _maker.reset(new FakeMakerServer);
        QVERIFY(_maker->start());
        _host.reset();
        _host.reset(new TolvexTest::ScopedServerHost(_maker->host()));
        QVERIFY(server().init());
        Session::reset(kReplyWaitMs);
        Session::useRealServer();
    }

    void cleanup()
    {
        Session::reset(0);
        QTRY_COMPARE(server().requestsInFlight(), 0);
        _maker.reset();
    }

    void cleanupTestCase()
    {
        _host.reset();
        MServer::setForceHttp(false);
    }

    // The end of the start-up reports the firmware, fetches the image and asks for the newest
    // version, directly; the image is kept but nothing is flashed to a running main application.
    void mainAppStartupTalksToTheServer()
    {
        const QByteArray image = randomImage(700);
        answerByForm(imageAnswer(image));
        SimulatedInstrument instrument;
        QSignalSpy finished(&device(), &MDevice::signalStartupFinished);
        QSignalSpy version(&device(), &MDevice::signalGotActualVersion);
        QSignalSpy replies(&server(), &MServer::signalGotReply);

        QVERIFY(Session::open(instrument));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        // The PR class sweeps after its calibration start-up; at rest the queue empties.
        QVERIFY(TolvexTest::PRSweepSession::awaitCalibrationAndPause());
        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 3, TolvexTest::HANG_MS);

        const QList<HttpRequestRecord> requests = _maker->updateRequests();
        QCOMPARE(requests.size(), 3);
        for (const auto& request : requests) {
            QCOMPARE(request.method, QByteArray("POST"));
            QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        }
        QStringList sorted = bodies(requests);
        sorted.sort();
        QStringList expected{kReportForm, kImageForm, kVersionForm};
        expected.sort();
        QCOMPARE(sorted, expected);

        QCOMPARE(version.count(), 1);
        QCOMPARE(version.at(0).at(0).toString(), QStringLiteral("2.5.3"));
        QCOMPARE(device().firmwareImage(), image);
        QCOMPARE(server().getUpdateData(), image);
        QTest::qWait(100);
        QCOMPARE(instrument.countOf(INIT_UPDATE), 0);
        QVERIFY(queue().isEmpty());
        QVERIFY(port().isOpen());
    }

    // The device page's start of an update: the image comes from the server and the instrument
    // rebuilds exactly that image from the chunks.
    void bootloaderUpdateFlashesTheServersImage()
    {
        const QByteArray image = randomImage(1300);
        answerByForm(imageAnswer(image));
        SimulatedInstrument instrument;
        QVERIFY(openBootloader(instrument));

        QSignalSpy started(&device(), &MDevice::signalUpdateStarted);
        QSignalSpy progress(&device(), &MDevice::signalUpdateProgress);
        QSignalSpy failed(&device(), &MDevice::signalUpdateFailed);
        QSignalSpy closed(&port(), &DM::SerialPort::signalClosed);
        expectWarning(QStringLiteral("^MDevice >> finished erasing current firmware$"));
        expectWarning(QStringLiteral("^MServer >> cleared update cache$"));
        expectWarning(QStringLiteral("^MDevice >> limit of resends is exceeded\\. Disconnecting\\.\\.$"));

        queue().pushCommand(MDevice::START_UPDATE, false);
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);

        QCOMPARE(started.count(), 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(progress.count(), 3);
        QCOMPARE(progress.last().at(0).toInt(), 100);
        QCOMPARE(bodies(_maker->updateRequests()), (QStringList{kVersionForm, kImageForm}));
        QCOMPARE(instrument.countOf(INIT_UPDATE), 1);
        QCOMPARE(instrument.countOf(CHUNK), 3);
        QCOMPARE(instrument.declaredImageSize(), image.size());
        QCOMPARE(instrument.flashedImage(), image);
        // The last steps: the cache cleared, the link closed.
        QVERIFY(server().getUpdateData().isEmpty());
        QVERIFY(queue().isEmpty());
        QVERIFY(!port().isOpen());
    }

    // An image request without an image ends the update: nothing is erased, and the queue goes on
    // with the next element once the request's final result is in (not before).
    void imageRequestWithoutImageEndsTheUpdate_data()
    {
        QTest::addColumn<HttpResponse>("answer");
        QTest::addColumn<int>("tries");
        QTest::addColumn<EServerCommands>("result");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("failed");

        QTest::newRow("#Error: 5") << FakeMakerServer::error("5") << 1 << EServerCommands::E_UPDATE_NOT_AVAILABLE
                                   << true << false << false;
        QTest::newRow("#Error: 6") << FakeMakerServer::error("6") << 1 << EServerCommands::E_BIN_NOT_FOUND << false
                                   << true << false;
        QTest::newRow("HTTP 503") << HttpResponse::withStatus(503) << 3 << EServerCommands::E_LOST_CONNECTION
                                  << false << false << true;
        QTest::newRow("silent server") << HttpResponse::stalled("#OK: 00QUJDRA==", 0) << 3
                                       << EServerCommands::E_REQUEST_TIMEOUT << false << false << true;
    }

    void imageRequestWithoutImageEndsTheUpdate()
    {
        QFETCH(HttpResponse, answer);
        QFETCH(int, tries);
        QFETCH(EServerCommands, result);
        QFETCH(bool, disabled);
        QFETCH(bool, missing);
        QFETCH(bool, failed);

        answer.headDelayMs = 150;
        answerByForm(answer);
        SimulatedInstrument instrument;
        QVERIFY(openBootloader(instrument));

        QSignalSpy replies(&server(), &MServer::signalGotReply);
        QSignalSpy disabled_spy(&server(), &MServer::signalDisabledUpdate);
        QSignalSpy missing_spy(&device(), &MDevice::signalFirmwareBinaryMissing);
        QSignalSpy failed_spy(&device(), &MDevice::signalUpdateFailed);
        if (tries > 1) {
            for (int attempt = 2; attempt <= tries; ++attempt) {
                expectWarning(QStringLiteral("^MServer >> error text: "));
                expectWarning(QStringLiteral("^MServer >> retrying request, attempt %1 of 3 after ").arg(attempt));
            }
            expectWarning(QStringLiteral("^MServer >> error text: "));
            expectWarning(QStringLiteral("^MServer >> server has encountered an error: "));
            expectWarning(QStringLiteral("^MDevice >> firmware update failed: server request failed: ")
                          + QRegularExpression::escape(EnumPrinter::toString(result)) + "$");
        } else {
            expectWarning(QStringLiteral("^MServer >> error text: ")
                          + QRegularExpression::escape(EnumPrinter::toString(result)) + "$");
        }

        queue().pushCommand(MDevice::START_UPDATE, false);
        QTRY_COMPARE(_maker->updateRequestCount(), 2);
        // Behind the image request: a query of the instrument, which must wait for the result.
        queue().pushCommand(FW, false);
        QCOMPARE(queue().size(), 2);
        int queries_before_result = -1;
        connect(&server(), &MServer::signalGotReply, this, [&] {
            queries_before_result = instrument.countOf(FW);
            QCOMPARE(server().getLastCommand(), result);
            QCOMPARE(server().getLastRequestCommand(), EServerCommands::GET_UPDATE);
        });

        QTRY_COMPARE_WITH_TIMEOUT(replies.count(), 1, TolvexTest::HANG_MS);
        disconnect(&server(), &MServer::signalGotReply, this, nullptr);
        QCOMPARE(queries_before_result, 1); // only the start-up's
        QTRY_COMPARE(instrument.countOf(FW), 2);
        QTRY_VERIFY(queue().isEmpty());

        QCOMPARE(_maker->updateRequestCount(), 1 + tries);
        QCOMPARE(disabled_spy.count(), disabled ? 1 : 0);
        QCOMPARE(missing_spy.count(), missing ? 1 : 0);
        QCOMPARE(failed_spy.count(), failed ? 1 : 0);
        QVERIFY(!device().isUpdateRunning());
        QCOMPARE(instrument.countOf(INIT_UPDATE), 0);
        QCOMPARE(instrument.countOf(CHUNK), 0);
        QVERIFY(port().isOpen());
    }
};

TOLVEX_TEST_MAIN(TestDeviceWithServer)
#include "tst_devicewithserver.moc"
