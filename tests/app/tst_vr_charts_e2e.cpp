// The VR charts end to end, in the whole start-up inside this process: a type-8 instrument (an open
// line of one-way 60 ns, an ideal factory calibration in slot 0) on a pseudo-terminal. The four VR
// views fill the chart area; after a sweep of 1000-3000 MHz in 1000 points the upper-left view goes
// through all 11 chart types; a DTF_PEAK mark on the lower-right DTF view sits on the first peak;
// marks double-clicked on the two upper views are chained and move together; the sweep is saved
// through the VR traces service and loaded back (one trace series per view); the language is
// switched to Russian; the port is closed and the instrument attached again, after which each view
// holds one series per trace and its marks once. Quitting ends with code 0 and leaves the trace
// file listed in the profile.

#include "app/appinitializer.h"
#include "charts/VR/avrmarkmove.h"
#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/hangbound.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/simulatedvrcalibslots.h"
#include "tests/support/testmain.h"
#include "tests/support/vrsweepsession.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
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
#include <QtTest>

#include <cmath>
#include <complex>
#include <memory>

#include <yaml-cpp/yaml.h>

using ZChart::VR::EVRChartType;
using ZChart::VR::EVRMarkType;
using ZChart::VR::ZVRChartView;
using ZChart::VR::ZVRMark;
using ZData::EDeviceClasses;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;
using Slots = TolvexTest::SimulatedVRCalibSlots;
namespace Session = TolvexTest::VRSweepSession;

namespace {

constexpr quint16 SCAN = 0xDA00;

// An open line of one-way delay 60 ns: the reflection comes back after 120 ns.
std::complex<float> openLine(quint64 f_hz)
{
    const double a = -6.283185307179586 * double(f_hz) * 120e-9;
    return {float(std::cos(a)), float(std::sin(a))};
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

class TestVRChartsE2E : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeVRCharts();

private:
    void script();
    void attach();
    void viewsFillTheChartArea();
    void allChartTypes();
    void dtfPeak();
    void chainedMarks();
    void traceFile();
    void russian();
    void reconnect();

    ZVRChartView* view(int corner) const { return qobject_cast<ZVRChartView*>(_window->chartViews().value(corner)); }
    // One whole sweep, then the scan paused with every point of it processed.
    void sweepAndPause();
    QPoint pixelOf(ZVRChartView* v, int idx) const;

    std::unique_ptr<TolvexTest::SimulatedInstrument> _device;
    std::unique_ptr<Slots> _slots;
    MainWindow* _window = nullptr;
    Ui::MainWindow* _ui = nullptr;
    QString _trace_path;
    int _marks_before[4] = {};
};

void TestVRChartsE2E::sweepAndPause()
{
    QVERIFY(Session::pauseAndDrain());
    QObject context;
    connect(&SVRDataScan::instance(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice, &context,
            [] { SVRDataScan::instance().setIsPaused(true, true); });
    SVRDataScan::instance().setIsPaused(false, true);
    QTRY_VERIFY_WITH_TIMEOUT(SVRDataScan::instance().isPaused() && SVRDataScan::instance().getProcessedPointsCount() == 1000,
                             TolvexTest::HANG_MS);
}

QPoint TestVRChartsE2E::pixelOf(ZVRChartView* v, int idx) const
{
    const QPointF scene = v->chart()->mapToScene(v->chart()->mapToPosition(v->getSeriesPoint(0, idx), v->getLiveSeries()));
    return v->mapFromScene(scene);
}

void TestVRChartsE2E::attach()
{
    QSignalSpy startup(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished);
    ZData::DM::SerialPort::instance().portName() = _device->slavePath();
    ZData::DM::SerialPort::instance().open(QString());
    QTRY_COMPARE_WITH_TIMEOUT(startup.count(), 1, TolvexTest::HANG_MS);
    QTRY_COMPARE_WITH_TIMEOUT(UI::UIConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_VR,
                              TolvexTest::HANG_MS);
    const int seen = _device->countOf(SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) >= seen + 3, TolvexTest::HANG_MS);
}

void TestVRChartsE2E::viewsFillTheChartArea()
{
    QCOMPARE(_window->chartViews().size(), 4);
    // The arrangement of four views in two rows and two columns.
    _window->changeArrangementConfig(11);
    QRect united;
    int area = 0;
    for (int corner = 0; corner < 4; ++corner) {
        ZVRChartView* v = view(corner);
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->isVisible(), TolvexTest::HANG_MS);
        QVERIFY(v->isLoaded());
        QCOMPARE(v->getChartArrange(), corner);
        united |= v->geometry();
        area += v->width() * v->height();
    }
    const QRect cluster = _ui->chart_cluster->contentsRect();
    QVERIFY2(area * 100 >= cluster.width() * cluster.height() * 95, qPrintable(QString::number(area)));
    QVERIFY(cluster.contains(united.adjusted(1, 1, -1, -1)));
}

