// The connection keeper with the serial link, the device manager and the identification manager
// over simulated instruments: keep-alive, auto-reconnect after a lost device or a busy port, the
// reconnect window and keep-waiting mode, and the firmware update switching discovery off.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/catalogue.h"
#include "tests/support/listedports.h"
#include "tests/support/messagecapture.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

using ZData::MConnection;
using ZData::MDevice;
using ZData::MDeviceID;
using TolvexTest::FakeServer;
using TolvexTest::ListedPorts;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 KEEP_ALIVE = 0xD000;
constexpr quint16 ID = 0xD008;
constexpr quint16 TYPE = 0xD001;
constexpr int SCAN_MS = 200;
constexpr int WINDOW_MS = 700;
// Tests where the device does come back give the keeper a wider window: on a loaded machine
// identifying the reappeared device can take longer than WINDOW_MS.
constexpr int RECOVERY_WINDOW_MS = 2000;

const char* const LOST_WARNING = "^SerialPort >> error: QSerialPort::";

} // namespace

class TestMConnection : public QObject
{
    Q_OBJECT

    MConnection& keeper() { return MConnection::instance(); }
    ZData::DM::SerialPort& link() { return ZData::DM::SerialPort::instance(); }
    MDeviceID& identification() { return MDeviceID::instance(); }

    std::shared_ptr<ListedPorts> _ports = std::make_shared<ListedPorts>();
    // The instruments of the running test. They live until cleanup has closed the link and reclaimed
    // the probes, so no port of ours stays open (and locked) on a pseudo-terminal that is gone.
    std::vector<std::unique_ptr<SimulatedInstrument>> _instruments;

    SimulatedInstrument& newInstrument()
    {
        _instruments.push_back(std::make_unique<SimulatedInstrument>());
        return *_instruments.back();
    }
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};

    // Opens the link on the instrument and waits for the end of its start-up.
    bool openAndStart(SimulatedInstrument& instrument)
    {
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        expectFirstOpening();
        if (!Session::open(instrument))
            return false;
        return finished.wait(5000);
    }

    // A port opened with no device record yet: the keeper learns the id from the start-up.
    static void expectFirstOpening()
    {
        QTest::ignoreMessage(QtWarningMsg, "MConnection >> port opened, but device id is empty");
    }

    // A warning box: its log line and the line of its answer.
    static void expectBox(const QString& text_start)
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[ .+ \\] ") + QRegularExpression::escape(text_start)));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[ .+ \\] >> dialog result: QMessageBox::Ok$")));
    }

    // The device goes away while the link holds its port.
    void loseDevice()
    {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString::fromLatin1(LOST_WARNING)));
        link().slotErrorOccurred(QSerialPort::ResourceError);
    }

