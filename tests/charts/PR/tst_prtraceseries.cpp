// Stored PR traces on a PR chart view: caches and series stores built from the real traces service,
// colours, the target series across removals, channel switches, and the view's "Traces" settings.

#include "charts/PR/prchartenums.h"
#include "charts/PR/prpointmath.h"
#include "charts/PR/prtracedatacache.h"
#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/formats/prtracesformatstrats21text.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/assertexpect.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"

#include <QChart>
#include <QDir>
#include <QFile>
#include <QLineSeries>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <complex>

using namespace QtCharts;
using namespace ZChart::PR;
using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;
using TolvexTest::delayedSweep;

namespace {

// A two-list trace with the given lists.
PRTraceData* makeTrace(const QVector<TScanPoint>& s11, const QVector<TScanPoint>& s21)
{
    // Frequencies come from whichever list has points, S11 first. The trace's point count, start
    // and stop follow that list, so a trace with one empty list still gets a range. If both lists
    // are empty, value() falls back to default-constructed points for start and stop.
    const QVector<TScanPoint>& any = s11.isEmpty() ? s21 : s11;
    auto* trace = new PRTraceData(quint32(any.size()), TFrequency::fromHz(double(any.value(0).frequency_hz)),
                                  TFrequency::fromHz(double(any.value(any.size() - 1).frequency_hz)));
    // Two channels with a fixed bandwidth and reference resistance. Each list is copied whole into
    // its channel's data, so an empty list leaves that channel without points.
    trace->setChannelsCount(2);
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    trace->getChannelData(EPRScanChannels::S11) = s11;
    trace->getChannelData(EPRScanChannels::S21) = s21;
    trace->setMemoryName();
    return trace;
}

// Makes n points starting at 100 MHz, 1 MHz apart, each with the real value re and no imaginary
// part. For example, flat(5, 0.5f) covers 100..104 MHz.
QVector<TScanPoint> flat(int n, float re)
{
    QVector<TScanPoint> points;
    for (int i = 0; i < n; ++i)
        points.append(TScanPoint(quint64(100000000 + i * 1000000), {re, 0.0f}));
    return points;
}

} // namespace

// Drives one view against the traces service's shared store. init() empties the store before each
// test, so traces added by one test never reach the next.
class TestPRTraceSeries : public QObject
{
    Q_OBJECT

    ZPRChartView* _view = nullptr;
    // Holds the files written by loadFile for the whole run; traceSettings reads them back by path
    // during its restore.
    QTemporaryDir _dir;

    ZPRChartView& view() { return *_view; }
    // The store belongs to the traces service. Adding to it or removing from it is what makes the
    // view build or drop its series stores, as long as the view is following the store.
    PRTracesStore* store() { return SPRTraces::instance().getTracesStore(); }

    // A trace file written by the test and read by the traces service.
    void loadFile(const QString& name, PRTraceData* trace)
    {
        const QString path = QDir(_dir.path()).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The trace is saved in the S21 text format and then deleted. The store gets a fresh
        // object read back from the file, so callers must not use the pointer they passed in.
        ZData::PR::TrM::Formats::PRTracesFormatStratS21Text().save(trace, &file);
        file.close();
        delete trace;
        // Reading through the service marks the trace as loaded from a file, unlike traces added
        // straight to the store; traceSettings depends on that difference.
        QVERIFY(SPRTraces::instance().readTraceFile(path));
    }

    // The view follows the store as it does after a settings restore.
    void startTracking()
    {
        // Sends the settings manager's restore signal; after it, the view builds a series store
        // for each trace that reaches the store.
        emit ZCore::MSettings::instance().signalRestoreCurrentSettings();
    }

