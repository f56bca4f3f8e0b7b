// PR marks on loaded PR chart views fed by the real PR data scan, which sweeps a simulated PR
// instrument on a pseudo-terminal; stored traces come from trace files read by the traces service.
// Marks are created by code (as the marks store will) and driven with key and mouse events on the view.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/mark_move/sprmarkmovedtf.h"
#include "charts/PR/mark_move/sprmarkmovefreq.h"
#include "charts/PR/mark_source/sprmarksourcescan.h"
#include "charts/PR/mark_source/sprmarksourcetrace.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mnotify.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/formats/prtracesformatstrats11text.h"
#include "core/services/PR/trm/formats/prtracesformatstrats21text.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/prcalibrationpeer.h"
#include "tests/support/prclassviews.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <complex>
#include <memory>

using namespace ZChart::PR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

Q_DECLARE_METATYPE(ZChart::PR::EPRMarkType)

namespace {

constexpr double PI = 3.14159265358979323846;

// S11 of the instrument: |Γ| = 0.5 + 0.3 sin(2π (f − 100 MHz) / 100 MHz) at 30°, so Γ = 0.5∠30° at
// 100 MHz, the largest magnitude at 125 MHz and the smallest at 175 MHz.
std::complex<float> s11(quint64 f)
{
    const double m = 0.5 + 0.3 * std::sin(2.0 * PI * (double(f) - 100e6) / 100e6);
    return std::polar(float(m), float(30.0 * PI / 180.0));
}

// Records what travels on one key of the bus.
class BusSpy : public ZCore::ANotificationListener
{
public:
    explicit BusSpy(Ntf::EMarkSubtopic subtopic)
    {
        ZCore::MNotify::instance().subscribe(Ntf::markKey(subtopic), this);
    }
    void onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload) override
    {
        if (key.getSubtopic() == quint64(Ntf::EMarkSubtopic::CHAIN_MOVE))
            movers.append(payload.get<Ntf::MarkChainMove>().mark);
        else if (key.getSubtopic() == quint64(Ntf::EMarkSubtopic::SYNC_POS))
            movers.append(payload.get<Ntf::MarkSyncPosRequest>().mark);
    }
    QVector<ZPRMark*> movers;
};

} // namespace

