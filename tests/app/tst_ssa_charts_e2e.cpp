// The SSA charts end to end, in the whole start-up inside this process: a type-104 instrument on a
// pseudo-terminal answers -40 dBm at the point nearest 433.92 MHz and -90 dBm elsewhere. The four
// SSA views sweep until each has data; maximum hold and the waterfall go on; a MAX_VALUE marker on
// the upper-left view sits on the peak; a memory trace and a trace file are saved and loaded back
// through the traces service, a TRACE marker goes on the loaded trace and a delta marker follows.
// A PR instrument takes the line and the SSA instrument comes back: chart type, power limits, trace
// series with their visibility and all three markers are there again after the first sweep. The
// titles follow a switch to Russian; the port is closed and the instrument attached again, after
// which each view redraws once per sweep of its range. Quitting ends with code 0, no box shown.
// (The SSA pages do not exist yet: the test drives the views, the traces service and the marks
// stores directly.)

#include "app/appinitializer.h"
#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstable.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedcalibpresets.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/shared/pcshsettings.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QChart>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>
#include <QtTest>

#include <cmath>
#include <memory>

#include <yaml-cpp/yaml.h>

using ZChart::SSA::ESSAChartType;
using ZChart::SSA::ESSAMarkModType;
using ZChart::SSA::ESSAMarkType;
using ZChart::SSA::ZSSAChartView;
using ZChart::SSA::ZSSAMark;
using ZChart::SSA::ZSSAMarksStore;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
namespace Session = TolvexTest::SSASweepSession;

namespace {

constexpr quint16 SCAN = 0xDA00;
constexpr double PEAK_HZ = 433.92e6;

// -40 dBm at the point nearest 433.92 MHz of the default first range (24-1000 MHz in 1000 points,
// 0.976 MHz apart), -90 dBm elsewhere.
float peakLevel(double f_hz)
{
    return std::fabs(f_hz - PEAK_HZ) < 0.488e6 ? -40.0f : -90.0f;
}

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

template <typename Page>
Page* sharedPage()
{
    for (auto* c : UI::UIConfig::PgControllersRepo::instance().sharedControllers())
        if (auto* p = qobject_cast<Page*>(c))
            return p;
    return nullptr;
}

} // namespace

class TestSSAChartsE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeSSACharts();

private:
    void script();
    void attach();
    void everyViewHasData();
    void maxHoldAndPeakMarker();
    void tracesAndMarkers();
    void toPRClassAndBack();
    void russian();
    void reconnect();

    ZSSAChartView* view(int corner) const
    {
        return qobject_cast<ZSSAChartView*>(_window->chartViews().value(corner));
    }
    std::unique_ptr<TolvexTest::SimulatedInstrument> makeSSA();
    bool hangUp(TolvexTest::SimulatedInstrument& device);
    void open(TolvexTest::SimulatedInstrument& device, EDeviceClasses device_class);
    // Waits for n more processed events of range FIRST.
    void awaitSweeps(int n);

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _pr_device;
    std::unique_ptr<TolvexTest::SimulatedCalibPresets> _pr_presets;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _back_again;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QString _trace_path;
    double _peak_mhz = 0.0;
    double _trace_mark_mhz = 0.0;
};

std::unique_ptr<TolvexTest::SimulatedInstrument> TestSSAChartsE2E::makeSSA()
{
    auto device = std::make_unique<TolvexTest::SimulatedInstrument>();
    device->enableSSAScan(peakLevel);
    return device;
}

bool TestSSAChartsE2E::hangUp(TolvexTest::SimulatedInstrument& device)
{
    auto& link = ZData::DM::SerialPort::instance();
    QSignalSpy lost(&link, &ZData::DM::SerialPort::signalLost);
    device.hangUp();
    if (!QTest::qWaitFor([&] { return lost.count() > 0; }, 1000))
        link.slotErrorOccurred(QSerialPort::ReadError);
    return QTest::qWaitFor([&] { return lost.count() > 0 && !link.isOpen(); }, TolvexTest::HANG_MS);
}

void TestSSAChartsE2E::open(TolvexTest::SimulatedInstrument& device, EDeviceClasses device_class)
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = device.slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(ZCore::AppConfigurator::instance().getActiveDeviceClass(), device_class,
                              TolvexTest::HANG_MS);
}

void TestSSAChartsE2E::awaitSweeps(int n)
{
    int seen = 0;
    QObject context;
    connect(&scan(), &SSSADataScan::signalProcessedScanRangeData, &context, [&seen](ESSARangeNo range) {
        if (range == ESSARangeNo::FIRST)
            ++seen;
    });
    QTRY_VERIFY_WITH_TIMEOUT(seen >= n, TolvexTest::HANG_MS);
}

void TestSSAChartsE2E::attach()
{
    open(*_device, EDeviceClasses::SSA);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) >= 3, TolvexTest::HANG_MS);
}

