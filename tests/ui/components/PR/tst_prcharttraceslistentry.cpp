// The PR chart trace-list entry on a real PR chart view: the curve's visibility toggled from the
// entry, the icon and colour following the view's series store, pooled reset.

#include "charts/PR/prtraceseriesstore.h"
#include "charts/PR/zprchartview.h"
#include "core/common/objectpool.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/testmain.h"
#include "ui/components/PR/prcharttraceslistentry.h"

#include <QLabel>
#include <QPushButton>

#include <memory>

using ZChart::PR::PRTraceSeriesStore;
using ZChart::PR::ZPRChartView;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;
using Ui::Components::PR::PRChartTracesListEntry;

namespace {

// A finished memory trace of three S11 points at 100, 200 and 300 MHz, all with the value (0.5,
// −0.25), within a 100..300 MHz range of two channels.
PRTraceData* memoryTrace()
{
    auto* trace = new PRTraceData(3, ZCommon::TFrequency::fromHz(1e8), ZCommon::TFrequency::fromHz(3e8));
    trace->setChannelsCount(2);
    for (quint64 f : {quint64(100000000), quint64(200000000), quint64(300000000)})
        trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(f, {0.5f, -0.25f}));
    trace->setMemoryName();
    return trace;
}

} // namespace

class TestPRChartTracesListEntry : public QObject
{
    Q_OBJECT

    ZPRChartView* _view = nullptr;
    // Valid only once the VNA_PR preset is loaded; `initTestCase` verifies it is not null.
    PRTracesStore* store() { return SPRTraces::instance().getTracesStore(); }

    // Binds a new entry to trace idx and to the view's series store of the same index; the
    // returned pointer owns it, so it is destroyed when the test function ends.
    std::unique_ptr<PRChartTracesListEntry> bind(int idx)
    {
        auto entry = std::make_unique<PRChartTracesListEntry>(0);
        entry->create();
        entry->setIndex(idx);
        entry->setChartView(_view);
        entry->setTraceData(store()->getTrace(idx));
        entry->setSeriesStore(_view->getTraceSeriesStore(idx));
        return entry;
    }

private Q_SLOTS:
    void initTestCase()
    {
        ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        QVERIFY(ZCore::MSettings::instance().init());
        // The first `setChartArrange` logs this info line; declaring it beforehand keeps it out of
        // the test output.
        QTest::ignoreMessage(QtInfoMsg, "ZPRChartView [ UL ] >> first setChartArrange(UL)");
        _view = new ZPRChartView(nullptr);
        _view->setChartArrange(0);
        // The view stands alone, outside any window or configurator, so this slot loads it when
        // the VNA_PR preset arrives and unloads it on any other preset.
        connect(&ZCore::AppConfigurator::instance(), &ZCore::AppConfigurator::signalChangedPreset, this,
                [this](EDeviceClasses device_class) {
                    if (device_class == EDeviceClasses::VNA_PR)
                        _view->load();
                    else if (_view->isLoaded())
                        _view->unload();
                });
        // Loaded after the connection so the slot sees the change and loads the view.
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(store());
        // S11 is the channel `memoryTrace` fills, and the channel the entries show.
        _view->setScanChannel(EPRScanChannels::S11);
    }
    void cleanupTestCase()
    {
        ZCore::AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        delete _view;
    }
    void init()
    {
        // Each test starts from exactly two traces; the count check confirms the view made one
        // series store per trace.
        store()->clearTraces();
        store()->addTrace(memoryTrace());
        store()->addTrace(memoryTrace());
        QCOMPARE(_view->getTraceSeriesStoresCount(), 2);
    }

