// The SSA marks over the real SSA chart views, services, profiles and chart toolkit: the marker
// record, the marks store's list rules with the SSA palette, moving along the live spectrum swept
// from a simulated instrument on a pseudo-terminal (a 0xDA00 responder answers with the points each
// case needs), keys, the readout table, the profile and the mouse.

#include "charts/SSA/assamarkmove.h"
#include "charts/SSA/assamarkprocess.h"
#include "charts/SSA/assamarksource.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstable.h"
#include "charts/SSA/zssamarkstate.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssaclassviews.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QValueAxis>

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace QtCharts;
using namespace ZChart::SSA;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesStore;
using ZData::SSA::DS::SSAScanPoint;
using TolvexTest::SimulatedInstrument;

namespace {

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

SSATracesStore& tracesStore()
{
    return *traces().getTracesStore();
}

// n points from start MHz, step apart, at -60 dBm unless level says otherwise.
QVector<SSAScanPoint> grid(double start, double step, int n, const std::function<float(int)>& level = {})
{
    QVector<SSAScanPoint> points;
    for (int i = 0; i < n; ++i)
        points.append(SSAScanPoint{float(start + step * i), level ? level(i) : -60.0f});
    return points;
}

QKeyEvent key(QEvent::Type type, int code, bool auto_repeat = false)
{
    return QKeyEvent(type, code, Qt::NoModifier, QString(), auto_repeat);
}

} // namespace