// 1000-3000 MHz in 1000 points; the upper-left view shows the sweep in every chart type.
void TestVRChartsE2E::allChartTypes()
{
    QVERIFY(Session::pauseAndDrain());
    ZData::VR::DS::VRRangeSliced* range = SVRDataScan::instance().getScanRange();
    range->setStart(ZCommon::TFrequency::fromHz(1e9), false);
    range->setStop(ZCommon::TFrequency::fromHz(3e9), false);
    range->setPoints(1000, true);
    sweepAndPause();
    ZVRChartView* ul = view(0);
    const QVector<EVRChartType> types = ZChart::VR::ZVRChartConfig::getChartTypes();
    QCOMPARE(types.size(), 11);
    for (EVRChartType type : types) {
        ul->setChartType(type);
        QCOMPARE(ul->getChartType(), type);
        // The DTF chart shows the time response of the 1000 points in 1024.
        QCOMPARE(ul->getLiveSeries()->count(), type == EVRChartType::DTF ? 1024 : 1000);
    }
    ul->setChartType(EVRChartType::LOG_MAG);
}

void TestVRChartsE2E::dtfPeak()
{
    ZVRChartView* br = view(3);
    br->setChartType(EVRChartType::DTF);
    QCOMPARE(br->getLiveSeries()->count(), 1024);
    br->setTargetSeriesIdx(0);
    br->getMarksStore()->createMark(false, 0.0);
    ZVRMark* peak = br->getMarksStore()->getMarks().last();
    peak->setType(EVRMarkType::DTF_PEAK);
    QCOMPARE(peak->getMoveStrategy()->getIdx(), 246);
    QCOMPARE(peak->getProcessStrategy()->getText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Time:       60.00 ns"));
    // An automatic mark would hold a chain of its index in place: it goes before the chaining.
    br->getMarksStore()->removeMark(peak, true);
}

// Left double clicks on the two upper views, the marks chained: moving one moves the other.
void TestVRChartsE2E::chainedMarks()
{
    ZVRChartView* ul = view(0);
    ZVRChartView* ur = view(1);
    ur->setChartType(EVRChartType::LOG_MAG);
    QCoreApplication::processEvents();
    QTest::mouseDClick(ul->viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(ul, 300));
    QTest::mouseDClick(ur->viewport(), Qt::LeftButton, Qt::NoModifier, pixelOf(ur, 700));
    QCOMPARE(ul->getMarksStore()->getMarksCount(), 1);
    QCOMPARE(ur->getMarksStore()->getMarksCount(), 1);
    ZVRMark* left = ul->getMarksStore()->getMark(0);
    ZVRMark* right = ur->getMarksStore()->getMark(0);
    QVERIFY(std::abs(left->getMoveStrategy()->getIdx() - 300) <= 2);
    QVERIFY(std::abs(right->getMoveStrategy()->getIdx() - 700) <= 2);
    QVERIFY(ul->getMarksTable()->isVisible());

    ul->getMarksStore()->setMarkChained(left, true);
    QVERIFY(right->isChained());
    QCOMPARE(right->getMoveStrategy()->getIdx(), left->getMoveStrategy()->getIdx());
    left->getMoveStrategy()->moveToValue(2500.0);
    left->notifyPosChanged();
    QCOMPARE(right->getMoveStrategy()->getValue(), left->getMoveStrategy()->getValue());
    QVERIFY2(std::abs(right->getMoveStrategy()->getValue() - 2500.0) < 2.1,
             qPrintable(QString::number(right->getMoveStrategy()->getValue())));
    for (int corner = 0; corner < 4; ++corner)
        _marks_before[corner] = view(corner)->getMarksStore()->getMarksCount();
}

// The sweep saved through the VR traces service and loaded back: one trace series per view.
void TestVRChartsE2E::traceFile()
{
    SVRTraces& traces = SVRTraces::instance();
    QVERIFY(traces.saveTraceFile(_trace_path));
    QVERIFY(traces.readTraceFile(_trace_path));
    QCOMPARE(traces.getTracesStore()->getTracesCount(), 1);
    for (int corner = 0; corner < 4; ++corner)
        QCOMPARE(view(corner)->getTraceSeriesStoresCount(), 1);
}

void TestVRChartsE2E::russian()
{
    ZVRChartView* ul = view(0);
    const QString title = ul->chart()->title();
    const QString readout = ul->getMarksTable()->getText();
    QVERIFY(readout.contains(QStringLiteral("LMg:")));
    auto* settings = sharedPage<Controller::Shared::PCShSettings>();
    QVERIFY(settings);
    QComboBox* languages = _ui->comb_sh_settings_lang;
    const int ru = languages->findText(QStringLiteral("Русский"));
    QVERIFY(ru >= 0);
    languages->setCurrentIndex(ru);
    QTRY_VERIFY(ul->chart()->title() != title);
    QVERIFY(ul->getMarksTable()->getText() != readout);
    QVERIFY(ul->getMarksTable()->getText().contains(QStringLiteral("Лог. маг.:")));
}

// The port closed and the instrument attached again: the views hold one series per trace and
// their marks once.
void TestVRChartsE2E::reconnect()
{
    SVRDataScan::instance().setIsPaused(false, true);
    ZData::DM::SerialPort::instance().close();
    QVERIFY(!ZData::DM::SerialPort::instance().isOpen());
    attach();
    QTRY_COMPARE_WITH_TIMEOUT(SVRTraces::instance().getTracesStore()->getTracesCount(), 1, TolvexTest::HANG_MS);
    // The marks come back with the first live data.
    QTRY_COMPARE_WITH_TIMEOUT(view(0)->getMarksStore()->getMarksCount(), _marks_before[0], TolvexTest::HANG_MS);
    const int seen = _device->countOf(SCAN);
    QTRY_VERIFY_WITH_TIMEOUT(_device->countOf(SCAN) >= seen + 10, TolvexTest::HANG_MS);
    for (int corner = 0; corner < 4; ++corner) {
        ZVRChartView* v = view(corner);
        QCOMPARE(v->getTraceSeriesStoresCount(), 1);
        QCOMPARE(v->getMarksStore()->getMarksCount(), _marks_before[corner]);
    }
    QVERIFY(view(0)->getMarksStore()->getMark(0)->isChained());
    QVERIFY(view(1)->getMarksStore()->getMark(0)->isChained());
}

void TestVRChartsE2E::script()
{
    QTRY_VERIFY(ZApp::AppInitializer::instance().getMainWindow());
    _window = ZApp::AppInitializer::instance().getMainWindow();
    _ui = _window->ui();
    attach();
    if (QTest::currentTestFailed())
        return;
    viewsFillTheChartArea();
    if (QTest::currentTestFailed())
        return;
    allChartTypes();
    if (QTest::currentTestFailed())
        return;
    dtfPeak();
    if (QTest::currentTestFailed())
        return;
    chainedMarks();
    if (QTest::currentTestFailed())
        return;
    traceFile();
    if (QTest::currentTestFailed())
        return;
    russian();
    if (QTest::currentTestFailed())
        return;
    reconnect();
}

void TestVRChartsE2E::wholeVRCharts()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    _trace_path = QDir(dir.path()).filePath(QStringLiteral("t.s1p"));
    TolvexTest::RecordingBoxPresenter boxes;
    _device = std::make_unique<TolvexTest::SimulatedInstrument>();
    QVERIFY(_device->isValid());
    _device->setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
    _device->enableVRScan(openLine);
    _slots = std::make_unique<Slots>(*_device);
    _slots->setSlot(0, Slots::ideal(1000000, 6200000000, 1000));

    TolvexTest::InProcessStartup startup;
    startup.setScript([this] { script(); });
    const int result = startup.run(180000);
    QCOMPARE(result, 0);
    QCOMPARE(boxes.count(), 0);

    const QString current = TolvexTest::appDataDir() + "/profiles/VNA_VR/current.yaml";
    QVERIFY(QFile::exists(current));
    const YAML::Node loaded = YAML::LoadFile(current.toStdString())["Traces"]["loaded"];
    QVERIFY(loaded.IsMap());
    QCOMPARE(int(loaded.size()), 1);
    QCOMPARE(QString::fromStdString(loaded["0"]["path"].as<std::string>()), _trace_path);
}

TOLVEX_TEST_MAIN(TestVRChartsE2E)
#include "tst_vr_charts_e2e.moc"