void TestSSAChartsE2E::everyViewHasData()
{
    QCOMPARE(_window->chartViews().size(), 4);
    // The main window shows one view at first: all four switched on, four ranges in the rotation.
    for (int corner = 0; corner < 4; ++corner)
        view(corner)->setActive(true);
    QCOMPARE(scan().getActiveViewsCount(), quint16(4));
    for (int corner = 0; corner < 4; ++corner) {
        ZSSAChartView* v = view(corner);
        QVERIFY(v);
        QVERIFY(v->isLoaded());
        QCOMPARE(v->getChartArrange(), corner);
        QTRY_VERIFY_WITH_TIMEOUT(v->getSpectrumSeries()->count() > 0, TolvexTest::HANG_MS);
    }
}

// Maximum hold and the waterfall on; a MAX_VALUE marker on the upper-left view reads the peak.
void TestSSAChartsE2E::maxHoldAndPeakMarker()
{
    traces().setTraceHolderMode(SSSATraces::MAX_HOLD);
    for (int corner = 0; corner < 4; ++corner)
        view(corner)->setWaterfallEnabled(1);
    ZSSAChartView* ul = view(0);
    ZSSAMarksStore* store = ul->getMarksStore();
    ul->setTargetSeriesIdx(0);
    store->createMark(500.0);
    ZSSAMark* peak = store->getMark(0);
    peak->setType(quint16(ESSAMarkType::MAX_VALUE));
    awaitSweeps(2);
    QTRY_VERIFY_WITH_TIMEOUT(ul->getHolderSeries()->count() > 0, TolvexTest::HANG_MS);
    for (int corner = 0; corner < 4; ++corner)
        QCOMPARE(view(corner)->getWaterfallEnabled(), 1);
    _peak_mhz = peak->getMoveStrategy()->getFreqMHz();
    QVERIFY2(std::fabs(_peak_mhz * 1e6 - PEAK_HZ) < 0.5e6, qPrintable(QString::number(_peak_mhz, 'f', 6)));
    QCOMPARE(peak->getReadoutText(), QStringLiteral("Power        -40.00 dBm"));
    QVERIFY(ul->getMarksTable()->isVisible());
    QVERIFY(ul->getMarksTable()->getText().startsWith(QStringLiteral("M1")));
}

// A memory trace and a trace file through the traces service; a TRACE marker on the loaded trace and
// a delta marker on the live spectrum.
void TestSSAChartsE2E::tracesAndMarkers()
{
    ZSSAChartView* ul = view(0);
    ZSSAMarksStore* store = ul->getMarksStore();
    QVERIFY(traces().saveTraceFile(_trace_path, ESSARangeNo::FIRST));
    QVERIFY(traces().readTraceFile(_trace_path));
    QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
    QCOMPARE(traces().getTracesStore()->getTracesCount(), 2);

    // The file trace is series 1; the marker reads the trace, not the live spectrum.
    const quint16 trace_series = 1;
    QVERIFY(ul->isValidSeriesIdx(trace_series));
    ul->setTargetSeriesIdx(trace_series);
    store->createMark(600.0);
    ZSSAMark* on_trace = store->getMark(1);
    QCOMPARE(on_trace->getSeriesIdx(), trace_series);
    _trace_mark_mhz = on_trace->getMoveStrategy()->getFreqMHz();
    QVERIFY(std::fabs(_trace_mark_mhz - 600.0) < 0.5);
    QCOMPARE(on_trace->getReadoutText(), QStringLiteral("Power        -90.00 dBm"));

    ul->setTargetSeriesIdx(0);
    store->createMark(700.0);
    store->setRefMark(store->getMark(1), true);
    store->setMarkDelta(store->getMark(2), true);
    QCOMPARE(store->getMark(2)->getLabel(), QStringLiteral("D1"));
    QVERIFY(std::fabs(store->getMark(2)->getMoveStrategy()->getDelta() - 100.0) < 1.0);
}

