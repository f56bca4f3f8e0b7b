// The device page's firmware offer for an instrument running its application, in the whole start-up
// and nothing of ours replaced: the maker's server faked on loopback (TOLVEXVL_SERVER_HOST, force_http)
// offers a newer version at the start-up; accepting the offer shows the blocking reboot notice,
// pauses the running sweep on the user's behalf, marks the device record and sends the reboot into
// update mode (0xA001) to the simulated instrument.

#include "app/appinitializer.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/stm/msettings.h"
#include "core/services/abstract/asdatascan.h"
#include "tests/app/forcehttpmain.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/fakemakerserver.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Controller::Shared::PCShDevice;
using TolvexTest::FakeMakerServer;
using TolvexTest::HttpRequestRecord;
using TolvexTest::SimulatedInstrument;

class TestAppInitializerReboot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationRebootsIntoUpdateMode();

private:
    void script();

    SimulatedInstrument* _instrument = nullptr;
    TolvexTest::RecordingBoxPresenter* _boxes = nullptr;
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

void TestAppInitializerReboot::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    Ui::MainWindow* ui = initializer.getMainWindow()->ui();
    PCShDevice* page = devicePage();
    QVERIFY(page);

    ZData::DM::SerialPort::instance().portName() = _instrument->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    // The start-up's version request brings the offer (a box of the PR class's load); the sweep runs
    // meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(page->upgradeOfferBox() && page->upgradeOfferBox()->isVisible(), TolvexTest::HANG_MS);
    QMessageBox* offer = page->upgradeOfferBox();
    QCOMPARE(ui->l_sh_actual_version->text(), QStringLiteral("1.2.4"));
    QCOMPARE(ui->b_sh_device_id->text(), QStringLiteral("1-2-\n3"));
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getActivePreset();
    ZData::Abstract::ASDataScan* scan = preset ? preset->getDataScan() : nullptr;
    QVERIFY(scan);
    QTRY_VERIFY_WITH_TIMEOUT(!scan->isPaused() && _instrument->prScanRequests().size() >= 2, TolvexTest::HANG_MS);
    QVERIFY(!ZData::MDevice::instance().deviceInfo().updateMarker());

    QSignalSpy user_pause(scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
    const int boxes_before = _boxes->count();
    QTest::mouseClick(offer->button(QMessageBox::Yes), Qt::LeftButton);
    QTRY_COMPARE(_boxes->count(), boxes_before + 1);
    QCOMPARE(_boxes->last().title, QStringLiteral("Notification: firmware update"));
    QVERIFY(_boxes->last().blocking);
    QTRY_COMPARE_WITH_TIMEOUT(_instrument->countOf(0xA001), 1, TolvexTest::HANG_MS);
    QVERIFY(ZData::MDevice::instance().deviceInfo().updateMarker());
    QCOMPARE(user_pause.count(), 1);
    QCOMPARE(user_pause.first().first().toBool(), true);
    QVERIFY(scan->isPaused());
    // Nothing is flashed to a running application.
    QCOMPARE(_instrument->countOf(0xB004), 0);
}

void TestAppInitializerReboot::applicationRebootsIntoUpdateMode()
{
    FakeMakerServer maker;
    QVERIFY(maker.start());
    // Runs on the fake server's thread: copies only.
    maker.http().setHandler([](const HttpRequestRecord& request) {
        if (request.body.contains("device_soft_version"))
            return FakeMakerServer::okRaw("#OK:");
        if (request.body.contains("device_type"))
            return FakeMakerServer::ok("00" + QByteArray(600, 'x').toBase64());
        return FakeMakerServer::ok("1.2.4");
    });
    TolvexTest::ScopedServerHost host(maker.host());

    TolvexTest::RecordingBoxPresenter boxes;
    _boxes = &boxes;
    SimulatedInstrument instrument; // type 100, id 1-2-3, firmware 1.2.3, in its application
    QVERIFY(instrument.isValid());
    instrument.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
    instrument.enablePRScan();
    _instrument = &instrument;

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(60000);
    ZCore::MSettings::instance().unloadSettings();
    QCOMPARE(result, 0);
    // The version the page offered came from the maker's server, asked for this instrument.
    bool version_asked = false;
    for (const HttpRequestRecord& request : maker.updateRequests())
        version_asked = version_asked || request.body == QByteArray("device_number=1-2-3");
    QVERIFY(version_asked);
}

TOLVEX_FORCE_HTTP_TEST_MAIN(TestAppInitializerReboot)
#include "tst_appinitializer_reboot.moc"
#include "tests/support/hangbound.h"
