// Stored VR traces on a VR chart view: caches and series stores built from the real traces service,
// colours, the target series across removals, chart-type switches, and the view's "Traces" settings.

#include "charts/VR/vrchartenums.h"
#include "charts/VR/vrtracedatacache.h"
#include "charts/VR/vrtraceseriesstore.h"
#include "charts/VR/zvrchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/assertexpect.h"
#include "tests/support/chartgrab.h"
#include "tests/support/freedmemoryfill.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QGraphicsItem>
#include <QImage>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <complex>

using namespace QtCharts;
using namespace ZChart::VR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;
using TolvexTest::delayedSweep;

namespace {

// A trace of the given points (a memory trace); an empty list makes a trace without points.
VRTraceData* makeTrace(const QVector<TScanPoint>& s11)
{
    auto* trace = new VRTraceData(quint32(s11.size()), TFrequency::fromHz(double(s11.value(0).frequency_hz)),
                                  TFrequency::fromHz(double(s11.value(s11.size() - 1).frequency_hz)));
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    trace->getChannelData() = s11;
    trace->setMemoryName();
    return trace;
}

QVector<TScanPoint> flat(int n, float re)
{
    QVector<TScanPoint> points;
    for (int i = 0; i < n; ++i)
        points.append(TScanPoint(quint64(100000000 + i * 1000000), {re, 0.0f}));
    return points;
}

QColor traceColor(const char* name)
{
    QColor color{QLatin1String(name)};
    color.setAlphaF(0.45);
    return color;
}

} // namespace

class TestVRTraceSeries : public QObject
{
    Q_OBJECT

    ZVRChartView* _view = nullptr;
    QTemporaryDir _dir;

    ZVRChartView& view() { return *_view; }
    VRTracesStore* store() { return SVRTraces::instance().getTracesStore(); }

    // A trace file written by the test and read by the traces service.
    void loadFile(const QString& name, VRTraceData* trace)
    {
        const QString path = QDir(_dir.path()).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        ZData::VR::TrM::Formats::VRTracesFormatStratS11Text().write(trace, &file);
        file.close();
        delete trace;
        QVERIFY(SVRTraces::instance().readTraceFile(path));
    }

    // The view follows the store as it does after a settings restore.
    void startTracking() { emit ZCore::MSettings::instance().signalRestoreCurrentSettings(); }

    int chartSeriesCount() { return view().chart()->series().size(); }

