// The main window's chart cluster with the real UI configurator, repositories and chart views:
// arrangements, selection, class switches, the chart-arrangement notification and the restore of
// the cluster without a settings document.

#include "charts/achartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mnotify.h"
#include "core/managers/nm/uinotifications.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QGridLayout>
#include <QSignalSpy>

using ZChart::Abstract::AChartView;
using ZData::EDeviceClasses;

namespace {

// A cell of the chart cluster grid. The explicit equality lets the cases compare positions with
// QVERIFY.
struct Place
{
    // placeOf uses a row of -1 for a view that is not in the cluster at all.
    int row, column, row_span, column_span;
    bool operator==(const Place& o) const
    {
        return row == o.row && column == o.column && row_span == o.row_span && column_span == o.column_span;
    }
};

} // namespace

// One MainWindow serves every case. init() brings it back to the VNA_PR class, arrangement 11 (two
// by two) and view 0 selected, so the cases do not depend on each other's order.
class TestMainWindowCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void singleChartDeactivatesTheOthers();
    void selectionMovesToTheFirstView();
    void twoChartsKeepTheSelection();
    void clickingTheSelectedViewEmitsNothing();
    void indexOutsideTheSetChangesNothing();
    void reapplyingLaysOutAgain();
    void notifications();
    void classSwitchClearsTheSelection();
    void restoreWithoutDocument();

private:
    // Emits the preset-change signal directly, as if the application configurator had changed
    // class. The UI configurator and the window react to it.
    void switchTo(EDeviceClasses device_class)
    {
        Q_EMIT ZCore::AppConfigurator::instance().signalChangedPreset(device_class);
    }
    Place placeOf(AChartView* view) const;
    // The number of items in the cluster grid, which is the number of views the current
    // arrangement has placed.
    int viewsInCluster() const { return _window->ui()->chart_cluster->count(); }
    // Reads the window's current view list. After a class switch the same index refers to the new
    // class's views.
    AChartView* view(int i) const { return _window->chartViews().at(i); }

    // A raw pointer, deleted by hand in cleanupTestCase after the controllers are released.
    MainWindow* _window = nullptr;
};

void TestMainWindowCharts::initTestCase()
{
    QVERIFY(ZCore::MLocalization::instance().init());
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    // The chart factory and chart repository are initialised before the window is built. The page
    // controllers get the window before the UI configurator's init().
    _window = new MainWindow();
    UI::UIConfig::PgControllersRepo::instance().populateLists(_window);
    QVERIFY(UI::UIConfigurator::instance().init());
    switchTo(EDeviceClasses::DEFAULT);
    // The window goes through a DEFAULT to VNA_PR switch before the first case.
    switchTo(EDeviceClasses::VNA_PR);
}

void TestMainWindowCharts::cleanupTestCase()
{
    // The controllers are released before the window they were populated with is deleted.
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
    // The views outlive the window: they belong to the chart-view repository.
    for (AChartView* chart : UI::UIConfig::PFCharts::instance().chartViews(2, 4))
        QVERIFY(!chart->parent());
}

void TestMainWindowCharts::init()
{
    // Every case starts two by two with view 0 selected.
    if (UI::UIConfigurator::instance().getActiveDeviceClass() != EDeviceClasses::VNA_PR)
        switchTo(EDeviceClasses::VNA_PR);
    _window->changeArrangementConfig(11);
    view(0)->select();
    QCOMPARE(_window->selectedChartView(), view(0));
}

Place TestMainWindowCharts::placeOf(AChartView* chart) const
{
    QGridLayout* cluster = _window->ui()->chart_cluster;
    const int index = cluster->indexOf(chart);
    // indexOf() gives -1 for a widget outside the layout, which becomes the row -1 marker.
    if (index < 0)
        return {-1, 0, 0, 0};
    Place place{};
    cluster->getItemPosition(index, &place.row, &place.column, &place.row_span, &place.column_span);
    return place;
}

