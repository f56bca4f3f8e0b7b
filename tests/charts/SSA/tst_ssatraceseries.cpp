// Stored traces on the SSA chart views: four real views over the real SSA traces service and store,
// fed by the SSA data scan's reply handling. The trace cache's points, the series store on its own,
// memory traces made from sweeps, trace files written by the service and read back, the trace
// holder created and removed through the service, colours, the target series across removals, the
// series queries and the "Traces" settings of a view.

#include "charts/SSA/ssatracedatacache.h"
#include "charts/SSA/ssatraceseriesstore.h"
#include "charts/SSA/zssachartconfig.h"
#include "charts/SSA/zssachartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracesstore.h"
#include "tests/support/assertexpect.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/ssaclassviews.h"
#include "tests/support/ssareplyfeed.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>

#include <memory>

using namespace QtCharts;
using namespace ZChart::SSA;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSATraces;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesStore;

namespace {

SSSADataScan& scan()
{
    return SSSADataScan::instance();
}

SSSATraces& traces()
{
    return SSSATraces::instance();
}

SSATracesStore* store()
{
    return traces().getTracesStore();
}

// 1000 points of a range, 100 MHz per range apart: a ripple around `level` with its one peak at
// point 500.
QVector<SSAScanPoint> spectrum(ESSARangeNo range, float level)
{
    QVector<SSAScanPoint> points(1000);
    for (int i = 0; i < points.size(); ++i)
        points[i] = SSAScanPoint{100.0f + 100.0f * float(int(range)) + 0.1f * float(i),
                                 level + 0.01f * float(i % 100) + (i == 500 ? 5.0f : 0.0f)};
    return points;
}

bool sweepAll(float level)
{
    return TolvexTest::SSAReplyFeed::sweep(4, [level](ESSARangeNo range) { return spectrum(range, level); });
}

SSATraceData* makeTrace(const QVector<SSAScanPoint>& points)
{
    auto* trace = new SSATraceData(points.size(), TFrequency::fromHz(1e8), TFrequency::fromHz(2e8));
    trace->getData() = points;
    return trace;
}

QColor opaque(const char* name)
{
    return QColor(QLatin1String(name));
}

} // namespace

