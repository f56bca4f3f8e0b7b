// The PR plots page in the whole start-up, with a simulated PR instrument on a pseudo-terminal and
// the sweep running: a scan-channel change through the page waits for the reply in flight (both
// boxes disabled until it is handled), then the upper-left view on S11 and the upper-right view on
// S21 make every later scan request ask for both channels (header options 0).

#include "app/appinitializer.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/PR/pcprcharts.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QtTest>

using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartView;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;

class TestAppInitializerPRCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void channelChangeWaitsForTheReplyInFlight();

private:
    void script();
    // Chooses a channel in the page's box and waits until the page has applied it.
    void chooseChannel(int row);

    TolvexTest::SimulatedInstrument* _device = nullptr;
    MainWindow* _window = nullptr;
};

namespace {

Controller::PR::PCPRCharts* chartsPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().controllersFor(EDeviceClasses::VNA_PR))
        if (auto* p = qobject_cast<Controller::PR::PCPRCharts*>(c))
            return p;
    return nullptr;
}

ZPRChartView* prView(MainWindow* window, int i)
{
    return qobject_cast<ZPRChartView*>(window->chartViews().value(i));
}

} // namespace

void TestAppInitializerPRCharts::chooseChannel(int row)
{
    Ui::MainWindow* ui = _window->ui();
    QComboBox* channels = ui->comb_pr_plots_scan_channel;
    QComboBox* types = ui->comb_pr_plots_type;
    ZPRChartView* bound = qobject_cast<ZPRChartView*>(_window->selectedChartView());
    QVERIFY(bound);
    const EPRScanChannels before = bound->getScanChannel();
    QVERIFY(!SPRDataScan::instance().isPaused());

    // What the page shows when the reply that was on its way has been handled.
    bool reply_seen = false;
    bool disabled_at_reply = false;
    bool old_channel_at_reply = false;
    QObject context; // the watcher ends with this function, however it ends
    connect(&SPRDataScan::instance(), &SPRDataScan::signalPreparingNextIteration, &context, [&] {
            if (reply_seen)
                return;
            reply_seen = true;
            disabled_at_reply = !channels->isEnabled() && !types->isEnabled();
            old_channel_at_reply = bound->getScanChannel() == before;
        });
    channels->setCurrentIndex(row);
    const bool disabled_at_once = !channels->isEnabled() && !types->isEnabled();
    const bool old_channel_at_once = bound->getScanChannel() == before;
    QTRY_VERIFY_WITH_TIMEOUT(channels->isEnabled(), TolvexTest::HANG_MS);
    QVERIFY(disabled_at_once);
    QVERIFY(old_channel_at_once);
    QVERIFY(reply_seen);
    QVERIFY(disabled_at_reply);
    QVERIFY(old_channel_at_reply);
    QVERIFY(types->isEnabled());
    QCOMPARE(bound->getScanChannel(), EPRScanChannels(row + 1));
    QVERIFY(!SPRDataScan::instance().isPaused());
}

void TestAppInitializerPRCharts::script()
{
    auto& initializer = ZApp::AppInitializer::instance();
    QTRY_VERIFY(initializer.getMainWindow());
    _window = initializer.getMainWindow();
    Ui::MainWindow* ui = _window->ui();

    _device->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
    _device->enablePRScan();
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(_window->selectedChartView(), _window->chartViews().value(0), TolvexTest::HANG_MS);
    // The sweep runs on its own after the instrument's start-up.
    QTRY_VERIFY_WITH_TIMEOUT(_device->prScanRequests().size() >= 3, TolvexTest::HANG_MS);
    QVERIFY(!SPRDataScan::instance().isPaused());

    ZPRChartView* ul = prView(_window, 0);
    ZPRChartView* ur = prView(_window, 1);
    QVERIFY(ul && ur && ul->isVisible() && ur->isVisible());
    QCOMPARE(ul->getScanChannel(), EPRScanChannels::S11);

    // The user opens the plots page and picks the upper-right view.
    auto* page = chartsPage();
    QVERIFY(page);
    QTest::mouseClick(page->mainMenuButton(), Qt::LeftButton);
    QVERIFY(ui->p_pr_charts->isVisible());
    ur->select();
    QCOMPARE(_window->selectedChartView(), ur);

    // Both views on S11 first: the instrument is asked for S11 alone.
    if (ur->getScanChannel() != EPRScanChannels::S11)
        chooseChannel(0);
    int seen = _device->prScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(_device->prScanRequests().size() >= seen + 2, TolvexTest::HANG_MS);
    QCOMPARE(_device->prScanRequests().last().options, quint16(1));

    // S21 on the upper-right view while the sweep runs.
    chooseChannel(1);
    QCOMPARE(ui->comb_pr_plots_type->currentText(), QStringLiteral("Phase"));
    QCOMPARE(ur->getChartType(), EPRChartType::PHASE);
    QCOMPARE(ul->getScanChannel(), EPRScanChannels::S11);
    seen = _device->prScanRequests().size();
    QTRY_VERIFY_WITH_TIMEOUT(_device->prScanRequests().size() >= seen + 3, TolvexTest::HANG_MS);
    const auto requests = _device->prScanRequests();
    for (int i = seen; i < requests.size(); ++i)
        QCOMPARE(requests.at(i).options, quint16(0));
}

void TestAppInitializerPRCharts::channelChangeWaitsForTheReplyInFlight()
{
    TolvexTest::RecordingBoxPresenter boxes;
    TolvexTest::SimulatedInstrument device;
    QVERIFY(device.isValid());
    _device = &device;

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(60000);
    ZCore::MSettings::instance().unloadSettings();
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);
}

TOLVEX_TEST_MAIN(TestAppInitializerPRCharts)
#include "tst_appinitializer_prcharts.moc"