void TestMainWindowCharts::singleChartDeactivatesTheOthers()
{
    QSignalSpy arranged(_window, &MainWindow::signalChangedArrangementConfig);
    // Index 0 is the single-chart arrangement.
    _window->changeArrangementConfig(0);

    QCOMPARE(viewsInCluster(), 1);
    QVERIFY(placeOf(view(0)) == (Place{0, 0, 1, 1}));
    QVERIFY(view(0)->isActive());
    for (int i = 1; i < 4; ++i) {
        QVERIFY(view(i)->isHidden());
        QVERIFY(!view(i)->isActive());
    }
    // Exactly one arrangement signal, carrying the new index as its first argument.
    QCOMPARE(arranged.count(), 1);
    QCOMPARE(arranged.first().first().toUInt(), 0u);
    QCOMPARE(_window->arrangeConfigIndex(), 0u);

    // Two by two again: all four placed and switched on.
    _window->changeArrangementConfig(11);
    QCOMPARE(viewsInCluster(), 4);
    for (int i = 0; i < 4; ++i) {
        // Views fill the two-by-two grid row by row: view 3 gives i / 2 = 1 and i % 2 = 1, so it
        // sits at row 1, column 1.
        QVERIFY(placeOf(view(i)) == (Place{i / 2, i % 2, 1, 1}));
        QVERIFY(view(i)->isActive() && !view(i)->isHidden());
    }
}

void TestMainWindowCharts::selectionMovesToTheFirstView()
{
    view(2)->select();
    QCOMPARE(_window->selectedChartView(), view(2));
    QVERIFY(!view(0)->isSelected());

    QSignalSpy selected(_window, &MainWindow::signalSelectedNewChartView);
    // The single arrangement hides view 2. The selection moves to view 0, which is announced with
    // exactly one signal.
    _window->changeArrangementConfig(0);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(_window->selectedChartView(), view(0));
    QVERIFY(!view(2)->isSelected());
}

void TestMainWindowCharts::twoChartsKeepTheSelection()
{
    view(1)->select();
    QSignalSpy selected(_window, &MainWindow::signalSelectedNewChartView);
    // Index 1 stacks two views, each spanning both columns. View 1 stays on screen, so its
    // selection is kept and no signal fires.
    _window->changeArrangementConfig(1);
    QVERIFY(placeOf(view(0)) == (Place{0, 0, 1, 2}));
    QVERIFY(placeOf(view(1)) == (Place{1, 0, 1, 2}));
    QCOMPARE(_window->selectedChartView(), view(1));
    QCOMPARE(selected.count(), 0);
}

