// A firmware update from the device page in the whole start-up, nothing of ours replaced: the maker's
// server faked on loopback (reached through TOLVEXVL_SERVER_HOST, plain http by the force_http launch
// option), the real server client, and a simulated instrument in its bootloader on a pseudo-terminal.
// The start-up's version request brings the offer; accepting it flashes the server's image without a
// reboot notice, the page shows the finished update and the link reconnects about 1.5 s later.

#include "app/appinitializer.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/stm/msettings.h"
#include "tests/app/forcehttpmain.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>


using Controller::Shared::PCShDevice;
using TolvexTest::FakeMakerServer;
using TolvexTest::HttpRequestRecord;
using TolvexTest::SimulatedInstrument;

class TestAppInitializerFlash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bootloaderFlashFromTheOffer();

private:
    void script();

    FakeMakerServer* _maker = nullptr;
    SimulatedInstrument* _instrument = nullptr;
    TolvexTest::RecordingBoxPresenter* _boxes = nullptr;
    QByteArray _image;
};

namespace {

PCShDevice* devicePage()
{
    for (auto* controller : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* page = qobject_cast<PCShDevice*>(controller))
            return page;
    return nullptr;
}

} // namespace

void TestAppInitializerFlash::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    Ui::MainWindow* ui = initializer.getMainWindow()->ui();
    PCShDevice* page = devicePage();
    QVERIFY(page);

    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _instrument->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(ZData::MDevice::instance().deviceInfo().state(), ZData::EDeviceStates::BOOTLOADER);

    // The start-up asked the server for the newest version; its answer offers the update.
    QMessageBox* offer = page->upgradeOfferBox();
    QVERIFY(offer);
    QTRY_VERIFY_WITH_TIMEOUT(offer->isVisible(), TolvexTest::HANG_MS);
    QCOMPARE(ui->l_sh_actual_version->text(), QStringLiteral("1.2.4"));
    QCOMPARE(_maker->updateRequests().size(), 1);
    QCOMPARE(_maker->updateRequests().first().body, QByteArray("device_number=1-2-3"));

    // What the page shows at the moment the 100 % report has been handled.
    bool green_at_100 = false;
    bool notice_at_100 = false;
    QElapsedTimer since_100;
    QObject context; // the watcher ends with this function, however it ends
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalUpdateProgress, &context, [&](int progress) {
            if (progress != 100)
                return;
            green_at_100 = ui->b_sh_do_update->palette().color(QPalette::Button) == QColor(Qt::green);
            notice_at_100 = page->finishedUpdateBox()->isVisible();
            since_100.start();
        });
    QSignalSpy reconnecting(&ZData::MConnection::instance(), &ZData::MConnection::signalReconnecting);
    const int boxes_before = _boxes->count();
    QTest::mouseClick(offer->button(QMessageBox::Yes), Qt::LeftButton);
    QCOMPARE(_boxes->count(), boxes_before); // no reboot notice in the bootloader

    QTRY_COMPARE_WITH_TIMEOUT(_instrument->flashedImage(), _image, TolvexTest::HANG_MS);
    QCOMPARE(_instrument->countOf(0xB004), 1);
    QCOMPARE(_instrument->declaredImageSize(), 1300);
    QCOMPARE(_instrument->declaredChunkCount(), 3);
    QCOMPARE(_instrument->countOf(0xB005), 3);
    // The image came from the server, asked for this instrument.
    bool image_asked = false;
    for (const HttpRequestRecord& request : _maker->updateRequests())
        image_asked = image_asked
                      || request.body == QByteArray("device_number=1-2-3&device_type=100&program_type=1&memory_area=0");
    QVERIFY(image_asked);

    QTRY_VERIFY_WITH_TIMEOUT(since_100.isValid(), TolvexTest::HANG_MS);
    QVERIFY(green_at_100);
    QVERIFY(notice_at_100);
    QTRY_COMPARE_WITH_TIMEOUT(reconnecting.count(), 1, TolvexTest::HANG_MS);
    QVERIFY2(since_100.elapsed() >= 1400, qPrintable(QString::number(since_100.elapsed())));
    QTRY_VERIFY_WITH_TIMEOUT(!page->finishedUpdateBox()->isVisible(), TolvexTest::HANG_MS);
    QCOMPARE(_boxes->count(), boxes_before);
}

void TestAppInitializerFlash::bootloaderFlashFromTheOffer()
{
    _image = QByteArray(1300, '\0');
    for (int i = 0; i < _image.size(); ++i)
        _image[i] = char((i * 7 + 3) & 0xFF);

    FakeMakerServer maker;
    QVERIFY(maker.start());
    const QByteArray image_answer = "00" + _image.toBase64();
    // Runs on the fake server's thread: copies only.
    maker.http().setHandler([image_answer](const HttpRequestRecord& request) {
        if (request.body.contains("device_soft_version"))
            return FakeMakerServer::okRaw("#OK:");
        if (request.body.contains("device_type"))
            return FakeMakerServer::ok(image_answer);
        return FakeMakerServer::ok("1.2.4");
    });
    TolvexTest::ScopedServerHost host(maker.host());
    _maker = &maker;

    TolvexTest::RecordingBoxPresenter boxes;
    _boxes = &boxes;
    SimulatedInstrument instrument; // id 1-2-3, firmware 1.2.3
    QVERIFY(instrument.isValid());
    instrument.setFulltype(SimulatedInstrument::bootloaderFulltype(100));
    _instrument = &instrument;

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(60000);
    ZCore::MSettings::instance().unloadSettings();
    QCOMPARE(result, 0);
}

TOLVEX_FORCE_HTTP_TEST_MAIN(TestAppInitializerFlash)
#include "tst_appinitializer_flash.moc"
