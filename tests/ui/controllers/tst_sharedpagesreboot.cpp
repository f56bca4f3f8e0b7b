// The device page's reboot into update mode over a real serial link to a SimulatedInstrument in its
// application: the blocking notice first, then 0xA001 on the wire and the update marker on the
// record; nothing is sent when the port closed while the notice was up.

#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/mlocalization.h"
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

class TestSharedPagesReboot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void rebootReachesTheInstrument_data();
    void rebootReachesTheInstrument();
    void bootloaderFlashFromTheOffer();

private:
    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    MainWindow* _window = nullptr;
    PCShDevice* _device = nullptr;
};

void TestSharedPagesReboot::initTestCase()
{
    QVERIFY(_catalogue.isLoaded());
    Session::initManagers();
    QVERIFY(ZCore::MSettings::instance().init());
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    for (auto* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (!_device)
            _device = qobject_cast<PCShDevice*>(controller);
    QVERIFY(_device);
    QVERIFY(_device->load());
}

void TestSharedPagesReboot::init()
{
    Session::reset(300);
}

void TestSharedPagesReboot::cleanupTestCase()
{
    Session::reset(0);
    _device->unload();
    delete _window;
}

void TestSharedPagesReboot::rebootReachesTheInstrument_data()
{
    QTest::addColumn<bool>("close_while_notice");
    QTest::newRow("link still open") << false;
    QTest::newRow("port closed under the notice") << true;
}

void TestSharedPagesReboot::rebootReachesTheInstrument()
{
    QFETCH(bool, close_while_notice);
    Ui::MainWindow* ui = _window->ui();
    SimulatedInstrument instrument;
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QVERIFY(Session::open(instrument));
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, 5000);
    QCOMPARE(ui->b_sh_device_id->text(), QStringLiteral("1-2-\n3"));
    emit ZData::MDevice::instance().signalGotActualVersion(QStringLiteral("1.2.4"));
    QVERIFY(ui->b_sh_do_update->isEnabled());

    TolvexTest::RecordingBoxPresenter boxes;
    if (close_while_notice)
        boxes.setOnPresent([](const TolvexTest::RecordedBox&) { ZData::DM::SerialPort::instance().close(); });
    instrument.clearFrames();
    QTest::mouseClick(ui->b_sh_do_update, Qt::LeftButton);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.last().title, QStringLiteral("Notification: firmware update"));
    QVERIFY(boxes.last().blocking);
    if (close_while_notice) {
        QTest::qWait(300);
        QCOMPARE(instrument.countOf(0xA001), 0);
        QVERIFY(!ZData::MDevice::instance().deviceInfo().updateMarker());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(instrument.countOf(0xA001), 1, 5000);
    QVERIFY(ZData::MDevice::instance().deviceInfo().updateMarker());
}

void TestSharedPagesReboot::bootloaderFlashFromTheOffer()
{
    Ui::MainWindow* ui = _window->ui();
    QByteArray image(1300, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    TolvexTest::FakeServer server;
    server.setUpdateResult(ZData::EServerCommands::GET_UPDATE, image);
    SimulatedInstrument instrument;
    instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    QVERIFY(Session::open(instrument));
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, 5000);
    emit ZData::MDevice::instance().signalGotActualVersion(QStringLiteral("1.2.4"));
    QMessageBox* offer = _device->upgradeOfferBox();
    QVERIFY(offer->isVisible());

    // What the page shows at the moment the 100 % report has been handled.
    bool green_at_100 = false;
    bool notice_at_100 = false;
    QElapsedTimer since_100;
    QMetaObject::Connection watch = connect(&ZData::MDevice::instance(), &ZData::MDevice::signalUpdateProgress, this,
                                            [&](int progress) {
                                                if (progress != 100)
                                                    return;
                                                green_at_100 = ui->b_sh_do_update->palette().color(QPalette::Button)
                                                               == QColor(Qt::green);
                                                notice_at_100 = _device->finishedUpdateBox()->isVisible();
                                                since_100.start();
                                            });
    QSignalSpy reconnecting(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting);
    TolvexTest::RecordingBoxPresenter boxes;
    QTest::mouseClick(offer->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(boxes.count(), 0); // no reboot notice in the bootloader
    QTRY_COMPARE_WITH_TIMEOUT(instrument.flashedImage(), image, 10000);
    QCOMPARE(instrument.countOf(0xB004), 1);
    QCOMPARE(instrument.countOf(0xB005), 3);
    QTRY_VERIFY_WITH_TIMEOUT(since_100.isValid(), 5000);
    QVERIFY(green_at_100);
    QVERIFY(notice_at_100);
    QTRY_COMPARE_WITH_TIMEOUT(reconnecting.count(), 1, 5000);
    QVERIFY2(since_100.elapsed() >= 1400, qPrintable(QString::number(since_100.elapsed())));
    QCOMPARE(boxes.count(), 0);
    disconnect(watch);
    ZData::MConnection::instance().releaseTimers();
}

TOLVEX_TEST_MAIN(TestSharedPagesReboot)
#include "tst_sharedpagesreboot.moc"