class TestSSATraceSeries : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    TolvexTest::SSAClassViews _views;
    QTemporaryDir _dir;

    ZSSAChartView& ul() { return *_views[0]; }

    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

    // Three memory traces, each of another sweep.
    void threeMemoryTraces()
    {
        for (int k = 0; k < 3; ++k) {
            QVERIFY(sweepAll(-80.0f + 10.0f * float(k)));
            QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
        }
        QCOMPARE(store()->getTracesCount(), 3);
    }

    // The trace curves on the chart (not the live spectrum or the holder curve).
    QList<QAbstractSeries*> traceCurves(ZSSAChartView& view)
    {
        QList<QAbstractSeries*> curves = view.chart()->series();
        curves.removeAll(view.getSpectrumSeries());
        curves.removeAll(view.getHolderSeries());
        return curves;
    }

    ZCore::ZSettings& settings() { return *ZCore::MSettings::instance().currentSettings(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        QTest::ignoreMessage(QtInfoMsg, "ZSSAChartView [ UL ] >> first setChartArrange(UL)");
        _views.create(4, QSize(800, 600));
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QVERIFY(ul().isLoaded());
        QVERIFY(store());
        scan().setIsPaused(true, false);
        // As after the instrument's options: the four ranges rotate.
        scan().slotFinishedParsingDeviceParams();
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        _views.clear();
        _env.reset();
    }

    void init()
    {
        traces().removeTraceHolder();
        store()->clearTraces();
        traces().setTraceHolderMode(SSSATraces::OFF);
        for (ZSSAChartView* view : _views) {
            view->setTargetSeriesIdx(0);
            QVERIFY(view->areTracesSynced());
        }
    }

    // ---- cache and series store ------------------------------------------------------------------

    // Equal frequencies get distinct X values; a trace without points or one that went gives none.
    void cachePoints()
    {
        std::unique_ptr<SSATraceData> trace(makeTrace({{100, -50}, {100, -49}, {101, -48}}));
        SSATraceDataCache cache(ul().getScanDataProcessor(), trace.get());
        const QVector<QPointF> points = cache.getPoints(ESSAChartType::SPECTRUM);
        QCOMPARE(points.size(), 3);
        QCOMPARE(points.at(0), QPointF(100, -50));
        QCOMPARE(points.at(1), QPointF(100.000000001, -49));
        QCOMPARE(points.at(2), QPointF(101.000000002, -48));
        trace->getData().clear();
        QVERIFY(cache.getPoints(ESSAChartType::SPECTRUM).isEmpty());
        trace.reset();
        QVERIFY(cache.getPoints(ESSAChartType::SPECTRUM).isEmpty());

        TolvexTest::expectAssert(QStringLiteral("(_trace_data) != nullptr"));
        SSATraceDataCache no_trace(ul().getScanDataProcessor(), nullptr);
        QVERIFY(no_trace.getPoints(ESSAChartType::SPECTRUM).isEmpty());
    }

    // One series on the chart however often it is updated, off it without points and when the store
    // goes; visibility signals every time, restores silently.
    void seriesStore()
    {
        std::unique_ptr<SSATraceData> trace(makeTrace({{100, -50}, {150, -40}}));
        SSATraceDataCache cache(ul().getScanDataProcessor(), trace.get());
        auto store = std::make_unique<SSATraceSeriesStore>(&ul(), &cache);
        QLineSeries* series = store->getSeries();
        store->updateSeries();
        QCOMPARE(ul().chart()->series().count(series), 1);
        QCOMPARE(series->attachedAxes().size(), 2);
        QVERIFY(!store->isEmpty());

        QSignalSpy visibility(store.get(), &SSATraceSeriesStore::signalChangedSeriesVisibility);
        store->setSeriesVisible(false);
        store->setSeriesVisible(false);
        QCOMPARE(visibility.count(), 2);
        QVERIFY(!series->isVisible());

        // "is_visible": false hides, missing or not a boolean shows; no signal either way.
        const QVector<QPair<QString, bool>> cases = {{QStringLiteral("false"), false},
                                                     {QString(), true},
                                                     {QStringLiteral("maybe"), true},
                                                     {QStringLiteral("false"), false}};
        for (const auto& c : cases) {
            ZCore::ZSettings doc;
            if (!c.first.isNull())
                doc.setValue(QStringLiteral("is_visible"), c.first);
            store->restoreSettings(doc);
            QCOMPARE(store->isSeriesVisible(), c.second);
        }
        QCOMPARE(visibility.count(), 2);
        ZCore::ZSettings saved;
        store->saveSettings(saved);
        QCOMPARE(saved.value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("false"));

        // Without points the series leaves the chart and keeps what it had.
        trace->getData().clear();
        store->updateSeries();
        QVERIFY(!ul().chart()->series().contains(series));
        QCOMPARE(series->count(), 2);
        trace->getData() = {{120, -30}};
        store->updateSeries();
        QVERIFY(ul().chart()->series().contains(series));
        store.reset();
        QCOMPARE(ul().chart()->series().size(), 2);
    }

    // ---- traces from sweeps ----------------------------------------------------------------------

    // Memory traces of range FIRST appear on all four views, coloured in order under the live
    // spectrum; a removal recolours the rest and drops one extreme entry.
    void memoryTracesFromSweeps()
    {
        QVector<std::shared_ptr<QSignalSpy>> loaded;
        for (ZSSAChartView* view : _views)
            loaded.append(std::make_shared<QSignalSpy>(view, &ZSSAChartView::signalLoadedTrace));
        threeMemoryTraces();
        for (int v = 0; v < 4; ++v) {
            ZSSAChartView& view = *_views[v];
            QCOMPARE(loaded.at(v)->count(), 3);
            QCOMPARE(view.getTraceSeriesStoresCount(), 3);
            QCOMPARE(view.getMinMaxIdxs()->size(), 4);
            QCOMPARE(view.getTraceSeriesStore(0)->getSeriesColor(), opaque("#2face8"));
            QCOMPARE(view.getTraceSeriesStore(1)->getSeriesColor(), opaque("#eb8817"));
            QCOMPARE(view.getTraceSeriesStore(2)->getSeriesColor(), opaque("#ec5eff"));
            QCOMPARE(view.chart()->series().last(), view.getSpectrumSeries());
            QCOMPARE(view.getSpectrumSeries()->color(), opaque("#38ad6b"));
            QCOMPARE(view.getSpectrumSeries()->attachedAxes().size(), 2);
            QCOMPARE(traceCurves(view).size(), 3);
        }
        // The first trace is the first sweep of range FIRST, spread in X.
        const QVector<QPointF> first = ul().getSeries(1)->pointsVector();
        const QVector<SSAScanPoint> swept = spectrum(ESSARangeNo::FIRST, -80.0f);
        QCOMPARE(first.size(), swept.size());
        QCOMPARE(first.at(10), QPointF(double(swept.at(10).frequency) + 10 * 1e-9, double(swept.at(10).level)));
        // Its lowest and highest points are the sweep's.
        QCOMPARE(ul().getMinMaxIdxs()->at(1), qMakePair(0, 500));

        QSignalSpy removing(&ul(), &ZSSAChartView::signalRemovingTrace);
        QSignalSpy removed(&ul(), &ZSSAChartView::signalRemovedTrace);
        store()->removeTrace(1);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toInt(), 1);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 2);
        QCOMPARE(ul().getTraceSeriesStore(1)->getSeriesColor(), opaque("#eb8817"));
        QCOMPARE(ul().getMinMaxIdxs()->size(), 3);
        QCOMPARE(traceCurves(ul()).size(), 2);
    }

    // A trace without points is off the chart and uses no colour number.
    void emptyTraceTakesNoColour()
    {
        QVERIFY(store()->addTrace(makeTrace({})));
        const QColor untouched = ul().getTraceSeriesStore(0)->getSeriesColor();
        QVERIFY(sweepAll(-70.0f));
        QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
        QCOMPARE(ul().getTraceSeriesStore(0)->getSeriesColor(), untouched);
        QVERIFY(!ul().chart()->series().contains(ul().getTraceSeriesStore(0)->getSeries()));
        QCOMPARE(ul().getTraceSeriesStore(1)->getSeriesColor(), opaque("#2face8"));
    }

    // The target series moves down only when it is at or above the removed entry's series.
    void targetAfterRemoval_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("removed"); // a trace position, or -1 for the holder (series 4)
        QTest::addColumn<int>("expected");
        QTest::newRow("above a trace") << 3 << 0 << 2;
        QTest::newRow("below a trace") << 1 << 2 << 1;
        QTest::newRow("live series") << 0 << 0 << 0;
        QTest::newRow("on the trace") << 2 << 1 << 1;
        QTest::newRow("above the holder") << 5 << -1 << 4;
        QTest::newRow("on the holder") << 4 << -1 << 3;
        QTest::newRow("below the holder") << 2 << -1 << 2;
    }

    void targetAfterRemoval()
    {
        QFETCH(int, target);
        QFETCH(int, removed);
        QFETCH(int, expected);
        threeMemoryTraces();
        traces().createTraceHolder();
        QCOMPARE(ul().getTraceSeriesStoresCount(), 4);
        ul().setTargetSeriesIdx(quint16(target));
        QSignalSpy removing(&ul(), &ZSSAChartView::signalRemovingTrace);
        if (removed < 0)
            traces().removeTraceHolder();
        else
            store()->removeTrace(removed);
        QCOMPARE(ul().getTargetSeriesIdx(), quint16(expected));
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removing.at(0).at(0).toInt(), removed < 0 ? 3 : removed);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 3);
        // A holder removal leaves the extreme entries as they are.
        QCOMPARE(ul().getMinMaxIdxs()->size(), removed < 0 ? 5 : 4);
    }

    // Clearing announces itself while the series still exist, then drops them all.
    void clearing()
    {
        threeMemoryTraces();
        ul().setTargetSeriesIdx(2);
        int stores_at_signal = -1;
        QObject context;
        connect(&ul(), &ZSSAChartView::signalClearingTraces, &context,
                [&] { stores_at_signal = ul().getTraceSeriesStoresCount(); });
        store()->clearTraces();
        QCOMPARE(stores_at_signal, 3);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 0);
        QCOMPARE(ul().getTargetSeriesIdx(), quint16(0));
        QVERIFY(traceCurves(ul()).isEmpty());
    }

    // ---- the trace holder ------------------------------------------------------------------------

    // The holder's entry stands for the live holder curve and never goes on the chart itself.
    void holderEntry()
    {
        threeMemoryTraces();
        traces().setTraceHolderMode(SSSATraces::MAX_HOLD);
        QVERIFY(sweepAll(-60.0f));
        traces().createTraceHolder();
        QVERIFY(sweepAll(-55.0f));
        SSATraceSeriesStore* holder = ul().getHolderSeriesStore();
        QVERIFY(holder);
        QCOMPARE(ul().getTraceSeriesStore(3), holder);
        QVERIFY(ul().getHolderSeries()->count() > 0);
        QCOMPARE(ul().getSeries(4), static_cast<QXYSeries*>(ul().getHolderSeries()));
        QCOMPARE(ul().getSeries(9), static_cast<QXYSeries*>(ul().getHolderSeries()));
        QVERIFY(ul().isValidSeriesIdx(4));
        QVERIFY(!ul().isValidSeriesIdx(5));

        // A configuration change and a chart type set again redraw the traces, not the holder entry.
        for (ZSSAChartView* view : _views) {
            view->getChartConfig()->notifyConfigChanged(ESSAChartType::SPECTRUM);
            view->getChartConfig()->setChartType(ESSAChartType::END);
            view->setChartType(ESSAChartType::SPECTRUM);
        }
        for (ZSSAChartView* view : _views) {
            QVERIFY(!view->chart()->series().contains(view->getHolderSeriesStore()->getSeries()));
            QCOMPARE(traceCurves(*view).size(), 3);
            // No colour for the holder's entry: the traces keep 1..3.
            QCOMPARE(view->getTraceSeriesStore(2)->getSeriesColor(), opaque("#ec5eff"));
        }
        // Its entry's series carries the holder buffer all the same.
        QVERIFY(ul().getHolderSeriesStore()->getSeries()->count() > 0);

        // Without a holder curve the index leads to the entry's own series; beyond, the spectrum.
        traces().setTraceHolderMode(SSSATraces::OFF);
        QVERIFY(sweepAll(-50.0f));
        QCOMPARE(ul().getHolderSeries()->count(), 0);
        QCOMPARE(ul().getSeries(4), static_cast<QXYSeries*>(ul().getHolderSeriesStore()->getSeries()));
        QCOMPARE(ul().getSeries(9), static_cast<QXYSeries*>(ul().getSpectrumSeries()));

        // Hidden and shown with the traces.
        ul().setAllTracesVisible(false);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!ul().getTraceSeriesStore(i)->isSeriesVisible());
        ul().setAllTracesVisible(true);
        QVERIFY(ul().getHolderSeriesStore()->isSeriesVisible());

        traces().removeTraceHolder();
        QVERIFY(!ul().getHolderSeriesStore());
        QCOMPARE(ul().getTraceSeriesStoresCount(), 3);
    }

    // A holder announcement that does not match the mirror rebuilds it from the store.
    void holderOutOfStep()
    {
        threeMemoryTraces();
        traces().createTraceHolder();
        QSignalSpy clearing(&ul(), &ZSSAChartView::signalClearingTraces);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("trace holder at series 6 .*rebuilding"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("trace holder at series 6 .*rebuilding"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("trace holder at series 6 .*rebuilding"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("trace holder at series 6 .*rebuilding"));
        emit store()->signalLoadedTraceHolder(6);
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 4);
        QCOMPARE(ul().getHolderSeriesStore(), ul().getTraceSeriesStore(3));
        QCOMPARE(traceCurves(ul()).size(), 3);

        // A removal outside the mirror changes nothing.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("ZSSAChartView \\[ UL \\] >> removing trace 7 outside"));
        ul().slotRemovingTrace(7);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 4);
    }

    // ---- series queries --------------------------------------------------------------------------

    void seriesPoints()
    {
        QVERIFY(sweepAll(-60.0f));
        QCOMPARE(ul().getSpectrumSeries()->count(), 1000);
        QCOMPARE(ul().getSeriesPoint(0, 5000), ul().getSpectrumSeries()->at(999));
        QCOMPARE(ul().getSeriesPoint(0, -3), ul().getSpectrumSeries()->at(0));
        QVERIFY(store()->addTrace(makeTrace({})));
        QCOMPARE(ul().getSeriesPoint(1, 0), QPointF(0, 0));
        QCOMPARE(ul().getNearestPointX(1, QPointF(400, 100)), 0.0);

        // A pointer exactly between two points reads the lower one.
        ul().show();
        QTRY_VERIFY(ul().chart()->plotArea().width() > 100);
        const QPointF pos(400, 150);
        const double v = ul().chart()->mapToValue(ul().chart()->mapFromScene(pos), ul().getSpectrumSeries()).x();
        ul().getSpectrumSeries()->replace(QVector<QPointF>{QPointF(v - 0.25, -10), QPointF(v + 0.25, -20)});
        QCOMPARE(ul().getNearestPointX(0, pos), v - 0.25);
        ul().getSpectrumSeries()->replace(QVector<QPointF>{QPointF(v - 0.25, -10), QPointF(v + 0.2, -20)});
        QCOMPARE(ul().getNearestPointX(0, pos), v + 0.2);
        ul().hide();
    }

    // ---- settings --------------------------------------------------------------------------------

    // Only traces bound to files keep their visibility, by position among them; elements of files
    // that did not load are skipped.
    void traceSettings()
    {
        // Three memory traces, the first and the last then written to files by the service (with
        // a bandwidth of their own: there is no instrument to ask).
        threeMemoryTraces();
        for (int i : {0, 2}) {
            SSATraceData* trace = store()->getTrace(i);
            trace->setBandwidth(10000);
            const QString name = i == 0 ? QStringLiteral("a.txt") : QStringLiteral("c.txt");
            QVERIFY(traces().saveMemoryTraceToFile(trace, path(name), ESSARangeNo::FIRST));
        }
        QCOMPARE(store()->getLoadedFromFileCount(), 2);
        QCOMPARE(ul().getTraceSeriesStoresCount(), 3);
        ul().getTraceSeriesStore(2)->setSeriesVisible(false);

        ZCore::MSettings::instance().requestImmediateSave();
        settings().beginGroup(QStringLiteral("Charts"));
        settings().beginGroup(QStringLiteral("UL"));
        QCOMPARE(settings().beginReadArray(QStringLiteral("Traces")), 2);
        settings().setArrayIndex(0);
        QCOMPARE(settings().value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("true"));
        settings().setArrayIndex(1);
        QCOMPARE(settings().value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("false"));
        settings().endArray();

        // Three elements of which the service ignored the second: elements 0 and 2 go to the two
        // series.
        settings().remove(QStringLiteral("Traces"));
        settings().beginWriteArray(QStringLiteral("Traces"));
        const QStringList visible = {QStringLiteral("false"), QStringLiteral("false"), QStringLiteral("true")};
        for (int i = 0; i < visible.size(); ++i) {
            settings().setArrayIndex(i);
            settings().setValue(QStringLiteral("is_visible"), visible.at(i));
        }
        settings().endArray();
        settings().endAllGroups();
        settings().beginGroup(QStringLiteral("Traces"));
        settings().remove(QStringLiteral("loaded"));
        settings().beginWriteArray(QStringLiteral("loaded"));
        const QStringList files = {path(QStringLiteral("a.txt")), path(QStringLiteral("missing.txt")),
                                   path(QStringLiteral("c.txt"))};
        for (int i = 0; i < files.size(); ++i) {
            settings().setArrayIndex(i);
            settings().setValue(QStringLiteral("path"), files.at(i));
        }
        settings().endArray();
        settings().endAllGroups();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing.txt"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing.txt"));
        ZCore::MSettings::instance().requestImmediateRestore();
        QCOMPARE(traces().getIgnoredTraceIndexes(), QVector<qint16>({1}));
        for (ZSSAChartView* view : _views)
            QCOMPARE(view->getTraceSeriesStoresCount(), 2);
        QVERIFY(!ul().getTraceSeriesStore(0)->isSeriesVisible()); // element 0
        QVERIFY(ul().getTraceSeriesStore(1)->isSeriesVisible());  // element 2
        // The files read back hold the sweep.
        QCOMPARE(ul().getSeries(2)->count(), 1000);

        // Memory traces only: the list goes.
        store()->clearTraces();
        QVERIFY(traces().saveToMemory(ESSARangeNo::FIRST));
        ZCore::MSettings::instance().requestImmediateSave();
        settings().beginGroup(QStringLiteral("Charts"));
        settings().beginGroup(QStringLiteral("UL"));
        QVERIFY(!settings().contains(QStringLiteral("Traces")));
        settings().endAllGroups();
    }

    // While the traces service restores, the views ignore the store; their own restore takes the
    // list over once, however often it runs.
    void restoreStopsFollowing()
    {
        QVERIFY(store()->addTrace(makeTrace({{100, -50}, {101, -40}})));
        QSignalSpy clearing(&ul(), &ZSSAChartView::signalClearingTraces);
        emit traces().signalRestoringSettings();
        QCOMPARE(clearing.count(), 1);
        QVERIFY(!ul().areTracesSynced());
        QCOMPARE(ul().getTraceSeriesStoresCount(), 0);
        QVERIFY(store()->addTrace(makeTrace({{100, -50}, {101, -40}})));
        QCOMPARE(ul().getTraceSeriesStoresCount(), 0);
        for (int round = 0; round < 2; ++round) {
            ul().restoreSettings();
            QCOMPARE(ul().getTraceSeriesStoresCount(), 2);
            QCOMPARE(traceCurves(ul()).size(), 2);
        }
        for (ZSSAChartView* view : _views)
            view->restoreSettings();
    }
};

TOLVEX_TEST_MAIN(TestSSATraceSeries)
#include "tst_ssatraceseries.moc"