// A PR instrument takes the line; the SSA instrument comes back: the views' chart type, limits and
// trace series, and the three markers after the first sweep.
void TestSSAChartsE2E::toPRClassAndBack()
{
    ZSSAChartView* ul = view(0);
    ul->getChartConfig()->setPowerAxisMin(-110);
    ul->getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
    QCOMPARE(ul->getAxisY()->min(), -110.0);
    // The file trace's series hidden on this view.
    QCOMPARE(ul->getTraceSeriesStoresCount(), 2);
    ul->getTraceSeriesStore(0)->setSeriesVisible(false);

    QVERIFY(hangUp(*_device));
    _pr_device = std::make_unique<TolvexTest::SimulatedInstrument>();
    _pr_device->setDeviceId(4, 5, 6);
    _pr_device->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=3"));
    _pr_device->enablePRScan();
    _pr_presets = std::make_unique<TolvexTest::SimulatedCalibPresets>(*_pr_device);
    _pr_presets->setPreset(0, TolvexTest::SimulatedCalibPresets::ideal(1000000, 8800000000, 1000));
    open(*_pr_device, EDeviceClasses::VNA_PR);
    QVERIFY(!ul->isLoaded());
    QVERIFY(!ul->getMarksStore());

    QVERIFY(hangUp(*_pr_device));
    _back_again = makeSSA();
    open(*_back_again, EDeviceClasses::SSA);
    QVERIFY(ul->isLoaded());
    QCOMPARE(ul->getChartType(), ESSAChartType::SPECTRUM);
    QCOMPARE(ul->getChartConfig()->getPowerAxisMin(), -110.0);
    QCOMPARE(ul->getAxisY()->min(), -110.0);
    // The file trace comes back, still hidden here.
    QCOMPARE(ul->getTraceSeriesStoresCount(), 1);
    QVERIFY(!ul->getTraceSeriesStore(0)->isSeriesVisible());
    // The markers come back with the first live data.
    QTRY_COMPARE_WITH_TIMEOUT(ul->getMarksStore()->getMarksCount(), 3, TolvexTest::HANG_MS);
    ZSSAMarksStore* store = ul->getMarksStore();
    QCOMPARE(store->getMark(0)->getType(), quint16(ESSAMarkType::MAX_VALUE));
    QCOMPARE(store->getMark(1)->getLabel(), QStringLiteral("R"));
    // The memory trace is gone; the file trace is series 1 again and its marker on it.
    QCOMPARE(traces().getTracesStore()->getTracesCount(), 1);
    QCOMPARE(store->getMark(1)->getSeriesIdx(), quint16(1));
    // On the same point of the trace as before (a trace marker saved at its point's frequency).
    QVERIFY2(std::fabs(store->getMark(1)->getMoveStrategy()->getFreqMHz() - _trace_mark_mhz) < 1e-5,
             qPrintable(QString::number(store->getMark(1)->getMoveStrategy()->getFreqMHz(), 'f', 6)));
    QCOMPARE(store->getMark(1)->getReadoutText(), QStringLiteral("Power        -90.00 dBm"));
    QCOMPARE(store->getMark(2)->getLabel(), QStringLiteral("D1"));
    awaitSweeps(1);
    QVERIFY(std::fabs(store->getMark(0)->getMoveStrategy()->getFreqMHz() - _peak_mhz) < 1e-6);
    QCOMPARE(store->getMark(0)->getReadoutText(), QStringLiteral("Power        -40.00 dBm"));
}

void TestSSAChartsE2E::russian()
{
    ZSSAChartView* ul = view(0);
    QCOMPARE(ul->chart()->title(), QStringLiteral("Spectrum"));
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    QVERIFY(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    for (int corner = 0; corner < 4; ++corner) {
        QTRY_COMPARE(view(corner)->chart()->title(), QStringLiteral("Спектр"));
        QCOMPARE(view(corner)->getAxisX()->titleText(), QStringLiteral("Частота (МГц)"));
    }
    QTRY_VERIFY(ul->getMarksTable()->getText().contains(QStringLiteral("МГц")));
}

// The port closed and the instrument attached again: the sweeps resume and each view redraws its
// spectrum once per processed event of its range.
void TestSSAChartsE2E::reconnect()
{
    ZData::DM::SerialPort::instance().close();
    QVERIFY(!ZData::DM::SerialPort::instance().isOpen());
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _back_again->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QVERIFY(Session::pauseAndDrain());
    ZSSAChartView* ul = view(0);
    QSignalSpy replaced(ul->getSpectrumSeries(), &QtCharts::QXYSeries::pointsReplaced);
    int events = 0;
    QObject context;
    connect(&scan(), &SSSADataScan::signalProcessedScanRangeData, &context, [&events](ESSARangeNo range) {
        if (range == ESSARangeNo::FIRST)
            ++events;
    });
    scan().setIsPaused(false, true);
    QTRY_VERIFY_WITH_TIMEOUT(events >= 3, TolvexTest::HANG_MS);
    QVERIFY(Session::pauseAndDrain());
    QCOMPARE(replaced.count(), events);
    QCOMPARE(ul->getMarksStore()->getMarksCount(), 3);
}

void TestSSAChartsE2E::script()
{
    QTRY_VERIFY(ZApp::AppInitializer::instance().getMainWindow());
    _window = ZApp::AppInitializer::instance().getMainWindow();
    _ui = _window->ui();
    attach();
    if (QTest::currentTestFailed())
        return;
    everyViewHasData();
    if (QTest::currentTestFailed())
        return;
    maxHoldAndPeakMarker();
    if (QTest::currentTestFailed())
        return;
    tracesAndMarkers();
    if (QTest::currentTestFailed())
        return;
    toPRClassAndBack();
    if (QTest::currentTestFailed())
        return;
    russian();
    if (QTest::currentTestFailed())
        return;
    reconnect();
}

void TestSSAChartsE2E::wholeSSACharts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _trace_path = QDir(dir.path()).filePath(QStringLiteral("sweep.txt"));
    TolvexTest::RecordingBoxPresenter boxes;
    _device = makeSSA();
    QVERIFY(_device->isValid());

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(180000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);
}

TOLVEX_TEST_MAIN(TestSSAChartsE2E)
#include "tst_ssa_charts_e2e.moc"
