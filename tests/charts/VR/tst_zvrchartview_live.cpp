// VR chart views fed by the real VR data scan, which sweeps a simulated VR instrument on a
// pseudo-terminal through the real device manager, command queue and serial link.

#include "charts/VR/zvrchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "tests/support/vrclassviews.h"
#include "tests/support/vrsweepsession.h"

#include <QChart>
#include <QLineSeries>
#include <QSignalSpy>

#include <cmath>
#include <complex>
#include <memory>

using namespace QtCharts;
using namespace ZData;
using ZChart::VR::EVRChartType;
using ZChart::VR::ZVRChartView;
using ZData::VR::SVRDataScan;
using TolvexTest::SimulatedInstrument;

namespace {

const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");

// The load 50 ohm * (1 + g) / (1 - g) with g = 0.5 at -45 degrees: 69.07 - j65.12 ohm.
std::complex<float> loadGamma()
{
    return std::polar(0.5f, float(-3.141592653589793 / 4.0));
}

} // namespace

// Drives the VR chart views from real sweeps of a simulated instrument and checks what reaches the
// first view's live series: how it is updated, the impedance it shows and how it handles a bad
// restored chart type.
class TestZVRChartViewLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    // Two views are made in initTestCase, and every check reads the first one.
    TolvexTest::VRClassViews _views;

    SVRDataScan& scan() { return SVRDataScan::instance(); }
    ZVRChartView& view() { return *_views[0]; }

    // The options are set before the port opens. The sweep is paused and the queue drained before
    // returning, so each test starts its own sweep from a quiet state. It returns false if
    // startup, loading or draining fails.
    bool start(SimulatedInstrument& instrument)
    {
        instrument.setOptions(OPTIONS);
        return TolvexTest::VRSweepSession::openAndAwaitStartup(instrument) && view().isLoaded()
               && TolvexTest::VRSweepSession::pauseAndDrain();
    }

    void stopAndDrain()
    {
        // The command queue is polled until it is empty, so no reply from this sweep can arrive
        // while the next step runs.
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment is built once for the whole case, and the views depend on it being
        // ready.
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        _views.create(2, QSize(640, 480));
    }

    void cleanupTestCase()
    {
        // Teardown order: the serial session is reset, then the default preset is loaded, then the
        // views are cleared, and the environment is released last.
        TolvexTest::SerialSession::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    void init() { TolvexTest::VRSweepSession::resetForTest(); }
    void cleanup() { TolvexTest::PRSweepSession::closeAfterTest(); }

    // Each notification redraws the whole sweep so far with one replace, never a point appended.
    void everyNotificationIsOneReplace()
    {
        SimulatedInstrument instrument;
        instrument.enableVRScan();
        QVERIFY(start(instrument));
        QCOMPARE(view().getChartType(), EVRChartType::LOG_MAG);
        QSignalSpy replaced(view().getLiveSeries(), &QXYSeries::pointsReplaced);
        QSignalSpy added(view().getLiveSeries(), &QXYSeries::pointAdded);
        QSignalSpy removed(view().getLiveSeries(), &QXYSeries::pointsRemoved);
        QList<int> counts;
        QList<int> processed;
        QObject context;
        // The listener is tied to the local context object, so it disconnects when the function
        // returns and cannot fire in later tests.
        connect(&scan(), &SVRDataScan::signalProcessedScanChannelData, &context, [&] {
            counts << view().getLiveSeries()->count();
            processed << scan().getProcessedPointsCount();
        });
        QSignalSpy last_slice(&scan(), &SVRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        // The wait ends on the last-slice signal, so every slice of one full sweep has been
        // counted.
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TolvexTest::HANG_MS);
        stopAndDrain();
        QVERIFY(counts.size() >= 9);
        // Each notification produced exactly one pointsReplaced, and the next two checks show no
        // point was ever added or removed.
        QCOMPARE(replaced.count(), counts.size());
        QCOMPARE(added.count(), 0);
        QCOMPARE(removed.count(), 0);
        // The view's slot runs before this test's listener: the series holds every point processed.
        QCOMPARE(counts, processed);
        // Slices of 124 points accumulate: 8 × 124 = 992, so the ninth notification reaches the
        // 1000-point total with a last slice of 8 points.
        QCOMPARE(counts.mid(0, 9), (QList<int>{124, 248, 372, 496, 620, 744, 868, 992, 1000}));
    }

    // With the reference-resistance correction at 75 ohm the data scan renormalises Gamma and the
    // chart converts back with 75 ohm: the load's own impedance.
    void impedanceThroughTheCorrection()
    {
        SimulatedInstrument instrument;
        // The lambda ignores the frequency, so every point of the sweep carries the same Gamma and
        // any point of the series shows the same impedance.
        instrument.enableVRScan([](quint64) { return loadGamma(); });
        QVERIFY(start(instrument));
        // The resistance value is set before the correction is switched on, so the correction is
        // never active at the old 50 ohm.
        scan().setRefResistValue(75);
        scan().setRefResistEnabled(true);
        // 124 points, the slice size seen in the test above, keep each sweep short.
        scan().getScanRange()->setPoints(124, true);
        const QVector<QPair<EVRChartType, double>> expected{{EVRChartType::IMP_RE, 69.07}, {EVRChartType::IMP_IM, -65.12}};
        for (const auto& e : expected) {
            // The chart type is changed before the sweep, so the redraw of that sweep uses it.
            view().setChartType(e.first);
            QSignalSpy last_slice(&scan(), &SVRDataScan::signalProcessedLastSlice);
            scan().setIsPaused(false, true);
            QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TolvexTest::HANG_MS);
            stopAndDrain();
            QVERIFY(view().getLiveSeries()->count() > 0);
            const double y = view().getLiveSeries()->at(0).y();
            // The tolerance is 0.01 ohm, and the measured value is printed on failure.
            QVERIFY2(qAbs(y - e.second) < 0.01, qPrintable(QString::number(y, 'f', 4)));
        }
        // The scan is a single shared instance, so the 50 ohm setting, the disabled correction and
        // LOG_MAG are put back for the tests that follow.
        scan().setRefResistEnabled(false);
        scan().setRefResistValue(50);
        view().setChartType(EVRChartType::LOG_MAG);
    }

    // A restored chart type of 40 is LOG_MAG with one warning; the sweep after it opens no box.
    void badChartTypeOpensNoBox()
    {
        SimulatedInstrument instrument;
        instrument.enableVRScan();
        QVERIFY(start(instrument));
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        // A chart type of "40" is stored as text under Charts/UL and then read back through the
        // restore signal below.
        settings->setValue(QStringLiteral("chart_type"), QStringLiteral("40"));
        settings->endAllGroups();
        // Capture starts before the restore, so the warning it logs is counted.
        TolvexTest::MessageCapture capture;
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(view().getChartType(), EVRChartType::LOG_MAG);
        QSignalSpy last_slice(&scan(), &SVRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TolvexTest::HANG_MS);
        stopAndDrain();
        // Exactly one warning names the bad value, even though a full sweep ran after the restore.
        QCOMPARE(capture.texts(QtWarningMsg).filter(QStringLiteral("restored chart type 40")).size(), 1);
        // Any critical message fails the check, and all of them are listed in the failure text.
        QVERIFY2(capture.texts(QtCriticalMsg).isEmpty(), qPrintable(capture.texts(QtCriticalMsg).join('\n')));
        QCOMPARE(view().getLiveSeries()->count(), 1000);
    }
};

TOLVEX_TEST_MAIN(TestZVRChartViewLive)
#include "tst_zvrchartview_live.moc"
