// The device page's reboot into update mode over a real serial link to a SimulatedInstrument in its
// application: the blocking notice first, then 0xA001 on the wire and the update marker on the
// record; nothing is sent when the port closed while the notice was up.

#include "tests/support/catalogue.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/abstract/asdatascan.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mserver.h"
#include "core/managers/stm/msettings.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>

#include "core/managers/dm/mconnection.h"
#include <QSignalSpy>

using Controller::Shared::PCShDevice;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

// Qt Test runs the private slots in declaration order; the window and the device page controller
// found in it are built once in initTestCase and shared by every test.
class TestSharedPagesReboot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rebootReachesTheInstrument_data();
    void rebootReachesTheInstrument();
    void tcpRebootClosesAndReopensTheLink();
    void tcpUpdateFinishedReopensTheLink();

private:
    // Loads the English catalogue so the translated titles compared below, such as the
    // firmware-update notice, match English text.
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    MainWindow* _window = nullptr;
    // Points into the controllers repo, not owned here; set to the first PCShDevice found among
    // the shared controllers.
    PCShDevice* _device = nullptr;
};

// Managers, the TCP link and the settings are set up before the window is built, because
// populateLists and the page's load run against them.
void TestSharedPagesReboot::initTestCase()
{
    QVERIFY(_catalogue.isLoaded());
    Session::initManagers();
    QVERIFY(ZData::DM::TcpLink::instance().init());
    QVERIFY(ZCore::MSettings::instance().init());
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    // The null check keeps the first PCShDevice; any later match is ignored.
    for (auto* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (!_device)
            _device = qobject_cast<PCShDevice*>(controller);
    QVERIFY(_device);
    QVERIFY(_device->load());
}

// Runs before each test so a link reopened by an earlier TCP test, or a serial session it left,
// does not leak into the next one.
void TestSharedPagesReboot::init()
{
    ZData::DM::TcpLink::instance().close();
    Session::reset(3000);
}

// Closes both links before the page is unloaded and the window it was populated from is deleted.
void TestSharedPagesReboot::cleanupTestCase()
{
    ZData::DM::TcpLink::instance().close();
    Session::reset(0);
    _device->unload();
    delete _window;
}

// Both rows run the same steps up to the click and differ only in whether the serial port is
// closed from inside the notice's presentation.
void TestSharedPagesReboot::rebootReachesTheInstrument_data()
{
    QTest::addColumn<bool>("close_while_notice");
    QTest::newRow("link still open") << false;
    QTest::newRow("port closed under the notice") << true;
}

// Opens the serial session to a simulated sweeping instrument and waits for startup and a running
// sweep. It then enables and clicks the update button and checks the blocking notice. With the
// link still open, it expects one 0xA001 frame, the update marker and one user pause. With the
// port closed under the notice, it expects none of the three.
void TestSharedPagesReboot::rebootReachesTheInstrument()
{
    QFETCH(bool, close_while_notice);
    Ui::MainWindow* ui = _window->ui();
    SimulatedInstrument instrument;
    // A sweeping PR instrument: the page pauses the sweep on the user's behalf before the reboot.
    instrument.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
    instrument.enablePRScan();
    // The spy exists before the session opens, so the startup signal cannot fire unobserved.
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QVERIFY(Session::open(instrument));
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getActivePreset();
    ZData::Abstract::ASDataScan* scan = preset ? preset->getDataScan() : nullptr;
    QVERIFY(scan);
    // Waits until the sweep runs and the instrument has seen at least two PR scan requests, so the
    // page has a live sweep to pause.
    QTRY_VERIFY_WITH_TIMEOUT(!scan->isPaused() && instrument.prScanRequests().size() >= 2, TolvexTest::HANG_MS);
    // Created only after the sweep is running, so it counts only pauses caused by the reboot path.
    QSignalSpy user_pause(scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
    QCOMPARE(ui->b_sh_device_id->text(), QStringLiteral("1-2-\n3"));
    // This emission enables the update button, which is checked next.
    emit ZData::MDevice::instance().signalGotActualVersion(QStringLiteral("1.2.4"));
    QVERIFY(ui->b_sh_do_update->isEnabled());

    TolvexTest::RecordingBoxPresenter boxes;
    // The callback runs while the blocking notice is presented, so the port is already closed when
    // the page continues after the notice.
    if (close_while_notice)
        boxes.setOnPresent([](const TolvexTest::RecordedBox&) { ZData::DM::SerialPort::instance().close(); });
    // Clears earlier frames so countOf sees only what the click causes.
    instrument.clearFrames();
    QTest::mouseClick(ui->b_sh_do_update, Qt::LeftButton);
    // The notice is presented inside the click itself, so it is counted right after mouseClick
    // returns, without waiting.
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Notification: firmware update"));
    QVERIFY(boxes.last().blocking);
    if (close_while_notice) {
        // A fixed 300 ms gives any delayed send time to show up before asserting that no frame,
        // marker or pause happened.
        QTest::qWait(300);
        QCOMPARE(instrument.countOf(0xA001), 0);
        QVERIFY(!ZData::MDevice::instance().deviceInfo().updateMarker());
        QCOMPARE(user_pause.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(instrument.countOf(0xA001), 1, TolvexTest::HANG_MS);
    QVERIFY(ZData::MDevice::instance().deviceInfo().updateMarker());
    QCOMPARE(user_pause.count(), 1);
    // The first argument of the only emission is true, meaning the sweep was paused rather than
    // resumed.
    QCOMPARE(user_pause.first().first().toBool(), true);
    QVERIFY(scan->isPaused());
}

// Over the network the reboot command is sent without waiting for a reply; the link is closed
// 100 ms later, so the instrument can restart, and opened again 3 s after that.
void TestSharedPagesReboot::tcpRebootClosesAndReopensTheLink()
{
    Ui::MainWindow* ui = _window->ui();
    auto& link = ZData::DM::TcpLink::instance();
    SimulatedInstrument instrument;
    TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
    QVERIFY(bridge.start());
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    // The same address is later compared with the link's config name to show the reopen targets
    // this bridge.
    link.open(bridge.address());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    emit ZData::MDevice::instance().signalGotActualVersion(QStringLiteral("1.2.4"));
    QVERIFY(ui->b_sh_do_update->isEnabled());

    // Times are in ms since the first 0xA001 POST reached the bridge; -1 means the event has not
    // been seen yet.
    QElapsedTimer since_reboot;
    qint64 closed_at = -1;
    qint64 opening_at = -1;
    QObject context; // the watchers below end with this function, however it ends
    connect(&bridge, &TolvexTest::InstrumentHttpBridge::signalPostReceived, &context, [&](int index) {
        // Only the first 0xA001 POST starts the timer; later POSTs leave it as it is.
        if (bridge.posts().at(index).command == 0xA001 && !since_reboot.isValid())
            since_reboot.start();
    });
    connect(&link, &ZData::DM::TcpLink::signalClosed, &context, [&] {
        // A close seen before the reboot command is ignored, and only the first close after it is
        // recorded.
        if (since_reboot.isValid() && closed_at < 0)
            closed_at = since_reboot.elapsed();
    });
    connect(&link, &ZData::DM::TcpLink::signalOpening, &context, [&] {
        // An opening counts only after the close has been recorded, so an opening before the close
        // is ignored.
        if (closed_at >= 0 && opening_at < 0)
            opening_at = since_reboot.elapsed();
    });
    TolvexTest::RecordingBoxPresenter boxes;
    QTest::mouseClick(ui->b_sh_do_update, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Notification: firmware update"));
    QTRY_VERIFY_WITH_TIMEOUT(since_reboot.isValid(), TolvexTest::HANG_MS);
    QVERIFY(ZData::MDevice::instance().deviceInfo().updateMarker());
    QTRY_VERIFY_WITH_TIMEOUT(closed_at >= 0, TolvexTest::HANG_MS);
    // Brackets the 100 ms delay with slack: a close at 100 ms passes, while one at 50 ms or 1500
    // ms fails.
    QVERIFY2(closed_at >= 90 && closed_at < 1000, qPrintable(QString::number(closed_at)));
    // Right after the close the link must not be open again unless its opening was already seen.
    QVERIFY(!link.isOpen() || opening_at >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(opening_at >= 0, TolvexTest::HANG_MS);
    // The reopen must follow the close by at least 2800 ms, which allows a little slack under the
    // 3 s delay.
    QVERIFY2(opening_at - closed_at >= 2800, qPrintable(QString::number(opening_at - closed_at)));
    QVERIFY(link.isOpen());
    QCOMPARE(link.config().name, bridge.address());
    // Exactly one reboot command across the close and the reopen, so nothing is resent once the
    // link is back.
    QCOMPARE(instrument.countOf(0xA001), 1);
    link.close();
}

// A bootloader instrument over the network, the real server client and the maker's server on
// loopback: once the image is flashed (100 %) the page closes the link 500 ms later and opens it
// again 5 s after that, towards the same bridge; no serial reconnect is scheduled.
void TestSharedPagesReboot::tcpUpdateFinishedReopensTheLink()
{
    Ui::MainWindow* ui = _window->ui();
    auto& link = ZData::DM::TcpLink::instance();
    // A 1300-byte non-constant pattern (1, 6, 11, …, wrapping at 256), so a shifted or repeated
    // chunk in the flashed image shows up in the comparison.
    QByteArray image(1300, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 5 + 1) & 0xFF);
    TolvexTest::FakeMakerServer maker;
    QVERIFY(maker.start());
    // The handler returns this as the image answer: the "00" prefix followed by the image in
    // base64.
    const QByteArray image_answer = "00" + image.toBase64();
    // Chooses the answer by the request body, checked in this order, so a body with both keys gets
    // "#OK:"; any other request gets "1.2.4".
    maker.http().setHandler([image_answer](const TolvexTest::HttpRequestRecord& request) {
        if (request.body.contains("device_soft_version"))
            return TolvexTest::FakeMakerServer::okRaw("#OK:");
        if (request.body.contains("device_type"))
            return TolvexTest::FakeMakerServer::ok(image_answer);
        return TolvexTest::FakeMakerServer::ok("1.2.4");
    });
    TolvexTest::ScopedServerHost host(maker.host());
    // The fake maker server is reached over plain HTTP, so HTTP is forced before the server client
    // is initialised.
    ZData::MServer::setForceHttp(true);
    QVERIFY(ZData::MServer::instance().init());
    Session::useRealServer();

    SimulatedInstrument instrument;
    // A bootloader fulltype makes the page show its upgrade offer after startup instead of running
    // the application path.
    instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
    TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
    QVERIFY(bridge.start());
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    link.open(bridge.address());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QMessageBox* offer = _device->upgradeOfferBox();
    QTRY_VERIFY_WITH_TIMEOUT(offer->isVisible(), TolvexTest::HANG_MS);

    // Times here are in ms since the first 100 % progress report.
    QElapsedTimer since_100;
    qint64 closed_at = -1;
    qint64 opening_at = -1;
    QObject context; // the watchers below end with this function, however it ends
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalUpdateProgress, &context, [&](int progress) {
        if (progress == 100 && !since_100.isValid())
            since_100.start();
    });
    connect(&link, &ZData::DM::TcpLink::signalClosed, &context, [&] {
        if (since_100.isValid() && closed_at < 0)
            closed_at = since_100.elapsed();
    });
    connect(&link, &ZData::DM::TcpLink::signalOpening, &context, [&] {
        if (closed_at >= 0 && opening_at < 0)
            opening_at = since_100.elapsed();
    });
    // Must stay at zero, since the finished TCP update schedules no serial reconnect.
    QSignalSpy reconnecting(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting);
    TolvexTest::RecordingBoxPresenter boxes;
    QTest::mouseClick(offer->button(QMessageBox::Yes), Qt::LeftButton);
    // Waits until the instrument holds exactly the served image, byte for byte.
    QTRY_COMPARE_WITH_TIMEOUT(instrument.flashedImage(), image, TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(since_100.isValid(), TolvexTest::HANG_MS);
    // After the 100 % report the update button is painted green.
    QCOMPARE(ui->b_sh_do_update->palette().color(QPalette::Button), QColor(Qt::green));
    // The device manager ends the finished update by closing the link itself; the page's close
    // 500 ms after the report finds it closed, and its reopen comes 5 s after that.
    QTRY_VERIFY_WITH_TIMEOUT(closed_at >= 0, TolvexTest::HANG_MS);
    QTRY_VERIFY_WITH_TIMEOUT(opening_at >= 0, TolvexTest::HANG_MS);
    // The nominal reopen is 500 ms plus 5 s, 5500 ms after the report; the window 5200–7500 allows
    // for timer slack.
    QVERIFY2(opening_at >= 5200 && opening_at < 7500, qPrintable(QString::number(opening_at)));
    QVERIFY(link.isOpen());
    QCOMPARE(link.config().name, bridge.address());
    QCOMPARE(reconnecting.count(), 0);
    QCOMPARE(boxes.count(), 0);
    link.close();
    // Waits for the server client to have no request in flight before forced HTTP is turned off,
    // so a late reply cannot reach the next test.
    Session::reset(3000);
    QTRY_COMPARE(ZData::MServer::instance().requestsInFlight(), 0);
    ZData::MServer::setForceHttp(false);
}

TOLVEX_TEST_MAIN(TestSharedPagesReboot)
#include "tst_sharedpagesreboot.moc"
