// PR chart views fed by the real PR data scan, which sweeps a simulated PR instrument on a
// pseudo-terminal through the real device manager, command queue and serial link.

#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/prcalibrationpeer.h"
#include "tests/support/prclassviews.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QChart>
#include <QLineSeries>
#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace QtCharts;
using namespace ZData;
using ZChart::PR::EPRChartType;
using ZChart::PR::ZPRChartView;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

class TestZPRChartViewLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    // UL shows S11, UR shows S21; loaded with the VNA_PR class as the UI configurator does.
    TolvexTest::PRClassViews _views;

    SPRDataScan& scan() { return SPRDataScan::instance(); }
    ZPRChartView& s11View() { return *_views[0]; }
    ZPRChartView& s21View() { return *_views[1]; }

    // Opens the instrument, waits for the PR class and its calibration start-up, then pauses with an
    // empty queue on a 100-point range.
    bool start(SimulatedInstrument& instrument)
    {
        instrument.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        instrument.enablePRScan();
        if (!TolvexTest::PRSweepSession::openAndAwaitStartup(instrument) || !s11View().isLoaded())
            return false;
        TolvexTest::PRSweepSession::pauseAndDrain();
        scan().getScanRange()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        scan().getScanRange()->setStop(ZCommon::TFrequency::fromHz(1990e6), false);
        scan().getScanRange()->setPoints(100, true);
        return DM::CommandQueue::instance().isEmpty() && scan().isPaused();
    }

    void stopAndDrain()
    {
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        _views.create(2, QSize(640, 480));
    }

    void cleanupTestCase()
    {
        Session::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    void init()
    {
        TolvexTest::PRSweepSession::resetForTest();
    }

    void cleanup()
    {
        TolvexTest::PRSweepSession::closeAfterTest();
    }

    // Both channels measured: both views redraw the whole channel on every notification, with one
    // replace of the live series and never a point appended.
    void bothChannelsRedraw()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        s21View().setScanChannel(EPRScanChannels::S21);
        QCOMPARE(s11View().getChartType(), EPRChartType::LOG_MAG);
        QCOMPARE(s21View().getChartType(), EPRChartType::LOG_MAG);
        QTRY_COMPARE(scan().getActiveChannel(), EPRScanChannels::S11_S21);

        QSignalSpy replaced11(s11View().getMainSeries(), &QXYSeries::pointsReplaced);
        QSignalSpy replaced21(s21View().getMainSeries(), &QXYSeries::pointsReplaced);
        QSignalSpy added11(s11View().getMainSeries(), &QXYSeries::pointAdded);
        QSignalSpy notified(&scan(), &SPRDataScan::signalProcessedScanChannelData);
        QSignalSpy last_slice(&scan(), &SPRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 2, TolvexTest::HANG_MS);
        stopAndDrain();

        QVERIFY(notified.count() >= 2);
        QCOMPARE(replaced11.count(), notified.count());
        QCOMPARE(replaced21.count(), notified.count());
        QCOMPARE(added11.count(), 0);
        QCOMPARE(s11View().getMainSeries()->count(), 100);
        QCOMPARE(s21View().getMainSeries()->count(), 100);
        // The instrument's S11 is (f / 1e10, 0.5) and its S21 (0.25, -f / 1e10): the first point, 1 GHz.
        const QPointF first11 = s11View().getMainSeries()->at(0);
        const QPointF first21 = s21View().getMainSeries()->at(0);
        QCOMPARE(first11.x(), 1000.0);
        QVERIFY(std::fabs(first11.y() - 20 * std::log10(std::hypot(0.1, 0.5))) < 1e-3);
        QVERIFY(std::fabs(first21.y() - 20 * std::log10(std::hypot(0.25, 0.1))) < 1e-3);

        // On a Smith chart the point nearest to a position gives its frequency in MHz.
        s11View().setChartType(EPRChartType::SMITH);
        QCOMPARE(s11View().getMainSeries()->count(), 100);
        const QPointF tenth = s11View().getMainSeries()->at(9);
        const QPointF pos = s11View().chart()->mapToScene(s11View().chart()->mapToPosition(tenth, s11View().getMainSeries()));
        QCOMPARE(s11View().getValueXAt(0, pos), 1090.0);
    }

    // While only S21 is measured, the S11 view keeps its last points.
    void onlyS21Measured()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        s21View().setScanChannel(EPRScanChannels::S21);
        QSignalSpy last_slice(&scan(), &SPRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TolvexTest::HANG_MS);
        stopAndDrain();
        const QVector<QPointF> s11_before = s11View().getMainSeries()->pointsVector();
        QCOMPARE(s11_before.size(), 100);

        s11View().setChartType(EPRChartType::LIN_MAG);
        const QVector<QPointF> s11_shown = s11View().getMainSeries()->pointsVector();
        scan().setActiveChannel(EPRScanChannels::S21);
        QSignalSpy replaced11(s11View().getMainSeries(), &QXYSeries::pointsReplaced);
        QSignalSpy replaced21(s21View().getMainSeries(), &QXYSeries::pointsReplaced);
        last_slice.clear();
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(last_slice.count() >= 1, TolvexTest::HANG_MS);
        stopAndDrain();
        QVERIFY(replaced21.count() >= 1);
        QCOMPARE(replaced11.count(), 0);
        QCOMPARE(s11View().getMainSeries()->pointsVector(), s11_shown);
    }
};

TOLVEX_TEST_MAIN(TestZPRChartViewLive)
#include "tst_zprchartview_live.moc"