    QImage grabView() { return TolvexTest::grabChart(view()); }
    // The view as drawn with every chart item painted afresh (no item keeps a cached picture).
    QImage grabUncached() { return TolvexTest::grabChartUncached(view()); }

private Q_SLOTS:
    void initTestCase()
    {
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        QTest::ignoreMessage(QtInfoMsg, "ZVRChartView [ -1 ] >> first setChartArrange(UL)");
        _view = new ZVRChartView(nullptr);
        _view->setChartArrange(0);
        _view->resize(800, 600);
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
                [this](EDeviceClasses device_class) {
                    if (device_class == EDeviceClasses::VNA_VR)
                        _view->load();
                    else if (_view->isLoaded())
                        _view->unload();
                });
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(view().isLoaded());
        QVERIFY(store());
    }

    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        delete _view;
    }

    void init()
    {
        store()->clearTraces();
        view().setChartType(EVRChartType::LOG_MAG);
        startTracking();
        view().setTargetSeriesIdx(0);
    }

    // The cache converts anew for any type; Cartesian X in MHz, kept increasing; the trace stays.
    void cacheConvertsTheTrace()
    {
        QScopedPointer<VRTraceData> trace(makeTrace({TScanPoint(100000000, {0.1f, 0.0f}),
                                                     TScanPoint(150000000, {0.1f, 0.0f}),
                                                     TScanPoint(200000000, {1.0f, 0.0f})}));
        VRTraceDataCache cache(view().getScanDataProcessor(), trace.data());
        const QVector<QPointF> log_mag = cache.getPoints(EVRChartType::LOG_MAG);
        QCOMPARE(log_mag.size(), 3);
        QCOMPARE(log_mag.at(0).x(), 100.0);
        QCOMPARE(log_mag.at(1).x(), 150.0 + 1e-9);
        QVERIFY(qAbs(log_mag.at(2).x() - (200.0 + 2e-9)) < 1e-12);
        QVERIFY(qAbs(log_mag.at(0).y() + 20.0) < 1e-4);
        QCOMPARE(cache.getPoints(EVRChartType::SMITH).at(0), QPointF(double(0.1f), 0.0));
        QCOMPARE(cache.getPoints(EVRChartType::DTF).size(), 4);
        QCOMPARE(trace->getChannelData().size(), 3);
        QCOMPARE(trace->getChannelData().at(0), TScanPoint(100000000, {0.1f, 0.0f}));

        TolvexTest::expectAssert(QStringLiteral("(_trace_data) != nullptr"));
        VRTraceDataCache empty(view().getScanDataProcessor(), nullptr);
        QVERIFY(empty.getPoints(EVRChartType::LOG_MAG).isEmpty());
    }

    // Three traces, the second without points: colours 1 and 2 for the first and the third; the
    // live series in colour 0 on top.
    void coloursSkipEmptySeries()
    {
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        store()->addTrace(makeTrace({}));
        QSignalSpy second_coloured(view().getTraceSeriesStore(1), &VRTraceSeriesStore::signalChangedSeriesColor);
        store()->addTrace(makeTrace(flat(5, 0.25f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), 3);
        QCOMPARE(view().getTraceSeriesStore(0)->getSeriesColor(), traceColor("#2FACE8"));
        QCOMPARE(view().getTraceSeriesStore(2)->getSeriesColor(), traceColor("#EB8817"));
        QCOMPARE(second_coloured.count(), 0);
        QVERIFY(view().getTraceSeriesStore(1)->isSeriesEmpty());
        QVERIFY(!view().getTraceSeriesStore(1)->getSeries()->chart());
        QCOMPARE(view().getLiveSeries()->color(), QColor(QStringLiteral("#38AD6B")));
        QCOMPARE(view().chart()->series().last(), static_cast<QAbstractSeries*>(view().getLiveSeries()));
        QCOMPARE(chartSeriesCount(), 3); // live, first, third

        // Series indexes: 0 live, n trace n - 1.
        QVERIFY(view().isValidSeriesIdx(3));
        QVERIFY(!view().isValidSeriesIdx(4));
        QCOMPARE(view().getSeriesPoint(1, 99).x(), 104.000000004);
        QCOMPARE(view().getSeriesPointFreq(3, 99), 104.0);
        QCOMPARE(view().getSeriesPointFreq(2, 0), 0.0);
        QCOMPARE(view().getMinMaxIdxs().size(), 4);
        TolvexTest::expectAssert(QStringLiteral("trace_series < _trace_series_stores.size()"));
        QVERIFY(!view().getSeries(4));
    }

    // A trace that declares more points than it holds: the points it holds are used.
    void shortTrace()
    {
        VRTraceData* trace = makeTrace(flat(3, 0.5f));
        trace->setPoints(10);
        store()->addTrace(trace);
        QCOMPARE(view().getTraceSeriesStore(0)->getSeries()->count(), 3);
        QCOMPARE(view().getSeriesPointFreq(1, 9), 102.0);
    }

    void targetSeriesAcrossRemovals_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        QTest::newRow("target 1, remove trace 1") << 1 << 1 << 1;
        QTest::newRow("target 1, remove trace 0") << 1 << 0 << 0;
        QTest::newRow("target 3, remove trace 0") << 3 << 0 << 2;
        QTest::newRow("target 0 stays") << 0 << 1 << 0;
    }

    void targetSeriesAcrossRemovals()
    {
        QFETCH(int, target);
        QFETCH(int, removed);
        QFETCH(int, expected);
        for (int i = 0; i < 3; ++i)
            store()->addTrace(makeTrace(flat(5, 0.5f)));
        view().setTargetSeriesIdx(quint16(target));
        QSignalSpy removing(&view(), &ZVRChartView::signalRemovingTrace);
        QSignalSpy removed_spy(&view(), &ZVRChartView::signalRemovedTrace);
        store()->removeTrace(removed);
        QCOMPARE(int(view().getTargetSeriesIdx()), expected);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removed_spy.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        QCOMPARE(view().getMinMaxIdxs().size(), 3);
        QCOMPARE(chartSeriesCount(), 3); // the removed trace's series left the chart
    }

    void clearingTraces()
    {
        for (int i = 0; i < 2; ++i)
            store()->addTrace(makeTrace(flat(5, 0.5f)));
        view().setTargetSeriesIdx(2);
        int stores_when_clearing = -1;
        connect(&view(), &ZVRChartView::signalClearingTraces, this,
                [&] { stores_when_clearing = view().getTraceSeriesStoresCount(); });
        store()->clearTraces();
        disconnect(&view(), &ZVRChartView::signalClearingTraces, this, nullptr);
        QCOMPARE(stores_when_clearing, 2);
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        QCOMPARE(int(view().getTargetSeriesIdx()), 0);
        QCOMPARE(chartSeriesCount(), 1);
    }

    // A hidden trace stays hidden across chart types; each update is one replace.
    void visibilityAcrossChartTypes()
    {
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        VRTraceSeriesStore* series_store = view().getTraceSeriesStore(0);
        QSignalSpy visibility(series_store, &VRTraceSeriesStore::signalChangedSeriesVisibility);
        series_store->setSeriesVisible(false);
        QCOMPARE(visibility.count(), 1);
        QSignalSpy replaced(series_store->getSeries(), &QXYSeries::pointsReplaced);
        view().setChartType(EVRChartType::SWR);
        QCOMPARE(replaced.count(), 1);
        QVERIFY(!series_store->isSeriesVisible());
        QCOMPARE(series_store->getSeries()->chart(), view().chart());
        QCOMPARE(series_store->getSeries()->at(0).y(), 3.0);
        view().setAllTracesVisible(true);
        QVERIFY(series_store->isSeriesVisible());
        view().setChartType(EVRChartType::LOG_MAG);
    }

    // A stored trace is drawn from a cached picture between repaints, yet every change of its colour,
    // visibility or axes shows at once: each grab equals the view painted without any cache.
    void cachedTraceFollowsItsChanges()
    {
        // Across the scan range, so that the trace is inside the plot.
        const ZData::VR::DS::VRRangeSliced* range = SVRDataScan::instance().getScanRange();
        const double start = range->getStart().toHz();
        const double step = (range->getStop().toHz() - start) / 49.0;
        QVector<TScanPoint> slope;
        for (int i = 0; i < 50; ++i)
            slope.append(TScanPoint(quint64(start + i * step), {0.02f * float(i), 0.0f}));
        store()->addTrace(makeTrace(slope));
        VRTraceSeriesStore* series_store = view().getTraceSeriesStore(0);
        QVERIFY(TolvexTest::cachedChartItems(view()) >= 1);

        // A cached picture is blended in once, so a translucent line may differ by a rounding step.
        constexpr int SAME = 2;
        constexpr int CHANGED = 40;
        const QImage first = grabView();
        QVERIFY(TolvexTest::channelDistance(first, grabUncached()) <= SAME);
        series_store->setSeriesColor(Qt::red);
        const QImage recoloured = grabView();
        QVERIFY(TolvexTest::channelDistance(recoloured, first) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(recoloured, grabUncached()) <= SAME);
        view().getYAxis()->setRange(-20.0, 0.0);
        const QImage rescaled = grabView();
        QVERIFY(TolvexTest::channelDistance(rescaled, recoloured) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(rescaled, grabUncached()) <= SAME);
        series_store->setSeriesVisible(false);
        const QImage hidden = grabView();
        QVERIFY(TolvexTest::channelDistance(hidden, rescaled) >= CHANGED);
        QVERIFY(TolvexTest::channelDistance(hidden, grabUncached()) <= SAME);
        series_store->setSeriesVisible(true);
    }

    // DTF of a stored trace uses the trace's own points, whatever the scan range is.
    void dtfOfATraceUsesItsOwnSpacing()
    {
        ZData::VR::DS::VRRangeSliced* range = SVRDataScan::instance().getScanRange();
        range->setStart(TFrequency::fromHz(100e6), false);
        range->setStop(TFrequency::fromHz(600e6), false);
        range->setPoints(201, true);
        store()->addTrace(makeTrace(delayedSweep(100e6, 900e6, 201, 120e-9)));
        view().setChartType(EVRChartType::DTF);
        const QVector<QPointF> dtf = view().getTraceSeriesStore(0)->getSeries()->pointsVector();
        QCOMPARE(dtf.size(), 256);
        QCOMPARE(view().getDtfPeaksIdxs().at(1).value(0), 123);
        QCOMPARE(QString::number(dtf.at(123).x(), 'f', 2), QStringLiteral("60.06"));
        view().setChartType(EVRChartType::LOG_MAG);
    }

    // Only traces loaded from files keep their visibility, by position among them.
    void traceSettings()
    {
        loadFile(QStringLiteral("a.s1p"), makeTrace(flat(5, 0.5f)));
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        loadFile(QStringLiteral("c.s1p"), makeTrace(flat(5, 0.5f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), 3);
        view().getTraceSeriesStore(2)->setSeriesVisible(false);

        ZCore::MSettings::instance().requestImmediateSave();
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        QCOMPARE(settings->beginReadArray(QStringLiteral("Traces")), 2);
        settings->setArrayIndex(0);
        QCOMPARE(settings->value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("true"));
        settings->setArrayIndex(1);
        QCOMPARE(settings->value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("false"));
        settings->endArray();

        // Restore with three elements (and one too many) of which the service ignored the second:
        // elements 0 and 2 go to the two series.
        settings->remove(QStringLiteral("Traces"));
        settings->beginWriteArray(QStringLiteral("Traces"));
        for (int i = 0; i < 4; ++i) {
            settings->setArrayIndex(i);
            if (i != 0)
                settings->setValue(QStringLiteral("is_visible"), i == 2 ? QStringLiteral("false") : QStringLiteral("true"));
        }
        settings->endArray();
        settings->endAllGroups();
        settings->beginGroup(QStringLiteral("Traces"));
        settings->remove(QStringLiteral("loaded"));
        settings->beginWriteArray(QStringLiteral("loaded"));
        const QStringList paths = {QDir(_dir.path()).filePath(QStringLiteral("a.s1p")),
                                   QDir(_dir.path()).filePath(QStringLiteral("missing.s1p")),
                                   QDir(_dir.path()).filePath(QStringLiteral("c.s1p"))};
        for (int i = 0; i < 3; ++i) {
            settings->setArrayIndex(i);
            settings->setValue(QStringLiteral("path"), paths.at(i));
        }
        settings->endArray();
        settings->endAllGroups();

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing.s1p"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Given index will be ignored: 1"));
        ZCore::MSettings::instance().requestImmediateRestore();
        QCOMPARE(SVRTraces::instance().getIgnoredTraceIndexes(), QVector<qint16>({1}));
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        QVERIFY(view().getTraceSeriesStore(0)->isSeriesVisible());  // no key: visible
        QVERIFY(!view().getTraceSeriesStore(1)->isSeriesVisible()); // element 2

        // Memory traces only: the list goes.
        store()->clearTraces();
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        ZCore::MSettings::instance().requestImmediateSave();
        settings = ZCore::MSettings::instance().currentSettings();
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        QVERIFY(!settings->contains(QStringLiteral("Traces")));
        settings->endAllGroups();
    }

    // A view not following the store (during the service's restore) builds nothing.
    void restoreStopsFollowing()
    {
        QSignalSpy clearing(&view(), &ZVRChartView::signalClearingTraces);
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        emit SVRTraces::instance().signalRestoringSettings();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        store()->addTrace(makeTrace(flat(5, 0.5f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        view().restoreSettings(); // the view's own restore follows the service's
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        view().restoreSettings(); // again, alone: the same two series, not four
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        QCOMPARE(chartSeriesCount(), 3);
    }

    // After unloading and loading the view, one loaded trace file adds exactly one series.
    void reloadedViewHoldsEachConnectionOnce()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!view().isLoaded());
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(view().isLoaded());
        startTracking();
        store()->clearTraces();
        QSignalSpy loaded(&view(), &ZVRChartView::signalLoadedTrace);
        loadFile(QStringLiteral("one.s1p"), makeTrace(flat(5, 0.5f)));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), 1);
        QCOMPARE(chartSeriesCount(), 2);
    }

    // The traces service deletes its store when the class unloads and makes a new one when it loads
    // again; the view unloads after the services (as a class switch does) or before them, and once
    // loaded again it follows the new store only.
    void viewFollowsTheStoreAcrossClassSwitches_data()
    {
        QTest::addColumn<bool>("view_first");
        QTest::newRow("services unloaded first") << false;
        QTest::newRow("view unloaded first") << true;
    }

    void viewFollowsTheStoreAcrossClassSwitches()
    {
        QFETCH(bool, view_first);
        const int before = view().getTraceSeriesStoresCount();
        loadFile(QStringLiteral("old.s1p"), makeTrace(flat(5, 0.5f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), before + 1);
        const QPointer<VRTracesStore> old_store = store();

        if (view_first)
            view().unload();
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!view().isLoaded());
        QVERIFY(!old_store);
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(view().isLoaded());
        QVERIFY(store());

        // The profile's trace files are read into the new store; the view shows exactly those.
        startTracking();
        const int restored = store()->getTracesCount();
        QCOMPARE(view().getTraceSeriesStoresCount(), restored);
        QSignalSpy loaded(&view(), &ZVRChartView::signalLoadedTrace);
        loadFile(QStringLiteral("new.s1p"), makeTrace(flat(5, 0.25f)));
        QCOMPARE(loaded.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), restored + 1);
    }
};

TOLVEX_TEST_MAIN(TestVRTraceSeries)
#include "tst_vrtraceseries.moc"