class TestSSAMarks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    TolvexTest::SSAClassViews _views;
    std::unique_ptr<SimulatedInstrument> _instrument;

    ZSSAChartView& ul() { return *_views[0]; }
    ZSSAMarksStore& store() { return *ul().getMarksStore(); }
    ZSSAMarksTable& table() { return *ul().getMarksTable(); }

    // The SSA class up on a simulated instrument, paused, only range FIRST swept, set to
    // start..stop MHz with the given points.
    bool startWithRange(double start, double stop, int points)
    {
        _instrument.reset(new SimulatedInstrument());
        _instrument->enableSSAScan();
        if (!TolvexTest::SSASweepSession::openAndAwaitStartup(*_instrument) || !ul().isLoaded()
            || !TolvexTest::SSASweepSession::pauseAndDrain())
            return false;
        for (int i = 1; i < 4; ++i)
            _views[i]->setActive(false);
        ZData::SSA::DS::SSARangeSliced* range = scan().getScanRange(ESSARangeNo::FIRST);
        range->setStart(TFrequency::fromHz(start * 1e6), false);
        range->setStop(TFrequency::fromHz(stop * 1e6), false);
        range->setPoints(points, true);
        return range->getPoints() == points;
    }

    // One processed sweep of range FIRST with these points; paused and drained after.
    bool sweep(const QVector<SSAScanPoint>& points)
    {
        _instrument->setResponder(0xDA00, [points](const TolvexTest::ReceivedFrame&) { return TolvexTest::SSASweepSession::scanPayload(points); });
        int seen = 0;
        QObject context;
        connect(&scan(), &SSSADataScan::signalProcessedScanRangeData, &context, [&seen](ESSARangeNo range) {
            if (range == ESSARangeNo::FIRST)
                ++seen;
        });
        scan().setIsPaused(false, true);
        bool ok = false;
        [&] {
            QTRY_VERIFY(seen >= 1);
            ok = true;
        }();
        return TolvexTest::SSASweepSession::pauseAndDrain() && ok;
    }

    ZSSAMark* mark(int i) { return store().getMark(i); }
    // A marker at freq_mhz on the given series of the upper-left view.
    ZSSAMark* markOn(quint16 series, double freq_mhz)
    {
        ul().setTargetSeriesIdx(series);
        store().createMark(freq_mhz);
        ul().setTargetSeriesIdx(0);
        return store().getMarks().isEmpty() ? nullptr : store().getMarks().last();
    }
    QVector<quint16> seriesOfMarks()
    {
        QVector<quint16> out;
        for (ZSSAMark* m : store().getMarks())
            out << m->getSeriesIdx();
        return out;
    }
    // One memory trace per level (-60 dBm, ...), each from its own sweep of range FIRST on 100..200 MHz.
    bool memoryTraces(const QVector<float>& levels)
    {
        for (float level : levels) {
            if (!sweep(grid(100, 1, 101, [level](int) { return level; })) || !traces().saveToMemory(ESSARangeNo::FIRST))
                return false;
        }
        return true;
    }
    double levelOf(ZSSAMark* m)
    {
        return double(m->getSourceStrategy()->getPoint(m->getMoveStrategy()->getPointIdx()).level);
    }
    QStringList labels()
    {
        QStringList out;
        for (ZSSAMark* m : store().getMarks())
            out << m->getLabel();
        return out;
    }

    ZCore::ZSettings& profile() { return *ZCore::MSettings::instance().currentSettings(); }

    // Replaces Charts/UL/Marks of the current profile with these elements (key → value).
    void writeMarks(const QVector<QVector<QPair<QString, QString>>>& elements)
    {
        ZCore::ZSettings& s = profile();
        s.beginGroup(QStringLiteral("Charts"));
        s.beginGroup(QStringLiteral("UL"));
        s.remove(QStringLiteral("Marks"));
        s.beginWriteArray(QStringLiteral("Marks"));
        for (int i = 0; i < elements.size(); ++i) {
            s.setArrayIndex(i);
            for (const auto& kv : elements.at(i))
                s.setValue(kv.first, kv.second);
            if (elements.at(i).isEmpty())
                s.setValue(QStringLiteral("placeholder"), 0);
        }
        s.endArray();
        s.endAllGroups();
    }

    YAML::Node savedUL()
    {
        ul().saveSettings();
        return YAML::Load(profile().toString().toStdString())["Charts"]["UL"];
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        TolvexTest::MessageCapture quiet;
        _views.create(4, QSize(800, 600));
        // The readouts' unit texts come from the loaded language.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    }

    void cleanupTestCase()
    {
        TolvexTest::SerialSession::reset(0);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    void init() { TolvexTest::SSASweepSession::resetForTest(); }

    void cleanup()
    {
        if (ul().getMarksStore())
            store().clearMarks();
        if (traces().getTracesStore()) {
            traces().removeTraceHolder();
            traces().setTraceHolderMode(SSSATraces::OFF);
            tracesStore().clearTraces();
        }
        TolvexTest::PRSweepSession::closeAfterTest();
        _instrument.reset();
    }

    // ---- the record --------------------------------------------------------------------------------

    void state_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("movable");
        QTest::newRow("TRACE") << 0 << true;
        QTest::newRow("MIN_VALUE") << 1 << false;
        QTest::newRow("MAX_VALUE") << 2 << false;
        QTest::newRow("outside the enumeration") << 3 << true;
    }

    void state()
    {
        QFETCH(int, type);
        QFETCH(bool, movable);
        ZSSAMarkState fresh(reinterpret_cast<ZSSAMark*>(this));
        QCOMPARE(fresh.getPointIdx(), -1);
        QCOMPARE(fresh.getIndex(), qint16(-1));
        QCOMPARE(fresh.getDeltaNumber(), qint16(-1));
        QCOMPARE(fresh.getSeriesIdx(), quint16(0xFFFF));
        QCOMPARE(fresh.getType(), quint16(ESSAMarkType::TRACE));
        QVERIFY(fresh.isModTypeNone());
        QVERIFY(fresh.isMovable());
        QVERIFY(!fresh.isSelected());
        QCOMPARE(fresh.getValue(), 0.0);
        QCOMPARE(fresh.getFreqDecimalPrecision(), quint8(255));
        QCOMPARE(fresh.getAxisMargins(), qMakePair(0.005, 0.005));
        QCOMPARE(qMakePair(fresh.getZValue(), fresh.getSelectedZValue()), qMakePair(40, 42));
        fresh.setUseCustomOutlineColors(true);
        QVERIFY(!fresh.getCustomDefaultOutlineColor().isValid());

        fresh.setType(quint16(type));
        QCOMPARE(fresh.isMovable(), movable);
        // The modifier counts as set for REFERENCE and DELTA only.
        const QVector<QPair<qint16, bool>> mods{{0, true}, {1, true}, {-1, false}, {2, false}};
        for (const auto& mod : mods) {
            fresh.setModType(mod.first);
            QCOMPARE(fresh.isModTypeSet(), mod.second);
        }
    }

    // ---- the store ---------------------------------------------------------------------------------

    // Ten markers in palette order; the eleventh is refused; labels, tags and label geometry.
    void storeFills()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(store().isEmpty());
        QVERIFY(!table().isVisible());
        QSignalSpy created(&store(), &ZSSAMarksStore::signalCreated);
        QSignalSpy full(&store(), &ZSSAMarksStore::signalBecameFull);
        QVector<int> order;
        connect(&store(), &ZSSAMarksStore::signalCreated, this, [&order](int) { order << 0; });
        connect(&store(), &ZSSAMarksStore::signalBecameFull, this, [&order]() { order << 1; });
        for (int i = 0; i < 10; ++i)
            store().createMark(100.0 + i);
        QCOMPARE(created.count(), 10);
        QCOMPARE(created.last().at(0).toInt(), 9);
        QCOMPARE(full.count(), 1);
        QCOMPARE(order.mid(order.size() - 2), (QVector<int>{0, 1}));
        QVERIFY(table().isVisibleTo(&ul()));
        const QVector<QColor> palette{{0, 153, 255},  {0, 200, 70},  {255, 165, 0},   {170, 70, 255}, {255, 120, 220},
                                      {80, 220, 220}, {255, 255, 0}, {255, 174, 133}, {40, 160, 120}, {154, 102, 87}};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(mark(i)->getState()->_default_outline_color, palette.at(i));
        // The new marker is selected and drawn in the selected colour; the others in their own.
        QCOMPARE(store().getSelectedMark(), mark(9));
        QCOMPARE(mark(9)->getState()->getColor(), QColor(255, 0, 0));
        QCOMPARE(mark(9)->zValue(), 42.0);
        QCOMPARE(mark(3)->getState()->getColor(), palette.at(3));
        QCOMPARE(labels().first(), QStringLiteral("M1"));
        QCOMPARE(labels().last(), QStringLiteral("M10"));
        QCOMPARE(mark(2)->tag(), QStringLiteral("ZSSAMark [ UL ][ 2 ]"));
        QCOMPARE(mark(2)->getIndex(), qint16(2));

        // The label box: 3 px either side of the text, 35 px above the tip, centred by integer halves.
        for (ZSSAMark* m : {mark(0), mark(9)}) {
            const QFontMetrics metrics(m->getLabelFont());
            const int a = metrics.horizontalAdvance(m->getLabel());
            QCOMPARE(m->getLabelRect(), QRectF((-6 - a) / 2, -35, a + 6, metrics.height()));
            QCOMPARE(m->boundingRect().left(), std::min(double((-6 - a) / 2), -7.0));
            QCOMPARE(m->boundingRect().bottom(), 2.0);
        }

        QSignalSpy none(&store(), &ZSSAMarksStore::signalCreated);
        QTest::ignoreMessage(QtWarningMsg, "ZSSAMarksStore >> tried to create mark by target value [1234.50], but repo is full");
        store().createMark(1234.5);
        QCOMPARE(none.count(), 0);
        QCOMPARE(store().getMarksCount(), 10);
        store().clearMarks();
        QVERIFY(!table().isVisibleTo(&ul()));
    }

    void storeRemoval()
    {
        QVERIFY(startWithRange(100, 200, 101));
        for (int i = 0; i < 3; ++i)
            store().createMark(100.0 + i);
        store().removeMark(mark(0), true);
        QCOMPARE(labels(), (QStringList{"M1", "M2"}));
        QCOMPARE(store().getSelectedMark(), mark(0));
        store().createMark(150);
        store().removeMark(mark(2), true);
        QCOMPARE(store().getSelectedMark(), mark(1));

        // Another view's marker is refused.
        store().clearMarks();
        _views[1]->getMarksStore()->createMark(100);
        store().createMark(100);
        QTest::ignoreMessage(QtWarningMsg, "ZSSAMarksStore >> refused to remove mark [0]: it is not a mark of this repo");
        store().removeMark(_views[1]->getMarksStore()->getMark(0), true);
        QCOMPARE(store().getMarksCount(), 1);
        _views[1]->getMarksStore()->clearMarks();

        // The last one: signalRemoving(0), then empty, no selection.
        QSignalSpy removing(&store(), &ZSSAMarksStore::signalRemoving);
        QSignalSpy empty(&store(), &ZSSAMarksStore::signalBecameEmpty);
        store().removeMark(mark(0), true);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), 0);
        QCOMPARE(empty.count(), 1);
        QVERIFY(!store().getSelectedMark());
        QTest::ignoreMessage(QtWarningMsg, "ZSSAMarksStore >> tried to remove mark from empty repo");
        store().removeMark(nullptr, true);
        QTest::ignoreMessage(QtWarningMsg, "ZSSAMarksStore >> tried to remove mark by target index [0], but repo is empty");
        store().removeMarkAt(0);
    }

    void referenceAndDeltas()
    {
        QVERIFY(startWithRange(100, 200, 101));
        for (int i = 0; i < 3; ++i)
            store().createMark(100.0 + i);
        store().setMarkDelta(mark(0), true);
        store().setMarkDelta(mark(2), true);
        QCOMPARE(labels(), (QStringList{"D1", "M2", "D2"}));
        store().setMarkDelta(mark(0), false);
        QCOMPARE(labels(), (QStringList{"M1", "M2", "D1"}));

        // One reference: a new one demotes the old.
        store().setRefMark(mark(0), true);
        store().setRefMark(mark(1), true);
        QCOMPARE(labels(), (QStringList{"M1", "R", "D1"}));
        for (ZSSAMark* m : store().getMarks())
            QCOMPARE(m->getState()->getRefMark(), mark(1));
        QTest::ignoreMessage(QtWarningMsg, "ZSSAMarksStore >> refused to make reference mark [1] a delta mark");
        store().setMarkDelta(mark(1), true);
        QCOMPARE(mark(1)->getLabel(), QStringLiteral("R"));
        // A new marker joins the reference.
        store().createMark(150);
        QCOMPARE(mark(3)->getState()->getRefMark(), mark(1));

        // Removing the reference announces it before the marker goes.
        bool gone_before = false;
        ZSSAMark* reference = mark(1);
        QObject context;
        connect(&store(), &ZSSAMarksStore::signalRemovedRefMark, &context,
                [&]() { gone_before = store().getMarks().contains(reference) == false && reference->getState() != nullptr; });
        QSignalSpy removed_ref(&store(), &ZSSAMarksStore::signalRemovedRefMark);
        store().removeMark(reference, true);
        QCOMPARE(removed_ref.count(), 1);
        QVERIFY(gone_before);
        for (ZSSAMark* m : store().getMarks())
            QVERIFY(!m->getState()->getRefMark());

        // Visibility: one signal for one change, the new value.
        QSignalSpy visible(&store(), &ZSSAMarksStore::signalVisibilityChanged);
        store().setMarksVisible(false);
        store().setMarksVisible(false);
        QCOMPARE(visible.count(), 1);
        QCOMPARE(visible.at(0).at(0).toBool(), false);
        QVERIFY(!mark(0)->isVisible());
        // Hidden markers stay hidden when they move.
        mark(0)->getMoveStrategy()->moveToFreq(120);
        QVERIFY(!mark(0)->isVisible());
        store().setMarksVisible(true);
        store().clearMarks();
    }

    // ---- moving ------------------------------------------------------------------------------------

    void pointIndexes_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("idx");
        QTest::addColumn<bool>("swept");
        // Before the first sweep the range's grid answers; after it the measured points, which lie on
        // that grid here, give the same answers (a tie takes the higher point).
        for (bool swept : {false, true}) {
            const char* when = swept ? "swept, " : "";
            QTest::addRow("%shalf rounds up", when) << 150.5 << 51 << swept;
            QTest::addRow("%sbelow half", when) << 150.4 << 50 << swept;
            QTest::addRow("%sbelow the start", when) << 99.0 << 0 << swept;
            QTest::addRow("%sabove the stop", when) << 250.0 << 100 << swept;
        }
    }

    void pointIndexes()
    {
        QFETCH(double, freq);
        QFETCH(int, idx);
        QFETCH(bool, swept);
        QVERIFY(startWithRange(100, 200, 101));
        if (swept)
            QVERIFY(sweep(grid(100, 1, 101)));
        store().createMark(100);
        QCOMPARE(mark(0)->getMoveStrategy()->getPointIdxByFreq(freq), idx);
        store().clearMarks();
    }

    void moving()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(sweep(grid(100, 1, 101)));
        store().createMark(101);
        ZSSAMark* m = mark(0);
        ASSAMarkMove* move = m->getMoveStrategy();
        QCOMPARE(move->getPointIdx(), 1);
        QCOMPARE(move->getFreqMHz(), 101.0);
        move->moveBySteps(-3);
        QCOMPARE(move->getPointIdx(), 0);
        QCOMPARE(move->getFreqMHz(), 100.0);
        QCOMPARE(m->getPos().x(), 100.0);
        move->moveBySteps(500);
        QCOMPARE(move->getPointIdx(), 100);
        QCOMPARE(move->getFreqMHz(), 200.0);
        QVERIFY(m->isVisible());

        // The X axis ends 0.5 % of its span further out than its ends.
        const double xmin = ul().getAxisX()->min();
        QCOMPARE(xmin, 100.0);
        const double span = ul().getAxisX()->max() - xmin;
        m->setChartPos(QPointF(xmin - span * 0.005 + 1e-6, -50));
        QVERIFY(move->isInsideAxes());
        m->setChartPos(QPointF(xmin - span * 0.006, -50));
        QVERIFY(!move->isInsideAxes());

        // Without a reference moveToDelta does nothing.
        move->moveToFreq(150);
        move->moveToDelta(12.3);
        QCOMPARE(move->getFreqMHz(), 150.0);
        QCOMPARE(move->getDelta(), 0.0);
        store().clearMarks();

        // Reference at 1000 MHz on a 0.25 MHz grid: the delta marker lands on the grid.
        QVERIFY(startWithRange(1000, 1025, 101));
        QVERIFY(sweep(grid(1000, 0.25, 101)));
        store().createMark(1000);
        store().createMark(1005);
        store().setRefMark(mark(0), true);
        store().setMarkDelta(mark(1), true);
        mark(1)->getMoveStrategy()->moveToDelta(12.3);
        QCOMPARE(mark(1)->getMoveStrategy()->getFreqMHz(), 1012.25);
        QCOMPARE(mark(1)->getMoveStrategy()->getDelta(), 12.25);
        store().clearMarks();
    }

    void keys()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(sweep(grid(100, 1, 101)));
        store().createMark(150);
        ZSSAMark* m = mark(0);
        QCOMPARE(m->getKeyTimerInterval(), 1250);
        QSignalSpy moved(m, &ZSSAMark::signalChangedPos);
        auto send = [this](QKeyEvent event) { QCoreApplication::sendEvent(ul().scene(), &event); };
        send(key(QEvent::KeyPress, Qt::Key_Right));
        send(key(QEvent::KeyRelease, Qt::Key_Right));
        QCOMPARE(m->getMoveStrategy()->getPointIdx(), 51);
        QCOMPARE(moved.count(), 1);

        // Held: one point per event until the first repeat, then one more per timer period.
        m->setKeyTimerInterval(40);
        send(key(QEvent::KeyPress, Qt::Key_Right));
        send(key(QEvent::KeyPress, Qt::Key_Right, true));
        QCOMPARE(m->getMoveStrategy()->getPointIdx(), 53);
        QTRY_VERIFY(m->getStepMultiplier() >= 2);
        // Held still: the multiplier stays where the timer took it.
        m->setKeyTimerInterval(3600000);
        const int step = m->getStepMultiplier();
        send(key(QEvent::KeyPress, Qt::Key_Right, true));
        QCOMPARE(m->getMoveStrategy()->getPointIdx(), std::min(53 + step, 100));
        // A repeated release does not end the hold; the real one does.
        send(key(QEvent::KeyRelease, Qt::Key_Right, true));
        QVERIFY(m->getStepMultiplier() >= 2);
        send(key(QEvent::KeyRelease, Qt::Key_Right));
        QCOMPARE(m->getStepMultiplier(), 1);

        // An automatically placed marker ignores keys and shows the default cursor.
        m->setType(quint16(ESSAMarkType::MIN_VALUE));
        QVERIFY(!m->hasCursor());
        const int before = m->getMoveStrategy()->getPointIdx();
        send(key(QEvent::KeyPress, Qt::Key_Left));
        QCOMPARE(m->getMoveStrategy()->getPointIdx(), before);
        m->setType(quint16(ESSAMarkType::TRACE));
        QCOMPARE(m->cursor().shape(), Qt::SizeHorCursor);

        // Delete on release: out of the store at once, deleted after the handler.
        QPointer<ZSSAMark> guard(m);
        send(key(QEvent::KeyPress, Qt::Key_Delete));
        QCOMPARE(store().getMarksCount(), 1);
        send(key(QEvent::KeyRelease, Qt::Key_Delete));
        QVERIFY(store().isEmpty());
        QVERIFY(!m->scene());
        QTRY_VERIFY(guard.isNull());
    }

    // The instrument's points need not lie on the range's grid: a sweep's last slice, capped at the
    // range's stop, spreads its points (stop - start) / n apart. A marker sits on the measured point
    // nearest its frequency, on the live spectrum and on a trace of that sweep, and a save and restore
    // of the view brings it back on the same point (the grid alone moved it one point down per trip).
    void offGridRoundTrip_data()
    {
        QTest::addColumn<double>("freq");
        QTest::addColumn<int>("idx");
        // Placed by the grid and the points alike; the grid alone would restore it one point down.
        QTest::newRow("the grid's point") << 179.6 << 80;
        QTest::newRow("far from the grid") << 180.0 << 81;
        QTest::newRow("past the middle") << 160.0 << 61;
        QTest::newRow("below the middle") << 130.0 << 30;
        QTest::newRow("the first point") << 100.0 << 0;
        QTest::newRow("beyond the stop") << 250.0 << 100;
    }

    void offGridRoundTrip()
    {
        QFETCH(double, freq);
        QFETCH(int, idx);
        QVERIFY(startWithRange(100, 200, 101));
        const QVector<SSAScanPoint> points = grid(100, 100.0 / 101, 101);
        QVERIFY(sweep(points));
        QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
        const double at = double(points.at(idx).frequency);
        for (quint16 series : {quint16(0), quint16(1)}) {
            ZSSAMark* m = markOn(series, freq);
            QVERIFY(m);
            QCOMPARE(m->getSeriesIdx(), series);
            QCOMPARE(m->getMoveStrategy()->getPointIdx(), idx);
            QVERIFY(qAbs(m->getMoveStrategy()->getFreqMHz() - at) < 1e-6);
        }
        // Twice round: the saved frequency is the point's, truncated to whole Hz.
        for (int trip = 0; trip < 2; ++trip) {
            ul().saveSettings();
            store().clearMarks();
            ul().restoreSettings();
            QVERIFY(sweep(points));
            QCOMPARE(seriesOfMarks(), (QVector<quint16>{0, 1}));
            for (ZSSAMark* m : store().getMarks()) {
                QCOMPARE(m->getMoveStrategy()->getPointIdx(), idx);
                QVERIFY2(qAbs(m->getMoveStrategy()->getFreqMHz() - at) < 1e-5,
                         qPrintable(QString::number(m->getMoveStrategy()->getFreqMHz(), 'f', 6)));
            }
        }
    }

    // A single-point trace and the holder's entry without a curve: every index is 0.
    void sparseSources()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(sweep(grid(100, 1, 101)));
        auto* single = new SSATraceData(1, TFrequency::fromHz(150e6), TFrequency::fromHz(150e6));
        single->getData() = {SSAScanPoint{150.0f, -30.0f}};
        QVERIFY(tracesStore().addTrace(single));
        traces().createTraceHolder();
        QCOMPARE(ul().getTraceSeriesStoresCount(), 2);

        ZSSAMark* one = markOn(1, 170);
        QCOMPARE(one->getSeriesIdx(), quint16(1));
        QCOMPARE(one->getMoveStrategy()->getPointIdxByFreq(170), 0);
        QCOMPARE(one->getMoveStrategy()->getPointIdx(), 0);
        QCOMPARE(one->getMoveStrategy()->getFreqMHz(), 150.0);
        QCOMPARE(levelOf(one), -30.0);
        one->getMoveStrategy()->moveBySteps(3);
        QCOMPARE(one->getMoveStrategy()->getPointIdx(), 0);
        one->getMoveStrategy()->setPointIdx(5);
        QCOMPARE(one->getMoveStrategy()->getPointIdx(), 0);

        ZSSAMark* none = markOn(2, 170);
        QCOMPARE(none->getSeriesIdx(), quint16(2));
        QCOMPARE(none->getSourceStrategy()->getPointsCount(), 0);
        QCOMPARE(none->getMoveStrategy()->getPointIdxByFreq(170), 0);
        QCOMPARE(none->getMoveStrategy()->getPointIdx(), 0);
        none->getMoveStrategy()->setPointIdx(5);
        QCOMPARE(none->getMoveStrategy()->getPointIdx(), 0);
        none->getMoveStrategy()->moveBySteps(-2);
        QCOMPARE(none->getMoveStrategy()->getPointIdx(), 0);
    }

    // ---- trace following ---------------------------------------------------------------------------

    // Markers on the live spectrum and traces 0, 1, 2 (series 1, 2, 3): trace 1 goes and takes its
    // marker; only the marker above it moves down, still on its own trace. Clearing the traces keeps
    // the live spectrum's markers, renumbered from M1.
    void traceFollowing()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(memoryTraces({-60.0f, -50.0f, -40.0f}));
        QCOMPARE(ul().getTraceSeriesStoresCount(), 3);
        for (quint16 series = 0; series < 4; ++series)
            QVERIFY(markOn(series, 150));
        QCOMPARE(seriesOfMarks(), (QVector<quint16>{0, 1, 2, 3}));
        QCOMPARE(levelOf(mark(2)), -50.0);
        QCOMPARE(levelOf(mark(3)), -40.0);

        QSignalSpy removing(&store(), &ZSSAMarksStore::signalRemoving);
        tracesStore().removeTrace(1);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), 2);
        QCOMPARE(seriesOfMarks(), (QVector<quint16>{0, 1, 2}));
        QCOMPARE(labels(), (QStringList{"M1", "M2", "M3"}));
        QCOMPARE(levelOf(mark(1)), -60.0);
        QCOMPARE(levelOf(mark(2)), -40.0);

        QVERIFY(markOn(0, 160));
        QVERIFY(markOn(2, 170));
        QCOMPARE(labels(), (QStringList{"M1", "M2", "M3", "M4", "M5"}));
        tracesStore().clearTraces();
        QCOMPARE(seriesOfMarks(), (QVector<quint16>{0, 0}));
        QCOMPARE(labels(), (QStringList{"M1", "M2"}));
        QCOMPARE(mark(1)->getMoveStrategy()->getFreqMHz(), 160.0);
    }

    // Switched on, off and on again, the store follows each removal once: a marker two series above a
    // removed trace (or the removed holder) moves down one series, not two.
    void switchingKeepsOneConnection()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(memoryTraces({-60.0f, -50.0f, -40.0f}));
        store().switchOn();
        store().switchOff();
        store().switchOn();
        QVERIFY(markOn(1, 150));
        QVERIFY(markOn(3, 150));
        tracesStore().removeTrace(0);
        QCOMPARE(seriesOfMarks(), (QVector<quint16>{2}));
        QCOMPARE(levelOf(mark(0)), -40.0);

        // Entries: two traces, the holder (series 3), a new trace (series 4).
        traces().createTraceHolder();
        QVERIFY(memoryTraces({-30.0f}));
        QCOMPARE(ul().getTraceSeriesStoresCount(), 4);
        QVERIFY(markOn(4, 150));
        traces().removeTraceHolder();
        QCOMPARE(seriesOfMarks(), (QVector<quint16>{2, 3}));
        QCOMPARE(levelOf(mark(1)), -30.0);

        tracesStore().clearTraces();
        QVERIFY(store().isEmpty());
    }

    // MAX_VALUE markers over two equal maxima: the first on a trace, the last on the live spectrum.
    void equalMaxima()
    {
        QVERIFY(startWithRange(100, 200, 101));
        const QVector<SSAScanPoint> points = grid(100, 1, 101, [](int i) { return i == 20 || i == 60 ? -10.0f : -50.0f; });
        QVERIFY(sweep(points));
        QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
        for (quint16 series : {quint16(0), quint16(1)})
            markOn(series, 100)->setType(quint16(ESSAMarkType::MAX_VALUE));
        QVERIFY(sweep(points));
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), 160.0);
        QCOMPARE(mark(1)->getMoveStrategy()->getFreqMHz(), 120.0);
        QCOMPARE(table().getText().count(QStringLiteral("Power        -10.00 dBm")), 2);
    }

    // ---- readout table -----------------------------------------------------------------------------

    void readoutTable()
    {
        QVERIFY(startWithRange(1200, 1250, 101));
        QVERIFY(sweep(grid(1200, 0.5, 101)));
        store().createMark(1234.5);
        const QStringList lines = table().getText().split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("M1          1234.50 MHz"));
        QCOMPARE(lines.at(1), QStringLiteral("Power        -60.00 dBm"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(table().width(), table().findChild<QLabel*>()->sizeHint().width() + 10);
        QCOMPARE(table().x(), ul().width() - table().width() - 10);

        store().createMark(1244.5);
        store().createMark(1224.5);
        store().setRefMark(mark(0), true);
        store().setMarkDelta(mark(1), true);
        store().setMarkDelta(mark(2), true);
        const QStringList entries = table().getText().split(QStringLiteral("\n\n"));
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(1).section(QLatin1Char('\n'), 0, 0), QStringLiteral("D1           +10.00 MHz"));
        QCOMPARE(entries.at(1).section(QLatin1Char('\n'), 1, 1), QStringLiteral("Power         +0.00 dBm"));
        QCOMPARE(entries.at(2).section(QLatin1Char('\n'), 0, 0), QStringLiteral("D2           -10.00 MHz"));
        QVERIFY(!table().getText().endsWith(QLatin1Char('\n')));

        // Theme 0 black text, any other white.
        QLabel* label = table().findChild<QLabel*>();
        ul().slotThemeChanged(0);
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::black));
        ul().slotThemeChanged(1);
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::white));

        // A long list in a short view scrolls: the table keeps the margins.
        for (int i = 0; i < 7; ++i)
            store().createMark(1201 + i);
        ul().resize(800, 300);
        QCoreApplication::sendPostedEvents();
        ul().updateMarksTableGeometry();
        QVERIFY(label->height() + 6 > 280);
        QCOMPARE(table().height(), 280);
        ul().resize(800, 600);
        store().clearMarks();
        QVERIFY(!table().isVisibleTo(&ul()));
    }

    // MIN and MAX markers on the live spectrum follow its extremes after each sweep.
    void autoMarks()
    {
        QVERIFY(startWithRange(100, 200, 101));
        store().createMark(100);
        store().createMark(100);
        mark(0)->setType(quint16(ESSAMarkType::MAX_VALUE));
        mark(1)->setType(quint16(ESSAMarkType::MIN_VALUE));
        QVERIFY(sweep(grid(100, 1, 101, [](int i) { return i == 30 ? -10.0f : (i == 70 ? -90.0f : -50.0f); })));
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), 130.0);
        QCOMPARE(mark(1)->getMoveStrategy()->getFreqMHz(), 170.0);
        QVERIFY2(table().getText().contains(QStringLiteral("Power        -10.00 dBm")), qPrintable(table().getText()));
        QVERIFY(sweep(grid(100, 1, 101, [](int i) { return i == 80 ? -5.0f : -50.0f; })));
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), 180.0);
        store().clearMarks();
    }

    // ---- profile -----------------------------------------------------------------------------------

    void profileKeys()
    {
        QVERIFY(startWithRange(900, 930, 301));
        QVERIFY(sweep(grid(900, 0.1, 301)));
        store().createMark(915.3);
        YAML::Node ul_node = savedUL();
        YAML::Node element = ul_node["Marks"]["0"];
        QCOMPARE(int(element.size()), 5);
        QCOMPARE(element["freq"].as<quint64>(), quint64(915299987));
        QCOMPARE(element["mod_type"].as<int>(), 65535);
        QCOMPARE(element["type"].as<int>(), 0);
        QCOMPARE(element["series_index"].as<int>(), 0);
        QCOMPARE(element["use_custom_outline_colors"].as<bool>(), false);
        QCOMPARE(ul_node["marks_visible"].as<bool>(), true);
        QCOMPARE(ul_node["marks_freq_decimal_precision"].as<int>(), 2);
        QCOMPARE(ul_node["marks_table_font_size"].as<int>(), 9);
        store().clearMarks();
        QVERIFY(!savedUL()["Marks"].IsDefined());
    }

    void profileRestore()
    {
        QVERIFY(startWithRange(100, 200, 101));
        QVERIFY(sweep(grid(100, 1, 101)));
        // An empty element, a reference, a second reference, a delta, and bad values.
        using KV = QVector<QPair<QString, QString>>;
        writeMarks({KV{},
                    KV{{"freq", "150000000"}, {"mod_type", "0"}, {"type", "2"}},
                    KV{{"freq", "160000000"}, {"mod_type", "0"}, {"type", "7"}, {"use_custom_outline_colors", "true"},
                       {"custom_default_outline_color", "#ff112233"}, {"custom_selected_outline_color", "nonsense"}},
                    KV{{"freq", "170000000"}, {"mod_type", "1"}, {"series_index", "4"}}});
        TolvexTest::MessageCapture messages;
        QSignalSpy created(&store(), &ZSSAMarksStore::signalCreated);
        ul().restoreSettings();
        QVERIFY(store().isEmpty());
        QVERIFY(sweep(grid(100, 1, 101)));
        QCOMPARE(store().getMarksCount(), 4);
        QCOMPARE(created.count(), 4);
        QCOMPARE(created.at(2).at(0).toInt(), 2);
        QCOMPARE(store().getSelectedMark(), mark(3));
        QCOMPARE(mark(0)->getSeriesIdx(), quint16(0));
        // An empty element: 0 Hz, that is the first point.
        QCOMPARE(mark(0)->getMoveStrategy()->getPointIdx(), 0);
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), 100.0);
        QCOMPARE(mark(0)->getType(), quint16(ESSAMarkType::TRACE));
        QCOMPARE(mark(0)->getModType(), ESSAMarkModType::NONE);
        QCOMPARE(mark(1)->getType(), quint16(ESSAMarkType::MAX_VALUE));
        // The first reference stays; the second reads "M3"; a type above 2 becomes TRACE.
        QCOMPARE(labels(), (QStringList{"M1", "R", "M3", "D1"}));
        QCOMPARE(mark(2)->getType(), quint16(ESSAMarkType::TRACE));
        QCOMPARE(mark(2)->getState()->getCustomDefaultOutlineColor(), QColor(0x11, 0x22, 0x33));
        QVERIFY(!mark(2)->getState()->getCustomSelectedOutlineColor().isValid());
        QCOMPARE(mark(2)->getState()->getColor(), QColor(0x11, 0x22, 0x33));
        // A series the view does not have: the live spectrum, with the warning.
        QCOMPARE(mark(3)->getSeriesIdx(), quint16(0));
        QCOMPARE(mark(3)->getMoveStrategy()->getFreqMHz(), 170.0);
        QCOMPARE(messages.texts(QtWarningMsg).filter(QStringLiteral("ZSSAMark [ UL ][ 3 ] >> failed to set series idx: 4")).size(), 1);

        // Not again until the next restore.
        writeMarks({KV{}});
        QVERIFY(sweep(grid(100, 1, 101)));
        QCOMPARE(store().getMarksCount(), 4);

        // Twelve elements: ten markers, two full-store warnings; bad store keys fall back.
        writeMarks(QVector<KV>(12, KV{{"freq", "120000000"}}));
        ZCore::ZSettings& s = profile();
        s.beginGroup(QStringLiteral("Charts"));
        s.beginGroup(QStringLiteral("UL"));
        s.setValue(QStringLiteral("marks_table_font_size"), 99);
        s.setValue(QStringLiteral("marks_freq_decimal_precision"), 12);
        s.endAllGroups();
        messages.clear();
        ul().restoreSettings();
        QVERIFY(sweep(grid(100, 1, 101)));
        QCOMPARE(store().getMarksCount(), 10);
        QCOMPARE(messages.texts(QtWarningMsg).filter(QStringLiteral("but repo is full")).size(), 2);
        QCOMPARE(table().getFontSize(), quint16(9));
        QCOMPARE(store().getMarksFreqDecimalPrecision(), quint8(2));
        writeMarks({});
        ul().restoreSettings();
        QVERIFY(sweep(grid(100, 1, 101)));
        QVERIFY(store().isEmpty());
    }

    // ---- mouse -------------------------------------------------------------------------------------

    void mouse()
    {
        QVERIFY(startWithRange(100, 200, 101));
        ul().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ul()));
        QChart* chart = ul().chart();
        const QPoint tenth = ul().mapFromScene(chart->mapToScene(chart->mapToPosition(QPointF(109.2, -60))));
        // An empty target series: default handling only.
        ul().getSpectrumSeries()->clear();
        QTest::mouseDClick(ul().viewport(), Qt::LeftButton, Qt::NoModifier, tenth);
        QVERIFY(store().isEmpty());
        QVERIFY(sweep(grid(100, 1, 101)));
        QTest::mouseDClick(ul().viewport(), Qt::RightButton, Qt::NoModifier, tenth);
        QVERIFY(store().isEmpty());
        QTest::mouseDClick(ul().viewport(), Qt::LeftButton, Qt::NoModifier, tenth);
        QCOMPARE(store().getMarksCount(), 1);
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), 109.0);
        QCOMPARE(mark(0)->getSeriesIdx(), quint16(0));

        // A press on a marker selects it and the view.
        store().createMark(150);
        QCOMPARE(store().getSelectedMark(), mark(1));
        ul().setSelected(false);
        const QPoint on_mark = ul().mapFromScene(mark(0)->scenePos() + QPointF(0, -8));
        QTest::mousePress(ul().viewport(), Qt::LeftButton, Qt::NoModifier, on_mark);
        QTest::mouseRelease(ul().viewport(), Qt::LeftButton, Qt::NoModifier, on_mark);
        QCOMPARE(store().getSelectedMark(), mark(0));
        QVERIFY(ul().isSelected());

        // A right-button drag leaves the marker where it is.
        const double before = mark(0)->getMoveStrategy()->getFreqMHz();
        QTest::mousePress(ul().viewport(), Qt::RightButton, Qt::NoModifier, on_mark);
        QMouseEvent drag(QEvent::MouseMove, on_mark + QPoint(80, 0), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ul().viewport(), &drag);
        QTest::mouseRelease(ul().viewport(), Qt::RightButton, Qt::NoModifier, on_mark + QPoint(80, 0));
        QCOMPARE(mark(0)->getMoveStrategy()->getFreqMHz(), before);
        // With TOLVEX_SAVE_GRABS=<folder> set, keeps a picture of the view for a look by eye.
        if (qEnvironmentVariableIsSet("TOLVEX_SAVE_GRABS"))
            ul().grab().save(QDir(qEnvironmentVariable("TOLVEX_SAVE_GRABS")).filePath(QStringLiteral("ssa_marks.png")));
        ul().hide();
        store().clearMarks();
    }
};

TOLVEX_TEST_MAIN(TestSSAMarks)
#include "tst_ssamarks.moc"