    // Counts every series on the chart, the live one included, so a view with no stored traces
    // gives 1.
    int chartSeriesCount() { return view().chart()->series().size(); }

private Q_SLOTS:
    void initTestCase()
    {
        // English is loaded first so that the compared log lines come out in English.
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // The view logs this line on its first arrangement; declaring it keeps the message from
        // failing the test.
        QTest::ignoreMessage(QtInfoMsg, "ZPRChartView [ UL ] >> first setChartArrange(UL)");
        _view = new ZPRChartView(nullptr);
        _view->setChartArrange(0);
        _view->resize(800, 600);
        // Loading the VNA_PR class loads the view, and any other class unloads it. This connection
        // must exist before loadPreset below, or the view would stay unloaded.
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
                [this](EDeviceClasses device_class) {
                    if (device_class == EDeviceClasses::VNA_PR)
                        _view->load();
                    else if (_view->isLoaded())
                        _view->unload();
                });
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(view().isLoaded());
        QVERIFY(store());
    }

    void cleanupTestCase()
    {
        // Switching to DEFAULT unloads the view through the connection above before it is deleted.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        delete _view;
    }

    void init()
    {
        // Clearing comes first, while the view still follows the store, so every series store is
        // dropped. Channel and type are then reset because several tests switch them and leave
        // them changed.
        store()->clearTraces();
        view().setScanChannel(EPRScanChannels::S11);
        view().setChartType(EPRChartType::LOG_MAG);
        // Resumes following in case restoreStopsFollowing left the view detached; target 0 is the
        // live series.
        startTracking();
        view().setTargetSeriesIdx(0);
    }

    // The cache converts anew for any channel and type; Cartesian X in MHz, kept increasing.
    void cacheConvertsTheTrace()
    {
        // Two points share 100 MHz to show the index offset that keeps X rising.
        QScopedPointer<PRTraceData> trace(makeTrace({TScanPoint(100000000, {0.1f, 0.0f}), TScanPoint(100000000, {0.1f, 0.0f}),
                                                      TScanPoint(200000000, {1.0f, 0.0f})},
                                                     {}));
        // The cache is built straight from the trace, outside any store, with the view's scan data
        // processor doing the conversions.
        PRTraceDataCache cache(view().getScanDataProcessor(), trace.data());
        const QVector<QPointF> log_mag = cache.getChartPoints(EPRScanChannels::S11, EPRChartType::LOG_MAG);
        QCOMPARE(log_mag.size(), 3);
        // X is the frequency in MHz plus 1e-9 times the index, giving 100, 100 + 1e-9 and 200 +
        // 2e-9.
        QCOMPARE(log_mag.at(0).x(), 100.0);
        QCOMPARE(log_mag.at(1).x(), 100.0 + 1e-9);
        QVERIFY(qAbs(log_mag.at(2).x() - (200.0 + 2e-9)) < 1e-12);
        // 20 log10 0.1 = -20 dB.
        QVERIFY(qAbs(log_mag.at(0).y() + 20.0) < 1e-4);
        const QVector<QPointF> smith = cache.getChartPoints(EPRScanChannels::S11, EPRChartType::SMITH);
        // A Smith point is the reflection value itself, so 0.1 + 0j stays (0.1, 0).
        QCOMPARE(smith.at(0), QPointF(double(0.1f), 0.0));
        // The trace has no S21 points, so the S21 curve is empty rather than filled from S11.
        QVERIFY(cache.getChartPoints(EPRScanChannels::S21, EPRChartType::LOG_MAG).isEmpty());
        // Anything but S21 reads S11.
        QCOMPARE(cache.getChartPoints(EPRScanChannels(7), EPRChartType::LOG_MAG), log_mag);
        // Conversion leaves the trace's own data unchanged.
        QCOMPARE(trace->getChannelData(EPRScanChannels::S11).at(0), TScanPoint(100000000, {0.1f, 0.0f}));

        // The cache asserts on a null trace; expectAssert lets the test go on and check that the
        // cache still returns no points.
        TolvexTest::expectAssert(QStringLiteral("(_trace_data) != nullptr"));
        PRTraceDataCache empty(view().getScanDataProcessor(), nullptr);
        QVERIFY(empty.getChartPoints(EPRScanChannels::S11, EPRChartType::LOG_MAG).isEmpty());
    }

    // Three traces, the second without S11 points: palette entries 1 and 2 for the first and the
    // third; the live series in entry 0 on top.
    void coloursSkipEmptySeries()
    {
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        // This trace has only S21 points, so its S11 series is empty and takes no palette entry.
        store()->addTrace(makeTrace({}, flat(5, 0.5f)));
        // The spy is created before the third trace is added, to check that adding it recolours
        // nothing in the second store.
        QSignalSpy second_coloured(view().getTraceSeriesStore(1), &PRTraceSeriesStore::signalChangedSeriesColor);
        store()->addTrace(makeTrace(flat(5, 0.5f), flat(5, 0.5f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), 3);

        // Stored traces are drawn at 45 % opacity in their palette colours.
        QColor first(QStringLiteral("#2FACE8"));
        first.setAlphaF(0.45);
        QColor third(QStringLiteral("#EB8817"));
        third.setAlphaF(0.45);
        QCOMPARE(view().getTraceSeriesStore(0)->getSeriesColor(EPRScanChannels::S11), first);
        QCOMPARE(view().getTraceSeriesStore(2)->getSeriesColor(EPRScanChannels::S11), third);
        QCOMPARE(second_coloured.count(), 0);
        QVERIFY(view().getTraceSeriesStore(1)->isSeriesEmpty(EPRScanChannels::S11));
        // The live series keeps palette entry 0 at full opacity and is last in the chart's list,
        // so it is drawn on top.
        QCOMPARE(view().getMainSeries()->color(), QColor(QStringLiteral("#38AD6B")));
        QCOMPARE(view().chart()->series().last(), static_cast<QAbstractSeries*>(view().getMainSeries()));
        // The second trace's empty series is not on the chart.
        QCOMPARE(chartSeriesCount(), 3); // live, first, third

        // Series indices: 0 live, k the trace k - 1.
        QVERIFY(view().isValidSeriesIdx(3));
        // Indices run from 0 (live) to 3 (third trace), so 4 is past the end.
        QVERIFY(!view().isValidSeriesIdx(4));
        // Series 1 is the first trace; its point 0 lies at 100 MHz.
        QCOMPARE(view().getSeriesPoint(1, 0).x(), 100.0);
        // Index 3 is past the three stores; the call asserts and then returns null.
        TolvexTest::expectAssert(QStringLiteral("idx >= 0 && idx < _trace_series_stores.size()"));
        QVERIFY(!view().getTraceSeriesStore(3));
    }

    void targetSeriesAcrossRemovals_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("expected");
        // Target 1 is trace 0, which sits before the removed trace 2, so it keeps index 1. Target
        // 3 is trace 2, and removing trace 0 shifts it to 2. Target 2 is trace 1 itself and falls
        // back to 1. The live series at 0 does not move.
        QTest::newRow("earlier target stays") << 1 << 2 << 1;
        QTest::newRow("later target moves down") << 3 << 0 << 2;
        QTest::newRow("removed trace's own series") << 2 << 1 << 1;
        QTest::newRow("live series stays") << 0 << 1 << 0;
    }
    void targetSeriesAcrossRemovals()
    {
        QFETCH(int, target);
        QFETCH(int, removed);
        QFETCH(int, expected);
        // Three S11 traces give series indices 0..3.
        for (int i = 0; i < 3; ++i)
            store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        view().setTargetSeriesIdx(quint16(target));
        // Each removal is announced once before it happens and once after.
        QSignalSpy removing(&view(), &ZPRChartView::signalRemovingTrace);
        QSignalSpy removed_spy(&view(), &ZPRChartView::signalRemovedTrace);
        store()->removeTrace(removed);
        QCOMPARE(int(view().getTargetSeriesIdx()), expected);
        QCOMPARE(removing.count(), 1);
        QCOMPARE(removed_spy.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        // The min/max index list has one entry per series: the live one and the two remaining
        // stores.
        QCOMPARE(view().getMinMaxIdxs().size(), 3);
        QCOMPARE(chartSeriesCount(), 3); // the removed trace's series left the chart
    }

    void clearingTraces()
    {
        for (int i = 0; i < 2; ++i)
            store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        view().setTargetSeriesIdx(2);
        // Set when signalClearingTraces fires; it shows that the clearing is announced before the
        // view drops its stores.
        int stores_when_clearing = -1;
        connect(&view(), &ZPRChartView::signalClearingTraces, this,
                [&] { stores_when_clearing = view().getTraceSeriesStoresCount(); });
        store()->clearTraces();
        // The lambda captures locals by reference. If it stayed connected, it would run after this
        // function returns, as soon as the next init clears the store.
        disconnect(&view(), &ZPRChartView::signalClearingTraces, this, nullptr);
        QCOMPARE(stores_when_clearing, 2);
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        // Clearing sends the target back to the live series, and only the live series remains on
        // the chart.
        QCOMPARE(int(view().getTargetSeriesIdx()), 0);
        QCOMPARE(chartSeriesCount(), 1);
    }

    // An S11-only trace: no series on an S21 view; each channel keeps its own visibility.
    void channelsKeepTheirSeries()
    {
        // The first trace has no S21 points; the second has both, with S21 at 0.25.
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        store()->addTrace(makeTrace(flat(5, 0.5f), flat(5, 0.25f)));
        PRTraceSeriesStore* s11_only = view().getTraceSeriesStore(0);
        PRTraceSeriesStore* both = view().getTraceSeriesStore(1);
        // On the S11 view, the S11-only trace's S11 series is attached to the chart.
        QCOMPARE(s11_only->getSeries(EPRScanChannels::S11)->chart(), view().chart());

        // The spy counts every setSeriesVisible call, whether or not the value changes.
        QSignalSpy visibility(both, &PRTraceSeriesStore::signalChangedSeriesVisibility);
        both->setSeriesVisible(EPRScanChannels::S11, false);
        both->setSeriesVisible(EPRScanChannels::S11, false); // same value: still announced
        QCOMPARE(visibility.count(), 2);

        // Switching to S21 detaches every S11 series. S21 series are attached only where the trace
        // has S21 points. The hidden S11 flag of the second trace does not carry over to its S21
        // series.
        view().setScanChannel(EPRScanChannels::S21);
        QVERIFY(!s11_only->getSeries(EPRScanChannels::S11)->chart());
        QVERIFY(!s11_only->getSeries(EPRScanChannels::S21)->chart());
        QVERIFY(!both->getSeries(EPRScanChannels::S11)->chart());
        QCOMPARE(both->getSeries(EPRScanChannels::S21)->chart(), view().chart());
        QVERIFY(both->isSeriesVisible(EPRScanChannels::S21));
        QVERIFY(!both->isSeriesVisible(EPRScanChannels::S11));
        // The live series plus the second trace's S21 series.
        QCOMPARE(chartSeriesCount(), 2);

        // One replace per update.
        QSignalSpy replaced(both->getSeries(EPRScanChannels::S21), &QXYSeries::pointsReplaced);
        // updateSeries replaces the points in a single step, so the spy sees exactly one
        // pointsReplaced.
        both->updateSeries();
        QCOMPARE(replaced.count(), 1);

        // setAllTracesVisible acts only on the channel being shown: the S21 flags go off, while
        // the first trace's S11 flag stays on.
        view().setAllTracesVisible(false);
        QVERIFY(!both->isSeriesVisible(EPRScanChannels::S21));
        QVERIFY(!s11_only->isSeriesVisible(EPRScanChannels::S21));
        QVERIFY(s11_only->isSeriesVisible(EPRScanChannels::S11));
        view().setAllTracesVisible(true);

        // Back on S11, the second trace's S11 series returns to the chart but keeps the hidden
        // state it had before the switch.
        view().setScanChannel(EPRScanChannels::S11);
        QCOMPARE(both->getSeries(EPRScanChannels::S11)->chart(), view().chart());
        QVERIFY(!both->isSeriesVisible(EPRScanChannels::S11));
    }

    // Whole-trace types use the trace's own spacing, whatever the scan range is.
    void wholeTraceTypesUseTheTracesSpacing()
    {
        // The scan range is 100..600 MHz in 201 points, a 2.5 MHz step, which differs from the
        // trace's spacing.
        ZData::PR::DS::PRRangeSliced* range = SPRDataScan::instance().getScanRange();
        range->setStart(TFrequency::fromHz(100e6), false);
        range->setStop(TFrequency::fromHz(600e6), false);
        range->setPoints(201, true);
        // The trace runs 100..740 MHz in 129 points, a 5 MHz step, with a 160 ns round-trip delay.
        // Its own spacing gives a time axis ending at 100 ns, with the peak at half the delay,
        // 80.08 ns.
        store()->addTrace(makeTrace(delayedSweep(100e6, 740e6, 129, 160e-9), {}));
        view().setChartType(EPRChartType::DTF);
        const QVector<QPointF> dtf = view().getTraceSeriesStore(0)->getSeries(EPRScanChannels::S11)->pointsVector();
        QVERIFY(!dtf.isEmpty());
        // Finds the index of the largest Y; on a tie, the first one wins.
        int peak = 0;
        for (int i = 1; i < dtf.size(); ++i) {
            if (dtf.at(i).y() > dtf.at(peak).y())
                peak = i;
        }
        QCOMPARE(QString::number(dtf.at(peak).x(), 'f', 2), QStringLiteral("80.08"));
        view().setChartType(EPRChartType::LOG_MAG);

        // An S21-only trace over 100..200 MHz in 101 points, a 1 MHz step, with a 4 ns delay.
        store()->addTrace(makeTrace({}, delayedSweep(100e6, 200e6, 101, 4e-9)));
        view().setScanChannel(EPRScanChannels::S21);
        view().setChartType(EPRChartType::GROUP_DELAY);
        // The scan range still has its 2.5 MHz step, yet the trace's group delay comes out at 4 ns
        // at each of its own 101 points.
        QCOMPARE(range->getStep().toHz(), 2.5e6);
        const QVector<QPointF> delay = view().getTraceSeriesStore(1)->getSeries(EPRScanChannels::S21)->pointsVector();
        QCOMPARE(delay.size(), 101);
        for (const QPointF& p : delay)
            QVERIFY2(qAbs(p.y() - 4.0) <= 1e-3, qPrintable(QString::number(p.y(), 'f', 6)));
        // Leaves the view on S11; the next init resets the chart type.
        view().setScanChannel(EPRScanChannels::S11);
    }

    // Only traces loaded from files keep their curves' visibility, by position among them.
    void traceSettings()
    {
        // The traces at store positions 0 and 2 come from files; the one at position 1 is a memory
        // trace.
        loadFile(QStringLiteral("a.s2p"), makeTrace(flat(5, 0.5f), flat(5, 0.5f)));
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        loadFile(QStringLiteral("c.s2p"), makeTrace(flat(5, 0.5f), flat(5, 0.5f)));
        QCOMPARE(view().getTraceSeriesStoresCount(), 3);
        // Hides S21 on the third trace, which is the second trace loaded from a file.
        view().getTraceSeriesStore(2)->setSeriesVisible(EPRScanChannels::S21, false);

        // requestImmediateSave writes the settings now, so they can be read back below.
        ZCore::MSettings::instance().requestImmediateSave();
        ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
        QVERIFY(settings);
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        // Only the two file traces are written. Element 1 is c.s2p, with its S21 flag stored as
        // the string "false".
        QCOMPARE(settings->beginReadArray(QStringLiteral("Traces")), 2);
        settings->setArrayIndex(1);
        settings->beginGroup(QStringLiteral("S21"));
        QCOMPARE(settings->value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("false"));
        settings->endGroup();
        settings->beginGroup(QStringLiteral("S11"));
        QCOMPARE(settings->value(QStringLiteral("is_visible")).as<QString>(QString()), QStringLiteral("true"));
        settings->endGroup();
        settings->endArray();

        // Restore with three elements of which the service ignored the second: elements 0 and 2.
        settings->remove(QStringLiteral("Traces"));
        // Writes three elements, each with an S11 group: element 0 has no key, element 1 has
        // "true" and element 2 has "false".
        settings->beginWriteArray(QStringLiteral("Traces"));
        for (int i = 0; i < 3; ++i) {
            settings->setArrayIndex(i);
            settings->beginGroup(QStringLiteral("S11"));
            if (i != 0)
                settings->setValue(QStringLiteral("is_visible"), i == 2 ? QStringLiteral("false") : QStringLiteral("true"));
            settings->endGroup();
        }
        settings->endArray();
        settings->endAllGroups();
        settings->beginGroup(QStringLiteral("Traces"));
        // This is the service's list of loaded paths. The middle path does not exist, so the
        // service ignores index 1, and the view must pair elements 0 and 2 with the two traces it
        // gets.
        settings->remove(QStringLiteral("loaded"));
        settings->beginWriteArray(QStringLiteral("loaded"));
        const QStringList paths = {QDir(_dir.path()).filePath(QStringLiteral("a.s2p")),
                                   QDir(_dir.path()).filePath(QStringLiteral("missing.s2p")),
                                   QDir(_dir.path()).filePath(QStringLiteral("c.s2p"))};
        for (int i = 0; i < 3; ++i) {
            settings->setArrayIndex(i);
            settings->setValue(QStringLiteral("path"), paths.at(i));
        }
        settings->endArray();
        settings->endAllGroups();

        // The restore logs both warnings for the missing middle path; declaring them keeps them
        // from failing the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("missing trace file"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Given index will be ignored: 1"));
        ZCore::MSettings::instance().requestImmediateRestore();
        QCOMPARE(SPRTraces::instance().getIgnoredTraceIndexes(), QVector<quint16>({1}));
        // Two traces are loaded, and the ignored index tells the view to skip element 1.
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        QVERIFY(view().getTraceSeriesStore(0)->isSeriesVisible(EPRScanChannels::S11)); // no key: visible
        QVERIFY(!view().getTraceSeriesStore(1)->isSeriesVisible(EPRScanChannels::S11)); // element 2
        // The rewritten array holds no S21 key, so S21 stays visible.
        QVERIFY(view().getTraceSeriesStore(1)->isSeriesVisible(EPRScanChannels::S21));

        // Memory traces only: the list goes.
        store()->clearTraces();
        // A single memory trace, so nothing is loaded from a file.
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        ZCore::MSettings::instance().requestImmediateSave();
        settings = ZCore::MSettings::instance().currentSettings();
        settings->beginGroup(QStringLiteral("Charts"));
        settings->beginGroup(QStringLiteral("UL"));
        // With no file traces, the save removes the whole Traces array instead of writing an empty
        // one.
        QVERIFY(!settings->contains(QStringLiteral("Traces")));
        settings->endAllGroups();
    }

    // A view not following the store (during the service's restore) builds nothing.
    void restoreStopsFollowing()
    {
        QSignalSpy clearing(&view(), &ZPRChartView::signalClearingTraces);
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        // The service's restore signal makes the view clear its stores once and stop following the
        // store.
        emit SPRTraces::instance().signalRestoringSettings();
        QCOMPARE(clearing.count(), 1);
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        // A trace added while the view is detached gets no series store.
        store()->addTrace(makeTrace(flat(5, 0.5f), {}));
        QCOMPARE(view().getTraceSeriesStoresCount(), 0);
        // restoreSettings builds stores for both traces in the store and resumes following.
        view().restoreSettings(); // the view's own restore follows the service's
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        view().restoreSettings(); // again, alone: the same two curves, not four
        QCOMPARE(view().getTraceSeriesStoresCount(), 2);
        // The live series plus two stores.
        QCOMPARE(chartSeriesCount(), 3);
    }
};

TOLVEX_TEST_MAIN(TestPRTraceSeries)
#include "tst_prtraceseries.moc"