class TestZPRMark : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    std::unique_ptr<SimulatedInstrument> _instrument;
    QTemporaryDir _dir;
    // Both show S11; UL is the one most tests use.
    TolvexTest::PRClassViews _views;
    QVector<ZPRMark*> _marks;

    SPRDataScan& scan() { return SPRDataScan::instance(); }
    ZPRChartView& view() { return *_views[0]; }
    ZPRChartView& other() { return *_views[1]; }

    // One full sweep of the range, then paused with an empty queue.
    bool sweep(double start_mhz, double stop_mhz, int points)
    {
        scan().setIsPaused(true, true);
        if (!drain())
            return false;
        scan().getScanRange()->setStart(TFrequency::fromHz(start_mhz * 1e6), false);
        scan().getScanRange()->setStop(TFrequency::fromHz(stop_mhz * 1e6), false);
        scan().getScanRange()->setPoints(points, true);
        QSignalSpy last_slice(&scan(), &ZData::Abstract::ASDataScan::signalProcessedLastSlice);
        scan().setIsPaused(false, true);
        if (!last_slice.wait(TolvexTest::HANG_MS) && last_slice.isEmpty())
            return false;
        scan().setIsPaused(true, true);
        return drain() && view().getMainSeries()->count() > 0;
    }

    static bool drain() { return TolvexTest::PRSweepSession::drain(); }

    // A mark as the marks store makes it: numbered, two decimals, on a series, moved to a value.
    ZPRMark* createMark(ZPRChartView& on, qint16 index, double value, quint16 series = 0)
    {
        auto* mark = new ZPRMark(&on);
        _marks.append(mark);
        mark->setIndex(index);
        mark->getState()->setDecimals(2);
        mark->setSeriesIdx(series, false);
        mark->getMoveStrategy()->moveToValue(value);
        return mark;
    }

    // Shows the view as the active window, so that the focused mark receives the keys.
    void activate(ZPRChartView& v)
    {
        v.show();
        QApplication::setActiveWindow(&v);
        QVERIFY(QTest::qWaitForWindowActive(&v));
    }

    static void key(QWidget* w, QEvent::Type type, Qt::Key k, bool auto_repeat = false)
    {
        QKeyEvent event(type, k, Qt::NoModifier, QString(), auto_repeat);
        QApplication::sendEvent(w, &event);
    }

    // The view position of a point of a series.
    QPoint viewPos(ZPRChartView& v, const QPointF& value)
    {
        return v.chart()->mapToScene(v.chart()->mapToPosition(value, v.getMainSeries())).toPoint();
    }

    // Left-button drag on the view, from one view position to another.
    static void drag(ZPRChartView& v, const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(v.viewport(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, v.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.viewport(), &move);
        QTest::mouseRelease(v.viewport(), Qt::LeftButton, Qt::NoModifier, to);
    }

    // S11 is 0.25 + 0j at every point, or 0.25 + 0.02·i along the real axis when spread; S21 is 0.5.
    void loadTrace(const QString& name, double start_mhz, double stop_mhz, int n, bool spread = false)
    {
        auto* trace = new PRTraceData(quint32(n), TFrequency::fromHz(start_mhz * 1e6), TFrequency::fromHz(stop_mhz * 1e6));
        trace->setChannelsCount(2);
        trace->setBandwidth(1000);
        trace->setRefResist(50);
        for (int i = 0; i < n; ++i) {
            const double f = start_mhz * 1e6 + (stop_mhz - start_mhz) * 1e6 * i / (n - 1);
            const float re = 0.25f + (spread ? 0.02f * i : 0.0f);
            trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(quint64(std::llround(f)), {re, 0.0f}));
            trace->getChannelData(EPRScanChannels::S21).append(TScanPoint(quint64(std::llround(f)), {0.5f, 0.0f}));
        }
        const QString path = QDir(_dir.path()).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ZData::PR::TrM::Formats::PRTracesFormatStratS21Text().save(trace, &file);
        file.close();
        delete trace;
        QVERIFY(SPRTraces::instance().readTraceFile(path));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        _views.create(2, QSize(640, 480));
        Session::reset(2000);
        TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Idle);
        _instrument.reset(new SimulatedInstrument());
        _instrument->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        _instrument->enablePRScan(s11);
        QVERIFY(TolvexTest::PRSweepSession::openAndAwaitStartup(*_instrument));
        QVERIFY(view().isLoaded());
        // The view follows the traces store from a settings restore on.
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
        QCOMPARE(view().getChartType(), EPRChartType::LOG_MAG);
        QVERIFY(sweep(100.0, 200.0, 101));
    }

    void cleanupTestCase()
    {
        scan().setIsPaused(true, true);
        drain();
        TolvexTest::PRSweepSession::closeAfterTest();
        _views.clear();
        _instrument.reset();
        _env.reset();
    }

    void cleanup()
    {
        qDeleteAll(_marks);
        _marks.clear();
        SPRTraces::instance().getTracesStore()->clearTraces();
        for (ZPRChartView* v : _views) {
            v->setScanChannel(EPRScanChannels::S11);
            v->setChartType(EPRChartType::LOG_MAG);
            v->hide();
        }
    }

    // A new record, the auto-positioned types and the modifier predicates.
    void stateRecord()
    {
        ZPRMark* mark = new ZPRMark(&view());
        _marks.append(mark);
        const ZPRMarkState* s = mark->getState();
        QCOMPARE(s->getTargetMark(), mark);
        QCOMPARE(s->getIndex(), qint16(-1));
        QCOMPARE(s->getDeltaNumber(), qint16(-1));
        QCOMPARE(s->getSeriesIdx(), quint16(0xFFFF));
        QCOMPARE(s->getType(), EPRMarkType::TRACE);
        QCOMPARE(s->getModType(), EPRMarkModType::NONE);
        QVERIFY(s->isMovable() && !s->isSelected() && !s->isChained());
        QCOMPARE(s->getDecimals(), quint8(255));
        QCOMPARE(s->getFreqMargins(), qMakePair(0.005, 0.005));
        QCOMPARE(s->getDtfMargins(), qMakePair(0.005, 0.005));
        QCOMPARE(s->getZSelected(), 42);
        QCOMPARE(s->getZDefault(), 40);
        QCOMPARE(mark->zValue(), 40.0);
        QCOMPARE(s->_default_outline_color, QColor(145, 145, 145));
        QCOMPARE(s->_selected_outline_color, QColor(255, 0, 0));
        QCOMPARE(s->getOutlineColor(), QColor(145, 145, 145));
        QVERIFY(!s->getCustomDefaultOutlineColor().isValid() && !s->getCustomSelectedOutlineColor().isValid());
        QVERIFY(!mark->getSourceStrategy());
        QCOMPARE(mark->tag(), QStringLiteral("ZPRMark [ UL ][ -1 ]"));

        QCOMPARE(ZPRMarkState::getAutoPosTypes(),
                 (QVector<EPRMarkType>{EPRMarkType::DTF_PEAK, EPRMarkType::MIN_VALUE, EPRMarkType::MAX_VALUE}));
        ZPRMarkState& st = *mark->getState();
        st.setType(EPRMarkType::MIN_VALUE);
        QVERIFY(!st.isMovable());
        st.setType(EPRMarkType::LOSS);
        QVERIFY(st.isMovable());
        QVERIFY(st.isModTypeNone() && !st.isModTypeSet());
        st.setModType(EPRMarkModType::REFERENCE);
        QVERIFY(!st.isModTypeNone() && st.isModTypeSet());
        st.setModType(EPRMarkModType::DELTA);
        QVERIFY(!st.isModTypeNone() && st.isModTypeSet());
    }

    // Readouts of a mark on the 100 MHz point (Γ = 0.5∠30°, R0 50, two decimals).
    void readouts_data()
    {
        QTest::addColumn<EPRChartType>("chart");
        QTest::addColumn<EPRMarkType>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("log mag") << EPRChartType::LOG_MAG << EPRMarkType::TRACE
                                 << "LMg:        -6.02 dB\nPh:           30.00°";
        QTest::newRow("smith") << EPRChartType::SMITH << EPRMarkType::TRACE
                               << "R:         97.66 Ohm\nX:         65.11 Ohm\nL:         103.62 nH";
        QTest::newRow("polar") << EPRChartType::POLAR << EPRMarkType::TRACE << "Re:           433.01\nIm:           250.00";
        QTest::newRow("swr") << EPRChartType::SWR << EPRMarkType::TRACE << "SWR:            3.00";
        QTest::newRow("loss") << EPRChartType::LOSS << EPRMarkType::TRACE << "Loss:      -3.010 dB";
        QTest::newRow("imp abs") << EPRChartType::IMP_ABS << EPRMarkType::TRACE << "R:        117.38 Ohm";
        QTest::newRow("admit") << EPRChartType::LOG_MAG << EPRMarkType::ADMIT
                               << "G:           7.09 mS\nB:          -4.73 mS\nL:         336.78 nH";
    }

    void readouts()
    {
        QFETCH(EPRChartType, chart);
        QFETCH(EPRMarkType, type);
        QFETCH(QString, expected);
        view().setChartType(chart);
        QCOMPARE(view().getChartType(), chart);
        ZPRMark* mark = createMark(view(), 0, 100.0);
        mark->setType(type);
        QCOMPARE(mark->getState()->getFreqIdx(), 0);
        QCOMPARE(mark->getReadoutText(), expected);
        for (const QString& line : expected.split(QLatin1Char('\n')))
            QCOMPARE(line.size(), 20);
        // Title block: label, frequency and unit in 20 characters, then the readout and a blank line.
        QCOMPARE(mark->getProcessStrategy()->getTitle(), QStringLiteral("M1        100.00 MHz\n") + expected + "\n\n");
    }

    // Delta readouts against the reference mark, the signed title and setDelta.
    void deltaReadout()
    {
        ZPRMark* ref = createMark(view(), 0, 100.0);
        ref->setModType(EPRMarkModType::REFERENCE);
        ZPRMark* delta = createMark(view(), 1, 100.0);
        delta->setDeltaNumber(0);
        delta->setModType(EPRMarkModType::DELTA);
        QCOMPARE(ref->getLabel(), QStringLiteral("R"));
        QCOMPARE(delta->getLabel(), QStringLiteral("D1"));

        // Without a reference mark: no delta, no readout, setDelta changes nothing.
        QCOMPARE(delta->getReadoutText(), QStringLiteral("No data."));
        delta->getMoveStrategy()->setDelta(5.0);
        QCOMPARE(delta->getState()->getFreqIdx(), 0);

        ref->getState()->setRefMark(ref);
        delta->getState()->setRefMark(ref);
        delta->getMoveStrategy()->setDelta(12.5);
        // 112.5 MHz lies half-way between two points and goes to the farther one (half away from zero).
        QCOMPARE(delta->getState()->getFreqIdx(), 13);
        QCOMPARE(delta->getState()->getFreqDelta(), 13.0);
        QVERIFY(delta->getProcessStrategy()->getTitle().startsWith(QStringLiteral("D1        +13.00 MHz\n")));
        // Same point as the reference: every value reads +0.00.
        delta->getMoveStrategy()->moveToValue(100.0);
        QCOMPARE(delta->getReadoutText(), QStringLiteral("LMg:        +0.00 dB\nPh:           +0.00°"));
        QCOMPARE(delta->getState()->getFreqDelta(), 0.0);
    }

    // The title line rounds the frequency to the record's decimals; a delta title is signed.
    void titleLine()
    {
        ZPRMark* mark = createMark(view(), 0, 100.0);
        mark->getState()->setFreq(TFrequency::fromHz(1234.5678e6));
        QVERIFY(mark->getProcessStrategy()->getTitle().startsWith(QStringLiteral("M1       1234.57 MHz\n")));
        mark->getState()->setFreqDelta(12.5);
        mark->setDeltaNumber(1);
        mark->setModType(EPRMarkModType::DELTA);
        QCOMPARE(mark->getProcessStrategy()->getTitle(), QStringLiteral("D2        +12.50 MHz\nNo data.\n\n"));
        view().setChartType(EPRChartType::DTF);
        QCOMPARE(mark->getProcessStrategy()->getTitle(), QStringLiteral("D2\nNo data.\n\n"));
    }

    // Index arithmetic of the frequency strategy on 100–200 MHz, 101 points.
    void findIdx_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("idx");
        QTest::newRow("middle") << 150.004 << 50;
        QTest::newRow("below") << 99.0 << 0;
        QTest::newRow("above") << 250.0 << 100;
        QTest::newRow("half step") << 100.5 << 1;
        QTest::newRow("nan") << std::nan("") << 0;
        QTest::newRow("inf") << HUGE_VAL << 0;
    }

    void findIdx()
    {
        QFETCH(double, value);
        QFETCH(int, idx);
        ZPRMark* mark = createMark(view(), 0, 100.0);
        QCOMPARE(mark->getMoveStrategy()->findIdx(value), idx);
    }

    void relativePosition()
    {
        ZPRMark* mark = createMark(view(), 0, 125.0);
        QCOMPARE(mark->getState()->getFreqIdx(), 25);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 125.0);
        QCOMPARE(mark->getMoveStrategy()->getRelativePos(), 0.25);
        QCOMPARE(mark->getMoveStrategy()->fromRelativePos(0.5), 150.0);
        // The value point is the live series' point under the tip, and the item sits on it.
        QCOMPARE(mark->getValuePoint(), view().getMainSeries()->at(25));
        QCOMPARE(mark->pos(), mark->getScenePos());
        QVERIFY(mark->isVisible());
    }

    // A trace of one point: every value is its point, and its position is 0 of an empty span.
    void onePointTrace()
    {
        auto* trace = new PRTraceData(1, TFrequency::fromHz(1500e6), TFrequency::fromHz(1500e6));
        trace->setChannelsCount(1);
        trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(quint64(1500e6), {0.25f, 0.0f}));
        const QString path = QDir(_dir.path()).filePath(QStringLiteral("one.s1p"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ZData::PR::TrM::Formats::PRTracesFormatStratS11Text(1).save(trace, &file);
        file.close();
        delete trace;
        QVERIFY(SPRTraces::instance().readTraceFile(path));
        ZPRMark* mark = createMark(view(), 0, 1400.0, 1);
        for (double v : {0.0, 1499.0, 1500.0, 1e6})
            QCOMPARE(mark->getMoveStrategy()->findIdx(v), 0);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 1500.0);
        QCOMPARE(mark->getMoveStrategy()->getRelativePos(), 0.0);
        QCOMPARE(mark->getReadoutText(), QStringLiteral("LMg:       -12.04 dB\nPh:            0.00°"));
    }

    // After the range changed, a zero step clamps the index into the new point count.
    void rangeChangeClamps()
    {
        ZPRMark* mark = createMark(view(), 0, 200.0);
        QCOMPARE(mark->getState()->getFreqIdx(), 100);
        QVERIFY(sweep(100.0, 200.0, 51));
        mark->getMoveStrategy()->moveByStep(0);
        QCOMPARE(mark->getState()->getFreqIdx(), 50);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 200.0);
        QCOMPARE(mark->getValuePoint(), view().getMainSeries()->at(50));
        QVERIFY(sweep(100.0, 200.0, 101));
    }

    // Steps clamp at both ends; moveByStep(0) re-reads the point.
    void stepping()
    {
        ZPRMark* mark = createMark(view(), 0, 101.0);
        mark->getMoveStrategy()->moveByStep(-5);
        QCOMPARE(mark->getState()->getFreqIdx(), 0);
        mark->getMoveStrategy()->moveByStep(500);
        QCOMPARE(mark->getState()->getFreqIdx(), 100);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 200.0);
    }

    // One press and release of the right arrow: one point, one position signal.
    void arrowKeyStep()
    {
        activate(view());
        ZPRMark* mark = createMark(view(), 0, 150.0);
        mark->setMarkSelected(true);
        QVERIFY(mark->hasFocus());
        QSignalSpy moved(mark, &ZPRMark::signalChangedPos);
        QTest::keyClick(&view(), Qt::Key_Right);
        QCOMPARE(mark->getState()->getFreqIdx(), 51);
        QCOMPARE(moved.count(), 1);
        QTest::keyClick(&view(), Qt::Key_Left);
        QTest::keyClick(&view(), Qt::Key_Left);
        QCOMPARE(mark->getState()->getFreqIdx(), 49);
        QCOMPARE(moved.count(), 3);
        // Other keys are taken but move nothing.
        QTest::keyClick(&view(), Qt::Key_Up);
        QCOMPARE(mark->getState()->getFreqIdx(), 49);
        QCOMPARE(moved.count(), 3);
    }

    // A held arrow key speeds up by one point per step each timer period of auto-repeat.
    void heldArrowAccelerates()
    {
        activate(view());
        ZPRMark* mark = createMark(view(), 0, 100.0);
        QCOMPARE(mark->getKeyTimerInterval(), 1250);
        mark->setKeyTimerInterval(60);
        mark->setMarkSelected(true);
        key(&view(), QEvent::KeyPress, Qt::Key_Right);
        QCOMPARE(mark->getState()->getFreqIdx(), 1);
        // Auto-repeat: release and press pairs flagged as repeats. The first repeat starts the timer.
        key(&view(), QEvent::KeyRelease, Qt::Key_Right, true);
        key(&view(), QEvent::KeyPress, Qt::Key_Right, true);
        QCOMPARE(mark->getState()->getFreqIdx(), 2);
        // Each timer period adds a point per step; a step moves by the multiplier of its moment.
        int idx = 2;
        for (int round = 0; round < 2; ++round) {
            const int before = mark->getStepMultiplier();
            QTRY_VERIFY(mark->getStepMultiplier() > before);
            const int step = mark->getStepMultiplier();
            key(&view(), QEvent::KeyRelease, Qt::Key_Right, true);
            key(&view(), QEvent::KeyPress, Qt::Key_Right, true);
            idx += step;
            QCOMPARE(mark->getState()->getFreqIdx(), idx);
        }
        QVERIFY(idx >= 7);
        // The real release ends the acceleration: the next press steps one point again.
        key(&view(), QEvent::KeyRelease, Qt::Key_Right);
        QCOMPARE(mark->getStepMultiplier(), 1);
        QTest::keyClick(&view(), Qt::Key_Right);
        QCOMPARE(mark->getState()->getFreqIdx(), idx + 1);
    }

    // Delete and Backspace ask for removal on release only, also on a mark that cannot move.
    void removalKeys_data()
    {
        QTest::addColumn<int>("key_code");
        QTest::addColumn<EPRMarkType>("type");
        QTest::newRow("delete") << int(Qt::Key_Delete) << EPRMarkType::TRACE;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << EPRMarkType::TRACE;
        QTest::newRow("delete on min") << int(Qt::Key_Delete) << EPRMarkType::MIN_VALUE;
    }

    void removalKeys()
    {
        QFETCH(int, key_code);
        QFETCH(EPRMarkType, type);
        activate(view());
        ZPRMark* mark = createMark(view(), 0, 150.0);
        mark->setType(type);
        mark->setMarkSelected(true);
        QSignalSpy removing(mark, &ZPRMark::signalRequestingRemove);
        QTest::keyPress(&view(), Qt::Key(key_code));
        QCOMPARE(removing.count(), 0);
        QTest::keyRelease(&view(), Qt::Key(key_code));
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).value<ZPRMark*>(), mark);
    }

    // Dragging with the left button takes the point of the series nearest to the mouse.
    void drag()
    {
        activate(view());
        ZPRMark* mark = createMark(view(), 0, 150.0);
        QSignalSpy moved(mark, &ZPRMark::signalChangedPos);
        const QPoint from = viewPos(view(), mark->getValuePoint()) + QPoint(0, -5);
        const QPoint to = viewPos(view(), view().getMainSeries()->at(70));
        drag(view(), from, QPoint(to.x(), from.y()));
        QCOMPARE(mark->getState()->getFreqIdx(), 70);
        QVERIFY(moved.count() >= 1);
        QCOMPARE(mark->cursor().shape(), Qt::SizeHorCursor);
    }

    // An auto-positioned mark ignores arrows and drags and has no cursor of its own.
    void autoPositionedMarkStays()
    {
        activate(view());
        ZPRMark* mark = createMark(view(), 0, 150.0);
        mark->setType(EPRMarkType::MIN_VALUE);
        QVERIFY(!mark->hasCursor());
        mark->setMarkSelected(true);
        QSignalSpy moved(mark, &ZPRMark::signalChangedPos);
        QTest::keyClick(&view(), Qt::Key_Right);
        const QPoint from = viewPos(view(), mark->getValuePoint()) + QPoint(0, -5);
        const QPoint to = viewPos(view(), view().getMainSeries()->at(70));
        drag(view(), from, QPoint(to.x(), from.y()));
        QCOMPARE(mark->getState()->getFreqIdx(), 50);
        QCOMPARE(moved.count(), 0);
        mark->setType(EPRMarkType::TRACE);
        QCOMPARE(mark->cursor().shape(), Qt::SizeHorCursor);
        view().setChartType(EPRChartType::SMITH);
        QCOMPARE(mark->cursor().shape(), Qt::SizeAllCursor);
    }

    // Labels and the geometry they give the item.
    void labelsAndBounds()
    {
        ZPRMark* mark = new ZPRMark(&view());
        _marks.append(mark);
        QCOMPARE(mark->boundingRect(), QRectF(QPointF(-7, 0), QPointF(7, 2)));
        QSignalSpy updated(mark, &ZPRMark::signalUpdated);
        mark->setIndex(2);
        QCOMPARE(mark->getLabel(), QStringLiteral("M3"));
        mark->setModType(EPRMarkModType::REFERENCE);
        QCOMPARE(mark->getLabel(), QStringLiteral("R"));
        mark->setDeltaNumber(0);
        mark->setModType(EPRMarkModType::DELTA);
        QCOMPARE(mark->getLabel(), QStringLiteral("D1"));
        QCOMPARE(updated.count(), 4);

        // The box is 3 px wider than the text on each side, its left edge truncated toward zero.
        const QFontMetrics metrics(mark->getLabelFont());
        bool odd_seen = false;
        for (const QString& text : {QStringLiteral("M1"), QStringLiteral("M10"), QStringLiteral("R"), QStringLiteral("D1"),
                                    QStringLiteral("M7"), QStringLiteral("i"), QStringLiteral("MMM")}) {
            mark->setLabel(text);
            const int w = metrics.horizontalAdvance(text);
            const int h = metrics.height();
            const int left = w % 2 ? -(w + 6 + 1) / 2 + 1 : -(w + 6) / 2;
            odd_seen = odd_seen || w % 2;
            QCOMPARE(mark->getLabelRect(), QRectF(left, -35, w + 6, h));
            QCOMPARE(mark->boundingRect(),
                     QRectF(QPointF(std::min(left, -7), -35), QPointF(std::max(left + w + 6.0, 7.0), 2)));
        }
        QVERIFY2(odd_seen, "no label of odd width among the samples");
    }

    // Colours: profile colours, custom colours and selection.
    void colours()
    {
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Marks"));
        settings->setValue(QStringLiteral("default_outline_color"), QStringLiteral("#102030"));
        settings->setValue(QStringLiteral("selected_outline_color"), QStringLiteral("not a colour"));
        settings->endGroup();
        ZPRMark* mark = createMark(view(), 0, 150.0);
        mark->updateColors();
        QCOMPARE(mark->getState()->getOutlineColor(), QColor(0x10, 0x20, 0x30));
        mark->setMarkSelected(true);
        QCOMPARE(mark->getState()->getOutlineColor(), QColor(255, 0, 0));
        QCOMPARE(mark->zValue(), 42.0);
        mark->getState()->setUseCustomOutlineColors(true);
        mark->getState()->setCustomSelectedOutlineColor(QColor(0, 0, 200));
        mark->updateColors();
        QCOMPARE(mark->getState()->getOutlineColor(), QColor(0, 0, 200));
        mark->setMarkSelected(false);
        QCOMPARE(mark->zValue(), 40.0);
        // No custom default colour yet: the profile's.
        QCOMPARE(mark->getState()->getOutlineColor(), QColor(0x10, 0x20, 0x30));
        mark->getState()->setCustomDefaultOutlineColor(QColor(0, 150, 0));
        mark->updateColors();
        QCOMPARE(mark->getState()->getOutlineColor(), QColor(0, 150, 0));
        // The item is drawn in it.
        const QImage image = view().grab().toImage();
        const QPoint tip = viewPos(view(), mark->getValuePoint());
        bool found = false;
        for (int dy = -14; dy <= -1 && !found; ++dy)
            for (int dx = -6; dx <= 6 && !found; ++dx)
                found = image.pixelColor(tip + QPoint(dx, dy)) == QColor(0, 150, 0);
        QVERIFY(found);
        settings->remove(QStringLiteral("Marks"));
    }

    // Keys written for a plain mark; custom colours only when switched on.
    void saveSettings()
    {
        ZPRMark* mark = createMark(view(), 0, 125.0);
        ZCore::ZSettings out;
        mark->saveSettings(out);
        QCOMPARE(out.value(QStringLiteral("freq")).as<QString>(QString()), QStringLiteral("125000000"));
        QCOMPARE(out.value(QStringLiteral("type")).as<int>(-1), 0);
        QCOMPARE(out.value(QStringLiteral("mod_type")).as<int>(-1), 65535);
        QCOMPARE(out.value(QStringLiteral("is_chained")).as<bool>(true), false);
        QCOMPARE(out.value(QStringLiteral("series_index")).as<int>(-1), 0);
        QCOMPARE(out.value(QStringLiteral("use_custom_outline_colors")).as<bool>(true), false);
        QVERIFY(!out.contains(QStringLiteral("custom_default_outline_color")));
        QVERIFY(!out.contains(QStringLiteral("custom_selected_outline_color")));

        mark->getState()->setUseCustomOutlineColors(true);
        mark->getState()->setCustomDefaultOutlineColor(QColor(0x12, 0xab, 0x0f));
        ZCore::ZSettings with_colours;
        mark->saveSettings(with_colours);
        QCOMPARE(with_colours.value(QStringLiteral("custom_default_outline_color")).as<QString>(QString()),
                 QStringLiteral("#12ab0f"));
        // An unset colour is written empty, so it does not come back as black.
        QCOMPARE(with_colours.value(QStringLiteral("custom_selected_outline_color")).as<QString>(QStringLiteral("x")),
                 QString());
    }

    // Restoring one element, well-formed or not.
    void restoreSettings_data()
    {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<EPRChartType>("chart");
        QTest::addColumn<int>("freq_idx");
        QTest::addColumn<EPRMarkType>("type");
        QTest::addColumn<int>("mod_type");
        QTest::addColumn<int>("series");
        QTest::addColumn<QString>("label");
        QTest::newRow("full") << "{freq: 130000000, dtf: 0, type: 3, mod_type: 0, series_index: 0}" << EPRChartType::LOG_MAG
                              << 30 << EPRMarkType::LMAG << 0 << 0 << "R";
        QTest::newRow("empty element") << "{}" << EPRChartType::LOG_MAG << 0 << EPRMarkType::TRACE << 65535 << 0 << "M1";
        QTest::newRow("type 99") << "{freq: 150000000, type: 99}" << EPRChartType::LOG_MAG << 50 << EPRMarkType::TRACE
                                 << 65535 << 0 << "M1";
        QTest::newRow("type not on chart") << "{type: 9}" << EPRChartType::LOG_MAG << 0 << EPRMarkType::TRACE << 65535 << 0
                                           << "M1";
        QTest::newRow("mod_type 7") << "{mod_type: 7}" << EPRChartType::LOG_MAG << 0 << EPRMarkType::TRACE << 65535 << 0
                                    << "M1";
        QTest::newRow("garbage") << "{freq: abc, type: -3, mod_type: x, series_index: [1]}" << EPRChartType::LOG_MAG << 0
                                 << EPRMarkType::TRACE << 65535 << 0 << "M1";
        QTest::newRow("missing trace") << "{series_index: 9, freq: 200000000}" << EPRChartType::LOG_MAG << 100
                                       << EPRMarkType::TRACE << 65535 << 0 << "M1";
        QTest::newRow("beyond range") << "{freq: 900000000}" << EPRChartType::SMITH << 100 << EPRMarkType::TRACE << 65535
                                      << 0 << "M1";
    }

    void restoreSettings()
    {
        QFETCH(QString, yaml);
        QFETCH(EPRChartType, chart);
        QFETCH(int, freq_idx);
        QFETCH(EPRMarkType, type);
        QFETCH(int, mod_type);
        QFETCH(int, series);
        QFETCH(QString, label);
        view().setChartType(chart);
        auto* mark = new ZPRMark(&view());
        _marks.append(mark);
        mark->setIndex(0);
        mark->getState()->setDecimals(2);
        ZCore::ZSettings in;
        QVERIFY(in.loadFromString(yaml.toStdString()));
        if (QTest::currentDataTag() == QLatin1String("missing trace"))
            QTest::ignoreMessage(QtWarningMsg, "ZPRMark [ UL ][ 0 ] >> failed to set series idx: 9");
        mark->restoreSettings(in);
        QCOMPARE(mark->getSeriesIdx(), quint16(series));
        QVERIFY(dynamic_cast<MarkSource::SPRMarkSourceScan*>(mark->getSourceStrategy()));
        QCOMPARE(mark->getState()->getFreqIdx(), freq_idx);
        QCOMPARE(mark->getType(), type);
        QCOMPARE(int(mark->getModType()), mod_type);
        QCOMPARE(mark->getLabel(), label);
        QCOMPARE(mark->getValuePoint(), view().getMainSeries()->at(freq_idx));
    }

    // Save and restore give back the same mark, custom colours included.
    void settingsRoundTrip()
    {
        ZPRMark* mark = createMark(view(), 3, 177.0);
        mark->setType(EPRMarkType::SWR);
        mark->getState()->setUseCustomOutlineColors(true);
        mark->getState()->setCustomDefaultOutlineColor(QColor(1, 2, 3));
        mark->getState()->setCustomSelectedOutlineColor(QColor(4, 5, 6));
        ZCore::ZSettings doc;
        mark->saveSettings(doc);
        ZPRMark* copy = createMark(view(), 3, 100.0);
        copy->restoreSettings(doc);
        QCOMPARE(copy->getState()->getFreqIdx(), 77);
        QCOMPARE(copy->getType(), EPRMarkType::SWR);
        QCOMPARE(copy->getState()->getCustomDefaultOutlineColor(), QColor(1, 2, 3));
        QCOMPARE(copy->getState()->getCustomSelectedOutlineColor(), QColor(4, 5, 6));
        QCOMPARE(copy->getState()->getOutlineColor(), QColor(1, 2, 3));
        QCOMPARE(copy->getReadoutText(), mark->getReadoutText());
    }

    // A chart type that does not offer the mark's type gives it the first type it offers.
    void chartTypeSwitch()
    {
        view().setChartType(EPRChartType::SMITH);
        ZPRMark* mark = createMark(view(), 0, 150.0);
        mark->setType(EPRMarkType::LMAG);
        QVERIFY(!ZPRChartConfig::getMarkTypes(EPRChartType::DTF).contains(EPRMarkType::LMAG));
        QSignalSpy updated(mark, &ZPRMark::signalUpdated);
        view().setChartType(EPRChartType::DTF);
        QCOMPARE(mark->getType(), EPRMarkType::TRACE);
        QCOMPARE(updated.count(), 2);
        QVERIFY(dynamic_cast<MarkMove::SPRMarkMoveDTF*>(mark->getMoveStrategy()));
        // Back on a frequency chart the mark keeps its frequency position.
        view().setChartType(EPRChartType::LOG_MAG);
        QVERIFY(dynamic_cast<MarkMove::SPRMarkMoveFreq*>(mark->getMoveStrategy()));
        QCOMPARE(mark->getState()->getFreqIdx(), 50);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 150.0);
        // The view redraws its series after announcing the new type; the marks table then re-places.
        mark->getMoveStrategy()->updatePos();
        QCOMPARE(mark->getValuePoint(), view().getMainSeries()->at(50));
    }

    // Series of the mark: live scan, stored trace, refused index.
    void seriesIndex()
    {
        loadTrace(QStringLiteral("wide.s2p"), 1000.0, 3000.0, 21);
        QCOMPARE(view().getTraceSeriesStoresCount(), 1);
        ZPRMark* mark = createMark(view(), 0, 150.0);
        QSignalSpy series_spy(mark, &ZPRMark::signalUpdatedSeriesIdx);
        QSignalSpy updated(mark, &ZPRMark::signalUpdated);
        mark->setSeriesIdx(1, true);
        QCOMPARE(series_spy.count(), 1);
        QCOMPARE(updated.count(), 1);
        QVERIFY(dynamic_cast<MarkSource::SPRMarkSourceTrace*>(mark->getSourceStrategy()));
        mark->getMoveStrategy()->moveToValue(2000.0);
        QCOMPARE(mark->getState()->getFreqIdx(), 10);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 2000.0);
        QCOMPARE(mark->getReadoutText(), QStringLiteral("LMg:       -12.04 dB\nPh:            0.00°"));

        QTest::ignoreMessage(QtWarningMsg, "ZPRMark [ UL ][ 0 ] >> failed to set series idx: 2");
        mark->setSeriesIdx(2, true);
        QCOMPARE(mark->getSeriesIdx(), quint16(1));
        QCOMPARE(series_spy.count(), 1);
    }

    // On a Smith chart a drag takes the frequency of the nearest point, also on a stored trace.
    void dragOnSmithTrace()
    {
        loadTrace(QStringLiteral("smith.s2p"), 1000.0, 3000.0, 21, true);
        view().setChartType(EPRChartType::SMITH);
        activate(view());
        ZPRMark* live = createMark(view(), 0, 150.0);
        const QPoint from = viewPos(view(), live->getValuePoint()) + QPoint(0, -5);
        // Near the smallest magnitude the points crowd within a pixel: the drop lands on one of them.
        const QPoint drop = viewPos(view(), view().getMainSeries()->at(75));
        drag(view(), from, drop);
        QVERIFY(std::abs(live->getState()->getFreqIdx() - 75) <= 3);
        QCOMPARE(live->getState()->getFreq().toMHz(), 100.0 + live->getState()->getFreqIdx());
        QCOMPARE(live->getState()->getFreq().toMHz(), view().getValueXAt(0, drop));
        QCOMPARE(live->cursor().shape(), Qt::SizeAllCursor);
        live->setVisible(false);

        // The trace's points lie apart on the real axis: dropping on the eighth gives its 1700 MHz.
        ZPRMark* on_trace = createMark(view(), 1, 2000.0, 1);
        QCOMPARE(on_trace->getState()->getFreqIdx(), 10);
        const QPoint tip = viewPos(view(), on_trace->getValuePoint());
        drag(view(), tip + QPoint(0, -5), viewPos(view(), view().getSeriesPoint(1, 7)));
        QCOMPARE(on_trace->getState()->getFreqIdx(), 7);
        QCOMPARE(on_trace->getState()->getFreq().toMHz(), 1700.0);
        QCOMPARE(view().getPointFrequency(1, 7), 1700.0);
        QCOMPARE(view().getPointFrequency(1, 99), 3000.0);
    }

    // A mark on a trace without data on the view's channel keeps the frequency it was moved to.
    void markWithoutMeasuredPoint()
    {
        auto* trace = new PRTraceData(21, TFrequency::fromHz(1000e6), TFrequency::fromHz(3000e6));
        trace->setChannelsCount(1);
        trace->setRefResist(50);
        for (int i = 0; i < 21; ++i)
            trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(quint64(1000e6 + i * 100e6), {0.25f, 0.0f}));
        const QString path = QDir(_dir.path()).filePath(QStringLiteral("s11only.s1p"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ZData::PR::TrM::Formats::PRTracesFormatStratS11Text(1).save(trace, &file);
        file.close();
        delete trace;
        QVERIFY(SPRTraces::instance().readTraceFile(path));
        view().setScanChannel(EPRScanChannels::S21);
        ZPRMark* mark = createMark(view(), 0, 2000.0, 1);
        QCOMPARE(mark->getState()->getFreqIdx(), 10);
        QCOMPARE(mark->getState()->getFreq().toMHz(), 2000.0);
        QCOMPARE(mark->getReadoutText(), QStringLiteral("No data."));
        // Measuring S21 for a moment dropped the live data; sweep S11 again for the tests after this one.
        view().setScanChannel(EPRScanChannels::S11);
        QVERIFY(sweep(100.0, 200.0, 101));
    }

    // A DTF mark on a trace finds its points in the trace's own DTF series.
    void dtfMarkOnTrace()
    {
        loadTrace(QStringLiteral("dtf.s2p"), 1000.0, 3000.0, 21);
        view().setChartType(EPRChartType::DTF);
        ZPRMark* mark = createMark(view(), 0, 0.0, 1);
        auto* move = dynamic_cast<MarkMove::SPRMarkMoveDTF*>(mark->getMoveStrategy());
        QVERIFY(move);
        // 21 points over 2000 MHz: 32 DTF points over 20 / (2 · 2 GHz) = 5 ns.
        QCOMPARE(move->dtfPoints(), 32);
        double lo = 0.0;
        double hi = 0.0;
        move->getFullRange(lo, hi);
        QVERIFY(std::fabs(hi - 5.0) < 1e-9);
        move->moveToValue(2.5);
        QCOMPARE(mark->getState()->getDtfIdx(), 16);
        QCOMPARE(mark->getState()->getDtf(), view().getSeriesPoint(1, 16).x());
        QCOMPARE(move->getRelativePos(), 0.5);
    }

    // A mark is shown within the X axis range widened by half a percent of its span on each side.
    void visibilityMargins_data()
    {
        QTest::addColumn<double>("axis_max");
        QTest::addColumn<bool>("visible");
        QTest::newRow("on the edge") << 150.0 << true;
        QTest::newRow("inside the margin") << 149.8 << true;
        QTest::newRow("beyond the margin") << 149.7 << false;
    }

    void visibilityMargins()
    {
        QFETCH(double, axis_max);
        QFETCH(bool, visible);
        ZPRMark* mark = createMark(view(), 0, 150.0);
        view().getAxisX()->setRange(100.0, axis_max);
        mark->getMoveStrategy()->updateVisibility();
        QCOMPARE(mark->isVisible(), visible);
        view().getAxisX()->setRange(100.0, 200.0);
    }

    // Coupled marks meet at the same fraction of their own ranges; moves do not echo.
    void coupledMove()
    {
        loadTrace(QStringLiteral("coupled.s2p"), 1000.0, 3000.0, 21);
        ZPRMark* a = createMark(view(), 0, 110.0);
        ZPRMark* b = createMark(other(), 0, 1000.0, 1);
        ZPRMark* c = createMark(other(), 1, 1000.0, 1);
        a->setChained(true);
        b->setChained(true);
        c->setChained(true);
        BusSpy moves(Ntf::EMarkSubtopic::CHAIN_MOVE);
        QSignalSpy b_moved(b, &ZPRMark::signalChangedPos);
        activate(view());
        a->setMarkSelected(true);
        const QPoint from = viewPos(view(), a->getValuePoint()) + QPoint(0, -5);
        const QPoint to = viewPos(view(), view().getMainSeries()->at(50));
        drag(view(), from, QPoint(to.x(), from.y()));
        QCOMPARE(a->getState()->getFreqIdx(), 50);
        QCOMPARE(b->getState()->getFreq().toMHz(), 2000.0);
        QCOMPARE(b_moved.count(), moves.movers.size());
        // Only the dragged mark posted; the index-1 mark stayed.
        QVERIFY(!moves.movers.isEmpty());
        for (ZPRMark* mover : moves.movers)
            QCOMPARE(mover, a);
        QCOMPARE(c->getState()->getFreq().toMHz(), 1000.0);

        // Uncoupled, a mark neither posts nor follows.
        b->setChained(false);
        moves.movers.clear();
        a->getMoveStrategy()->moveToValue(120.0);
        a->notifyPosChanged();
        QCOMPARE(b->getState()->getFreq().toMHz(), 2000.0);
        QCOMPARE(moves.movers.size(), 1);
        b->notifyPosChanged();
        QCOMPARE(moves.movers.size(), 1);
    }

    // A frequency mark and a DTF mark couple through the fraction of their ranges.
    void coupledFrequencyAndDtf()
    {
        other().setChartType(EPRChartType::DTF);
        QCOMPARE(other().getSeriesCount(0), 128);
        ZPRMark* freq = createMark(view(), 0, 100.0);
        ZPRMark* dtf = createMark(other(), 0, 0.0);
        freq->setChained(true);
        dtf->setChained(true);
        freq->getMoveStrategy()->moveToValue(150.0);
        freq->notifyPosChanged();
        // 101 points give a DTF series of 128 points: the middle of its range is point 64.
        QCOMPARE(dtf->getState()->getDtfIdx(), 64);
        QCOMPARE(dtf->getMoveStrategy()->getRelativePos(), 0.5);
        dtf->getMoveStrategy()->moveByStep(-32);
        dtf->notifyPosChanged();
        QCOMPARE(freq->getState()->getFreqIdx(), 25);
    }

    // A coupled auto-positioned mark answers a move with its own position.
    void autoPositionedMarkWins()
    {
        ZPRMark* max = createMark(view(), 0, 125.0);
        max->setType(EPRMarkType::MAX_VALUE);
        ZPRMark* movable = createMark(other(), 0, 110.0);
        ZPRMark* max2 = createMark(other(), 1, 175.0);
        max2->setType(EPRMarkType::MAX_VALUE);
        max->setChained(true);
        movable->setChained(true);
        movable->getMoveStrategy()->moveToValue(190.0);
        movable->notifyPosChanged();
        QCOMPARE(movable->getState()->getFreqIdx(), 25);
        QCOMPARE(max->getState()->getFreqIdx(), 25);

        // Two auto-positioned marks of one index never move each other.
        max2->setIndex(0);
        max2->setChained(true);
        max2->notifyChainMove();
        QCOMPARE(max->getState()->getFreqIdx(), 25);
        QCOMPARE(max2->getState()->getFreqIdx(), 75);
    }

    // A position request is answered by the first coupled mark of the same index.
    void positionRequest()
    {
        ZPRMark* a = createMark(view(), 0, 140.0);
        ZPRMark* b = createMark(other(), 0, 180.0);
        ZPRMark* lone = createMark(other(), 1, 190.0);
        a->setChained(true);
        b->setChained(true);
        lone->setChained(true);
        b->requestSyncPos();
        QCOMPARE(b->getState()->getFreqIdx(), 40);
        QCOMPARE(a->getState()->getFreqIdx(), 40);
        // Nobody else holds index 1: the requester stays.
        lone->requestSyncPos();
        QCOMPARE(lone->getState()->getFreqIdx(), 90);
        // An uncoupled mark posts nothing.
        BusSpy requests(Ntf::EMarkSubtopic::SYNC_POS);
        a->setChained(false);
        a->requestSyncPos();
        QVERIFY(requests.movers.isEmpty());
    }

    // DTF: N is the next power of two of the sweep's points; the end of the range is the last point.
    void dtfIndex()
    {
        QVERIFY(sweep(100.0, 400.0, 300));
        view().setChartType(EPRChartType::DTF);
        ZPRMark* mark = createMark(view(), 0, 0.0);
        auto* move = dynamic_cast<MarkMove::SPRMarkMoveDTF*>(mark->getMoveStrategy());
        QVERIFY(move);
        QCOMPARE(move->dtfPoints(), 512);
        double lo = 0.0;
        double hi = 0.0;
        move->getFullRange(lo, hi);
        // The time span of the series: (n − 1) / (2 · span) for the 300 measured points.
        QCOMPARE(lo, 0.0);
        QVERIFY(std::fabs(hi - 299.0 / (2.0 * 300e6) * 1e9) < 1e-6);
        QCOMPARE(move->findIdx(hi), 511);
        QCOMPARE(move->findIdx(std::nan("")), 0);
        move->moveToValue(hi / 4);
        QCOMPARE(mark->getState()->getDtfIdx(), 128);
        QCOMPARE(move->getRelativePos(), 0.25);
        QCOMPARE(mark->getState()->getDtf(), view().getMainSeries()->at(128).x());
        // A peak mark is placed by the peak search, never by its value.
        mark->setType(EPRMarkType::DTF_PEAK);
        mark->getState()->setDtf(hi);
        move = dynamic_cast<MarkMove::SPRMarkMoveDTF*>(mark->getMoveStrategy());
        move->updateIdxByValue();
        QCOMPARE(mark->getState()->getDtfIdx(), 128);
        mark->setType(EPRMarkType::DTF_POINT);
        mark->getMoveStrategy()->updateIdxByValue();
        QCOMPARE(mark->getState()->getDtfIdx(), 511);
        QVERIFY(sweep(100.0, 200.0, 101));
    }
};

TOLVEX_TEST_MAIN(TestZPRMark)
#include "tst_zprmark.moc"