    void rowWithoutSaving()
    {
        auto entry = bind(0);
        QCOMPARE(entry->tag(), QStringLiteral("PRChartTracesListEntry"));
        QVERIFY(!entry->getSaveDialog());
        // Only the save button's visibility is checked, so a memory trace must not bring it back.
        QVERIFY(entry->getSaveButton()->isHidden()); // also for a memory trace
        QCOMPARE(entry->getNameLabel()->text(), store()->getTrace(0)->getName());
        QCOMPARE(entry->getActionIconName(), QStringLiteral(":/ui/shown"));
        // The button wears the curve's colour.
        const QColor colour = _view->getTraceSeriesStore(0)->getSeriesColor(EPRScanChannels::S11);
        QCOMPARE(entry->getActionButton()->palette().color(QPalette::Button), colour);
    }

    void togglesTheCurve()
    {
        auto entry = bind(1);
        PRTraceSeriesStore* series = _view->getTraceSeriesStore(1);
        // A click hides the visible curve; the second click below shows it again.
        QTest::mouseClick(entry->getActionButton(), Qt::LeftButton);
        QVERIFY(!series->isSeriesVisible(EPRScanChannels::S11));
        QCOMPARE(entry->getActionIconName(), QStringLiteral(":/ui/hidden"));
        QTest::mouseClick(entry->getActionButton(), Qt::LeftButton);
        QVERIFY(series->isSeriesVisible(EPRScanChannels::S11));
        QCOMPARE(entry->getActionIconName(), QStringLiteral(":/ui/shown"));
        QCOMPARE(store()->getTracesCount(), 2); // toggling never removes

        // Hiding all from the view reaches every bound entry.
        auto other = bind(0);
        _view->setAllTracesVisible(false);
        QCOMPARE(entry->getActionIconName(), QStringLiteral(":/ui/hidden"));
        QCOMPARE(other->getActionIconName(), QStringLiteral(":/ui/hidden"));

        // A hidden curve shows as hidden at once when bound, in its colour.
        auto third = bind(1);
        QCOMPARE(third->getActionIconName(), QStringLiteral(":/ui/hidden"));
        series->setSeriesColor(EPRScanChannels::S11, QColor(Qt::red));
        QCOMPARE(third->getActionButton()->palette().color(QPalette::Button), QColor(Qt::red));
        // Restores visibility, since the view and its stores outlive this test.
        _view->setAllTracesVisible(true);
    }

    void resetUnbindsTheStore()
    {
        // Releasing to the pool must reset the entry: no series store and index −1.
        ObjectPool<PRChartTracesListEntry> pool(2);
        PRChartTracesListEntry* entry = pool.acquire();
        entry->create();
        entry->setIndex(0);
        entry->setChartView(_view);
        entry->setTraceData(store()->getTrace(0));
        entry->setSeriesStore(_view->getTraceSeriesStore(0));
        PRTraceSeriesStore* old_store = _view->getTraceSeriesStore(0);
        pool.release(entry);
        QVERIFY(!entry->getSeriesStore());
        QCOMPARE(entry->getIndex(), -1);
        old_store->setSeriesVisible(EPRScanChannels::S11, false);
        // After release the old store's change must not reach the entry, so the icon keeps its
        // reset state.
        QCOMPARE(entry->getActionIconName(), QStringLiteral(":/ui/shown")); // no longer reached
        // Without a store the button does nothing.
        QTest::mouseClick(entry->getActionButton(), Qt::LeftButton);
        // Restores the curve for the next step and later tests.
        old_store->setSeriesVisible(EPRScanChannels::S11, true);

        // A store that goes away (its trace removed) unbinds the entry.
        auto bound = bind(1);
        // Removing trace 1 takes its series store away, which must clear the entry's store
        // pointer.
        store()->removeTrace(1);
        QVERIFY(!bound->getSeriesStore());
        // The click must do nothing once the store is gone.
        QTest::mouseClick(bound->getActionButton(), Qt::LeftButton);
    }
};

// Runs the tests inside the isolated environment that `TOLVEX_TEST_MAIN` prepares.
TOLVEX_TEST_MAIN(TestPRChartTracesListEntry)
#include "tst_prcharttraceslistentry.moc"