void TestMainWindowCharts::clickingTheSelectedViewEmitsNothing()
{
    QSignalSpy selected(_window, &MainWindow::signalSelectedNewChartView);
    QTest::mouseClick(view(3)->viewport(), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(_window->selectedChartView(), view(3));
    // The second click on the already selected view emits nothing more.
    QTest::mouseClick(view(3)->viewport(), Qt::LeftButton);
    QCOMPARE(selected.count(), 1);
}

void TestMainWindowCharts::indexOutsideTheSetChangesNothing()
{
    // Index 5 is the reference state: three views, view 0 spanning two columns and view 1 hidden,
    // as checked after the rejected index.
    _window->changeArrangementConfig(5);
    QSignalSpy arranged(_window, &MainWindow::signalChangedArrangementConfig);
    // Index 12 is past the end of chart_arranges. The assertion is expected, and the state set by
    // index 5 must survive untouched.
    TolvexTest::expectAssert(QStringLiteral("new_config_idx < quint32(chart_arranges.size())"));
    _window->changeArrangementConfig(12);
    QCOMPARE(arranged.count(), 0);
    QCOMPARE(_window->arrangeConfigIndex(), 5u);
    QCOMPARE(viewsInCluster(), 3);
    QVERIFY(placeOf(view(0)) == (Place{0, 0, 1, 2}));
    QVERIFY(view(1)->isHidden());
}

void TestMainWindowCharts::reapplyingLaysOutAgain()
{
    _window->changeArrangementConfig(0);
    // Someone put a hidden view back meanwhile: the same index lays the cluster out again.
    view(3)->show();
    // View 3 is put back at cell (5, 5), outside every arrangement. Applying the same index again
    // must lay the cluster out anew rather than being skipped as unchanged.
    _window->ui()->chart_cluster->addWidget(view(3), 5, 5);
    QSignalSpy arranged(_window, &MainWindow::signalChangedArrangementConfig);
    _window->changeArrangementConfig(0);
    QCOMPARE(arranged.count(), 1);
    QCOMPARE(viewsInCluster(), 1);
    QVERIFY(view(3)->isHidden());
}

void TestMainWindowCharts::notifications()
{
    auto& bus = ZCore::MNotify::instance();
    const ZCore::NM::ZNotification key = UI::Ntf::uiUpdateChartArrangeKey();
    // The window is the only listener on the chart-arrangement key.
    QCOMPARE(bus.listeners(key), QVector<ZCore::ANotificationListener*>{_window});

    _window->changeArrangementConfig(0);
    QSignalSpy arranged(_window, &MainWindow::signalChangedArrangementConfig);
    // The payload's index 11 rearranges the window to two by two, just as a direct call would.
    bus.notify(key, UI::Ntf::UIUpdateChartArrange{11});
    QCOMPARE(arranged.count(), 1);
    QCOMPARE(viewsInCluster(), 4);

    // Another subtopic of the category is not for the window.
    const ZCore::NM::ZNotification other(ZCore::NM::ZNotification::ECategory::UI, 1);
    // Subscribed to subtopic 1 of the UI category for this check only. A valid arrangement payload
    // there must still be ignored.
    bus.subscribe(other, _window);
    bus.notify(other, UI::Ntf::UIUpdateChartArrange{0});
    bus.unsubscribe(other, _window);
    QCOMPARE(arranged.count(), 1);

    // A payload of another type: warning, nothing changes, no exception leaves the bus.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("MainWindow >> .*ignored"));
    // An int payload is ignored with a warning. The arrangement stays at 11 and no signal fires.
    bus.notify(key, 0);
    QCOMPARE(arranged.count(), 1);
    QCOMPARE(_window->arrangeConfigIndex(), 11u);
    QCOMPARE(viewsInCluster(), 4);
}

void TestMainWindowCharts::classSwitchClearsTheSelection()
{
    QSignalSpy selected(_window, &MainWindow::signalSelectedNewChartView);
    // The VNA_PR views are copied before the switch, so they can still be checked after the
    // window's list has been replaced.
    const auto pr_views = _window->chartViews();
    // The switch clears the selection without a signal and takes the SSA preset's views. The
    // cluster is left empty and the old views are hidden.
    switchTo(EDeviceClasses::SSA);
    QCOMPARE(selected.count(), 0);
    QVERIFY(!_window->selectedChartView());
    QCOMPARE(_window->chartViews(), UI::UIConfigurator::instance().preset(EDeviceClasses::SSA)->chart_views);
    QCOMPARE(viewsInCluster(), 0);
    for (AChartView* chart : pr_views)
        QVERIFY(chart->isHidden());

    // A click on an old view reaches the window no more.
    pr_views.at(0)->select();
    QVERIFY(!_window->selectedChartView());
}

void TestMainWindowCharts::restoreWithoutDocument()
{
    switchTo(EDeviceClasses::SSA);
    // Switching away and back leaves the cluster empty, so the restore has to lay it out.
    switchTo(EDeviceClasses::VNA_PR);
    QCOMPARE(viewsInCluster(), 0);

    QSignalSpy selected(_window, &MainWindow::signalSelectedNewChartView);
    QTest::ignoreMessage(QtWarningMsg, "MainWindow >> no settings loaded");
    // Without a settings document, the restore falls back to the preset's default arrangement,
    // index 1, and selects view 0 only after a delay.
    _window->restoreSettings();
    // The preset's default (two over each other) and, half a second later, view 0.
    QCOMPARE(_window->arrangeConfigIndex(), 1u);
    QCOMPARE(viewsInCluster(), 2);
    QVERIFY(!_window->selectedChartView());
    // The delayed selection is awaited for at most HANG_MS.
    QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 1, TolvexTest::HANG_MS);
    QCOMPARE(_window->selectedChartView(), view(0));

    // A class switch before the delayed selection cancels it: only the new class's view is
    // selected when the two timers have run.
    AChartView* pr_first = view(0);
    // View 0 is deselected so that a later selection of it would show up again.
    pr_first->setSelected(false);
    QTest::ignoreMessage(QtWarningMsg, "MainWindow >> no settings loaded");
    _window->restoreSettings();
    switchTo(EDeviceClasses::SSA);
    QTest::ignoreMessage(QtWarningMsg, "MainWindow >> no settings loaded");
    // Two restores with a class switch between them start two timers. Only the SSA one may select,
    // so the count rises to exactly 2 and view(0) is now SSA's first view.
    _window->restoreSettings();
    QTRY_COMPARE_WITH_TIMEOUT(selected.count(), 2, TolvexTest::HANG_MS);
    QCOMPARE(_window->selectedChartView(), view(0));
    QVERIFY(view(0) != pr_first);
    QVERIFY(!pr_first->isSelected());
}

TOLVEX_TEST_MAIN(TestMainWindowCharts)
#include "tst_mainwindowcharts.moc"
