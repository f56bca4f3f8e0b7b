// Marks on the live sweep: two PR chart views fed by the real PR data scan, which sweeps a simulated
// PR instrument on a pseudo-terminal through the real device manager, command queue and serial link.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarksstore.h"
#include "charts/PR/zprmarkstable.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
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

#include <QChart>
#include <QElapsedTimer>
#include <QFile>
#include <QLineSeries>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <complex>
#include <memory>

using namespace QtCharts;
using namespace ZData;
using namespace ZChart::PR;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

class TestPRMarksLive : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    TolvexTest::PRClassViews _views;
    // The instrument's S11: magnitude 0.5 turning once a GHz (points well apart on a Smith chart), with
    // one strong point at _peak_hz.
    quint64 _peak_hz = 1200000000;

    SPRDataScan& scan() { return SPRDataScan::instance(); }
    ZPRChartView& view(int i) { return *_views[i]; }
    ZPRMarksStore& marks(int i) { return *_views[i]->getMarksStore(); }

    SimulatedInstrument::ChannelFunction s11()
    {
        return [this](quint64 f) {
            if (f == _peak_hz)
                return std::complex<float>(0.95f, 0.0f);
            return std::polar(0.5f, float(-2.0 * M_PI * (double(f) - 1e9) / 1e9));
        };
    }

    void setRange()
    {
        scan().getScanRange()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        scan().getScanRange()->setStop(ZCommon::TFrequency::fromHz(1990e6), false);
        scan().getScanRange()->setPoints(100, true);
    }

    // Opens the instrument, waits for the PR class and its calibration start-up, then pauses with an
    // empty queue on a 100-point range from 1000 to 1990 MHz.
    bool start(SimulatedInstrument& instrument)
    {
        instrument.setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        instrument.enablePRScan(s11());
        if (!TolvexTest::PRSweepSession::openAndAwaitStartup(instrument) || !view(0).isLoaded())
            return false;
        pause();
        setRange();
        return DM::CommandQueue::instance().isEmpty() && scan().isPaused();
    }

    void pause()
    {
        TolvexTest::PRSweepSession::pauseAndDrain();
    }

    // Runs until `sweeps` more full sweeps are processed, then pauses.
    bool sweep(int sweeps)
    {
        QSignalSpy last_slice(&scan(), &SPRDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        QElapsedTimer t;
        t.start();
        while (last_slice.count() < sweeps && t.elapsed() < TolvexTest::HANG_MS)
            QTest::qWait(5);
        pause();
        return last_slice.count() >= sweeps;
    }

private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<ZChart::PR::ZPRMark*>();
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
        _peak_hz = 1200000000;
    }

    void cleanup()
    {
        TolvexTest::PRSweepSession::closeAfterTest();
    }

    // Stored marks come back with the first live data after a settings restore, on their points. A
    // coupled MAX_VALUE mark follows the maximum of each sweep and its partner on the other view
    // follows it; a sweep that leaves the maximum where it is posts nothing.
    void restoredMarksAndMaximumFollowTheSweep()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        for (const char* corner : {"UL", "UR"}) {
            settings->beginGroup(QStringLiteral("Charts"));
            settings->beginGroup(QLatin1String(corner));
            settings->beginWriteArray(QStringLiteral("Marks"));
            settings->setArrayIndex(0);
            settings->setValue(QStringLiteral("freq"), quint64(1500000000));
            settings->setValue(QStringLiteral("is_chained"), true);
            settings->endArray();
            settings->endAllGroups();
        }
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        setRange();
        QVERIFY(marks(0).isEmpty());
        QVERIFY(!view(0).getMarksTable()->isVisible());

        QVERIFY(sweep(1));
        QCOMPARE(marks(0).getMarksCount(), 1);
        QCOMPARE(marks(1).getMarksCount(), 1);
        ZPRMark* max = marks(0).getMark(0);
        ZPRMark* partner = marks(1).getMark(0);
        QCOMPARE(max->getMoveStrategy()->getValue(), 1500.0);
        QCOMPARE(max->getMoveStrategy()->getIdx(), 50);
        QVERIFY(max->isChained());
        QVERIFY(partner->isChained());
        QCOMPARE(marks(0).getChainedIdxs(), QSet<quint16>({0}));
        QVERIFY(view(0).getMarksTable()->isVisible());
        QVERIFY2(view(0).getMarksTable()->getText().contains(QRegularExpression(QStringLiteral("^M1 +1500.00"))),
                 qPrintable(view(0).getMarksTable()->getText()));

        // The restored selected mark holds the keyboard; its coupled partner follows its step.
        QCOMPARE(marks(1).getSelectedMark(), partner);
        QTest::keyClick(&view(1), Qt::Key_Right);
        QCOMPARE(partner->getMoveStrategy()->getValue(), 1510.0);
        QCOMPARE(max->getMoveStrategy()->getValue(), 1510.0);

        max->setType(EPRMarkType::MAX_VALUE);
        QCOMPARE(max->getMoveStrategy()->getValue(), 1200.0);
        QCOMPARE(partner->getMoveStrategy()->getValue(), 1200.0);

        _peak_hz = 1700000000;
        QVERIFY(sweep(1));
        QCOMPARE(max->getMoveStrategy()->getValue(), 1700.0);
        QCOMPARE(partner->getMoveStrategy()->getValue(), 1700.0);

        QSignalSpy max_moved(max, &ZPRMark::signalChangedPos);
        QSignalSpy table_updates(view(0).getMarksTable(), &ZPRMarksTable::signalMarksUpdatedPos);
        QVERIFY(sweep(1));
        QVERIFY(table_updates.count() >= 1);
        QCOMPARE(max_moved.count(), 0);

        // A new scan range re-finds each plain mark's point from its frequency, silently.
        QSignalSpy partner_moved(partner, &ZPRMark::signalChangedPos);
        max->setType(EPRMarkType::TRACE);
        scan().getScanRange()->setStart(ZCommon::TFrequency::fromHz(1600e6), false);
        scan().getScanRange()->setStop(ZCommon::TFrequency::fromHz(1800e6), false);
        scan().getScanRange()->setPoints(101, true);
        QCOMPARE(partner->getMoveStrategy()->getIdx(), 50);
        QCOMPARE(partner->getMoveStrategy()->getValue(), 1700.0);
        QCOMPARE(partner_moved.count(), 0);
    }

    // On a Smith chart a double-click nearest to the tenth live point creates a mark at that point's
    // frequency in MHz.
    void doubleClickOnSmith()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        setRange();
        view(0).setChartType(EPRChartType::SMITH);
        view(0).show();
        QVERIFY(sweep(1));
        QCOMPARE(view(0).getMainSeries()->count(), 100);
        const QPointF tenth = view(0).getMainSeries()->at(9);
        const QPointF scene = view(0).chart()->mapToScene(view(0).chart()->mapToPosition(tenth, view(0).getMainSeries()));
        QTest::mouseDClick(view(0).viewport(), Qt::LeftButton, Qt::NoModifier, view(0).mapFromScene(scene));
        QCOMPARE(marks(0).getMarksCount(), 1);
        QCOMPARE(marks(0).getMark(0)->getMoveStrategy()->getValue(), 1090.0);
        QCOMPARE(marks(0).getMark(0)->getMoveStrategy()->getIdx(), 9);
        view(0).hide();
    }
};

TOLVEX_TEST_MAIN(TestPRMarksLive)
#include "tst_prmarks_live.moc"