private slots:
    void initTestCase()
    {
        Session::initManagers();
        QVERIFY(keeper().init());
        QCOMPARE(keeper().tag(), QStringLiteral("MConnection"));
        QVERIFY(identification().init());
        identification().setPortSource(_ports);
        identification().stopScanning();
    }

    void init()
    {
        Session::reset(300);
        keeper().init(); // puts the busy-port handler back after the session reset
        keeper().setReconnectWindow(WINDOW_MS);
        identification().setScanInterval(SCAN_MS);
        identification().setProbeTimeout(SCAN_MS - 50);
    }

    void cleanup()
    {
        _ports->clear();
        Session::reset(0);
        // Let the probes of the last cycle finish before they are reclaimed.
        QTRY_VERIFY(std::none_of(identification().probes()->usedList().begin(),
                                 identification().probes()->usedList().end(),
                                 [](const auto* probe) { return probe->isRunning(); }));
        identification().stopScanning();
        // An opened port ends any reconnect; with no device on the link it names no device.
        QTest::ignoreMessage(QtWarningMsg, "MConnection >> port opened, but device id is empty");
        keeper().slotPortOpened();
        keeper().slotStopKeepAlive();
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        _instruments.clear();
    }

    void keepAliveWhileIdleWithAClass()
    {
        FakeServer server;
        SimulatedInstrument& instrument = newInstrument(); // type 100: VNA_PR
        QElapsedTimer clock;
        QList<qint64> keep_alive_at;
        QObject scope; // the connections below end with this test
        connect(&instrument, &SimulatedInstrument::signalFrameReceived, &scope,
                [&](const TolvexTest::ReceivedFrame& frame) {
                    if (frame.command == KEEP_ALIVE)
                        keep_alive_at << clock.elapsed();
                });
        QSignalSpy empty(&ZData::DM::CommandQueue::instance(), &ZData::DM::CommandQueue::signalBecameEmpty);
        connect(&ZData::DM::CommandQueue::instance(), &ZData::DM::CommandQueue::signalBecameEmpty, &scope,
                [&clock] { clock.start(); });
        QVERIFY(openAndStart(instrument));
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), ZData::EDeviceClasses::VNA_PR);
        // The class's sweep starts after its calibration start-up: at rest it leaves the link idle.
        QVERIFY(TolvexTest::PRSweepSession::awaitCalibrationAndPause());
        QTRY_VERIFY(empty.count() > 0);
        QVERIFY(keeper().isKeepAliveActive());

        // One 0xD000 every 500 ms, not answered, not awaited.
        QTRY_VERIFY_WITH_TIMEOUT(keep_alive_at.size() >= 3, TolvexTest::HANG_MS);
        QVERIFY2(keep_alive_at.at(0) >= 450, qPrintable(QString::number(keep_alive_at.at(0))));
        for (int i = 1; i < keep_alive_at.size(); ++i) {
            const qint64 gap = keep_alive_at.at(i) - keep_alive_at.at(i - 1);
            QVERIFY2(gap >= 400 && gap < 900, qPrintable(QString::number(gap)));
        }
        const auto frame = instrument.frames().last();
        QCOMPARE(frame.command, KEEP_ALIVE);
        QCOMPARE(frame.length, quint16(0));
        QVERIFY(frame.crc_ok);
        QCOMPARE(ZData::MDeviceMessage::instance().state(), ZData::DMM::EStates::FREE);

        // A push stops it; the queue becoming empty again starts it anew.
        ZData::DM::CommandQueue::instance().pushCommand(TYPE, false);
        QVERIFY(!keeper().isKeepAliveActive());
        const int before = instrument.countOf(KEEP_ALIVE);
        QTRY_VERIFY(keeper().isKeepAliveActive());
        QCOMPARE(instrument.countOf(TYPE), 2);
        QTRY_VERIFY_WITH_TIMEOUT(instrument.countOf(KEEP_ALIVE) > before, TolvexTest::HANG_MS);

        // The DEFAULT class sends nothing, though the timer runs on.
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
        keeper().slotStartKeepAlive();
        instrument.clearFrames();
        QTest::qWait(1200);
        QVERIFY(keeper().isKeepAliveActive());
        QCOMPARE(instrument.countOf(KEEP_ALIVE), 0);

        // A closed port stops it.
        link().close();
        QVERIFY(!keeper().isKeepAliveActive());
    }

    void lostDeviceIsReopenedWhereItReappears()
    {
        FakeServer server;
        SimulatedInstrument& original = newInstrument();
        QVERIFY(openAndStart(original));
        QCOMPARE(keeper().deviceId(), QStringLiteral("1-2-3"));
        keeper().setReconnectWindow(RECOVERY_WINDOW_MS);
        TolvexTest::RecordingBoxPresenter boxes;

        SimulatedInstrument& stranger = newInstrument();
        stranger.setDeviceId(4, 5, 6);
        SimulatedInstrument& reappeared = newInstrument();
        _ports->addInstrument(stranger.slavePath());

        TolvexTest::MessageCapture capture;
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        QSignalSpy identified(&identification(), &MDeviceID::signalIdentifiedDevice);
        QSignalSpy opening(&link(), &ZData::DM::SerialPort::signalOpening);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        loseDevice();
        QVERIFY(!keeper().isKeepAliveActive());
        QCOMPARE(reconnecting.count(), 1);
        QVERIFY(capture.texts(QtInfoMsg).contains(QStringLiteral("MConnection >> init auto-reconnect for device: 1-2-3")));
        QVERIFY(identification().isScanning());
        QVERIFY(keeper().isReconnecting());

        // Another device is ignored.
        QVERIFY(identified.wait(TolvexTest::HANG_MS));
        QTest::qWait(50);
        QCOMPARE(opening.count(), 0);

        // The remembered one on another port is opened there and started up.
        _ports->addInstrument(reappeared.slavePath());
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QCOMPARE(opening.count(), 1);
        QCOMPARE(link().settings().port_name, reappeared.slavePath());
        QVERIFY(link().isOpen());
        QVERIFY(!keeper().isReconnecting());
        QCOMPARE(keeper().deviceId(), QStringLiteral("1-2-3"));
        QCOMPARE(reappeared.commands().mid(reappeared.commands().lastIndexOf(ID), 3),
                 (QList<quint16>{ID, TYPE, 0xD002}));
        QCOMPARE(stranger.countOf(TYPE), 0); // only ever probed
        // The window is over: nothing gives up later.
        QSignalSpy failed(&keeper(), &MConnection::signalFailedToReconnect);
        QTest::qWait(RECOVERY_WINDOW_MS + 100);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // A real hang-up of the line (an unplugged instrument, or one rebooting into its bootloader): the
    // link closes and reports the device lost, and the keeper brings it back where it reappears.
    void hungUpLineIsALostDevice()
    {
        FakeServer server;
        SimulatedInstrument& original = newInstrument();
        QVERIFY(openAndStart(original));
        SimulatedInstrument& reappeared = newInstrument();
        keeper().setReconnectWindow(RECOVERY_WINDOW_MS);
        TolvexTest::RecordingBoxPresenter boxes;

        TolvexTest::MessageCapture capture;
        QSignalSpy lost(&link(), &ZData::DM::SerialPort::signalLost);
        QSignalSpy closed(&link(), &ZData::DM::SerialPort::signalClosed);
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        // The port notices the hang-up as a zero-byte read, which it may report as a read error.
        original.hangUp();
        link().slotErrorOccurred(QSerialPort::ReadError);
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!link().isOpen());
        QCOMPARE(reconnecting.count(), 1);
        QVERIFY(keeper().isReconnecting());

        _ports->addInstrument(reappeared.slavePath());
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QCOMPARE(link().settings().port_name, reappeared.slavePath());
        QVERIFY(link().isOpen());
        QVERIFY(!keeper().isReconnecting());
        QCOMPARE(lost.count(), 1);
        QCOMPARE(boxes.count(), 0);
    }

    void windowExpiryGivesUp()
    {
        FakeServer server;
        SimulatedInstrument& original = newInstrument();
        QVERIFY(openAndStart(original));
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy failed(&keeper(), &MConnection::signalFailedToReconnect);
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        loseDevice();
        expectBox(QStringLiteral("MConnection >> couldn't auto-reconnect"));
        QVERIFY(failed.wait(WINDOW_MS + 1500));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().kind, ZCore::EMessageBoxKind::WARNING);
        QCOMPARE(boxes.last().text,
                 QStringLiteral("couldn't auto-reconnect to device.\nPlease, connect it manually later."));
        QVERIFY(!keeper().isAutoReconnectEnabled());
        QVERIFY(!keeper().isReconnecting());
        QVERIFY(keeper().deviceId().isEmpty());

        // Given up: a further loss starts nothing until a port opens again.
        loseDevice();
        QCOMPARE(reconnecting.count(), 1);
        QCOMPARE(boxes.count(), 1);
        QVERIFY(!keeper().isReconnecting());

        // An opened port enables it again and remembers the device the manager still names.
        SimulatedInstrument& again = newInstrument();
        QSignalSpy opened(&link(), &ZData::DM::SerialPort::signalOpened);
        QVERIFY(Session::open(again));
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        QVERIFY(keeper().isAutoReconnectEnabled());
        QCOMPARE(keeper().deviceId(), QStringLiteral("1-2-3"));
    }

    void keepWaitingWaitsAgain()
    {
        FakeServer server;
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy failed(&keeper(), &MConnection::signalFailedToReconnect);
        QSignalSpy opened(&link(), &ZData::DM::SerialPort::signalOpened);
        keeper().initReconnect(QStringLiteral("1-2-3"), true);
        QVERIFY(keeper().isKeepWaiting());
        const QString timed_out = QStringLiteral("MConnection >> auto-reconnect attempt timed out; continuing to wait "
                                                 "for device: 1-2-3");
        TolvexTest::MessageCapture capture;
        QTest::ignoreMessage(QtWarningMsg, qPrintable(timed_out));
        QTRY_VERIFY_WITH_TIMEOUT(capture.texts(QtWarningMsg).contains(timed_out), WINDOW_MS + 10000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(boxes.count(), 0);
        QVERIFY(keeper().isReconnecting());

        SimulatedInstrument& instrument = newInstrument();
        _ports->addInstrument(instrument.slavePath());
        expectFirstOpening();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        QCOMPARE(link().settings().port_name, instrument.slavePath());
        QVERIFY(!keeper().isReconnecting());
        QVERIFY(!keeper().isKeepWaiting());
    }

    void busyPortHandsOverToTheKeeper()
    {
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        link().setBusyTest([](const QString&) { return true; });
        link().portName() = QStringLiteral("/dev/pts/held-elsewhere");
        QTest::ignoreMessage(QtWarningMsg, "SerialPort >> tried to open port when it is busy. Waiting for port "
                                           "using auto-reconnect..");
        QTest::ignoreMessage(QtInfoMsg, "MConnection >> init auto-reconnect for device: 7-8-9");
        link().open(QStringLiteral("7-8-9"));
        QCOMPARE(reconnecting.count(), 1);
        QCOMPARE(keeper().deviceId(), QStringLiteral("7-8-9"));
        QVERIFY(!keeper().isKeepWaiting());
        QVERIFY(identification().isScanning());
    }

    void missingDeviceId()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        keeper().initReconnect(QStringLiteral("1-2-3"), true);
        QTest::ignoreMessage(QtWarningMsg, "MConnection >> tried to init reconnect using empty device id");
        keeper().initReconnect(QString(), false);
        QCOMPARE(keeper().deviceId(), QStringLiteral("1-2-3"));
        QVERIFY(keeper().isKeepWaiting());
        QCOMPARE(reconnecting.count(), 1);

        // A loss with no remembered device only explains itself.
        QTest::ignoreMessage(QtWarningMsg, "MConnection >> port opened, but device id is empty");
        keeper().slotPortOpened();
        expectBox(QStringLiteral("MConnection >> can't init auto-reconnect"));
        keeper().slotInitReconnect();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("can't init auto-reconnect: last used device ID is undefined.\n"
                                                   "Please, connect it manually later."));
        QCOMPARE(reconnecting.count(), 1);
        QVERIFY(!keeper().isReconnecting());
    }

    void repeatedReconnectOpensOnce()
    {
        FakeServer server;
        QSignalSpy opening(&link(), &ZData::DM::SerialPort::signalOpening);
        keeper().initReconnect(QStringLiteral("1-2-3"), false);
        keeper().initReconnect(QStringLiteral("1-2-3"), false);
        SimulatedInstrument& instrument = newInstrument();
        _ports->addInstrument(instrument.slavePath());
        QSignalSpy opened(&link(), &ZData::DM::SerialPort::signalOpened);
        expectFirstOpening();
        QVERIFY(opened.wait(TolvexTest::HANG_MS));
        QTest::qWait(2 * SCAN_MS);
        QCOMPARE(opening.count(), 1);
    }

    void firmwareUpdateSwitchesDiscoveryOff()
    {
        QByteArray image(700, '\x5A');
        FakeServer server;
        server.setUpdateResult(ZData::EServerCommands::GET_UPDATE, image);
        SimulatedInstrument& instrument = newInstrument();
        instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
        ZData::TDeviceInfo info;
        info.setId(QStringLiteral("1-2-3"));
        info.setUpdateMarker(true);
        MDevice::instance().setDeviceInfo(info);

        bool scanning_at_erase = true;
        bool reconnect_at_erase = true;
        QObject scope;
        connect(&MDevice::instance(), &MDevice::signalFinishedErasingFirmware, &scope, [&] {
            scanning_at_erase = identification().isScanning();
            reconnect_at_erase = keeper().isAutoReconnectEnabled();
        });
        TolvexTest::MessageCapture capture;
        QSignalSpy closed(&link(), &ZData::DM::SerialPort::signalClosed);
        QSignalSpy reconnecting(&keeper(), &MConnection::signalReconnecting);
        identification().startScanning();
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> finished erasing current firmware");
        QTest::ignoreMessage(QtWarningMsg, "MDevice >> limit of resends is exceeded. Disconnecting..");
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, TolvexTest::HANG_MS);
        QVERIFY(!scanning_at_erase);
        QVERIFY(!reconnect_at_erase);
        QVERIFY(!identification().isScanning());
        QVERIFY(capture.texts(QtInfoMsg).contains(QStringLiteral("MDevice >> stopping device ID scanning during update...")));
        QCOMPARE(instrument.flashedImage(), image);

        // The instrument reboots: its loss starts no reconnect.
        keeper().slotInitReconnect();
        QCOMPARE(reconnecting.count(), 0);
    }
};

TOLVEX_TEST_MAIN(TestMConnection)
#include "tst_mconnection.moc"
