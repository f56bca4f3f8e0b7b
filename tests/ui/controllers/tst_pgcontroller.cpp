// The page-controller base with a small controller of the test's own on a real page of the real
// main window: load/unload protocol, page header and menu entry, navigation, visibility, one-shot
// initialisation, retranslation, and controllers built without a window or page layout.

#include "core/managers/mlocalization.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Counts how often the base class calls each overridden hook, so the tests can check the load and
// unload protocol from outside.
class TestController : public Controller::Abstract::APgController
{
    Q_OBJECT

public:
    using APgController::APgController;

    int opened = 0;
    int initialized = 0;
    int resources_loaded = 0;
    int resources_unloaded = 0;
    // When set, loadConnections fails without calling the base, because the && stops before it, so
    // no connection is made.
    bool fail_connections = false;

    void slotOpenTargetPage() override
    {
        ++opened;
        // The base call keeps the real page opening. The counter only records that the slot was
        // reached.
        APgController::slotOpenTargetPage();
    }
    // Counts only and does not call the base.
    void slotUICInitialized() override { ++initialized; }

protected:
    void loadResources() override { ++resources_loaded; }
    void unloadResources() override { ++resources_unloaded; }
    bool loadConnections() override { return !fail_connections && APgController::loadConnections(); }
};

} // namespace

// The shared controller's state runs through the tests in declaration order. loadTwiceConnectsOnce
// ends with it unloaded, and languageChangeWhileUnloaded leaves it loaded for hidingTheOpenPage.
class TestPgController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageHeaderAndMenuEntry();
    void loadTwiceConnectsOnce();
    void unloadOfNeverLoadedController();
    void failedConnectionsLeaveResources();
    void initializedOnce();
    void languageChangeWhileUnloaded();
    void hidingTheOpenPage();
    void inertWithoutWindowOrLayouts();

private:
    MainWindow* _window = nullptr;
    TestController* _controller = nullptr;
};

void TestPgController::initTestCase()
{
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    _window = new MainWindow();
    // The controller is built on the scan page of the real window, and initDependencies is called
    // before initPage.
    _controller = new TestController(_window, _window->ui()->p_vr_scan, QStringLiteral("nb_pmain_scan"));
    _controller->initDependencies();
    _controller->initPage();
}

void TestPgController::cleanupTestCase()
{
    // The controller is deleted before the window it points into.
    delete _controller;
    delete _window;
}

void TestPgController::pageHeaderAndMenuEntry()
{
    Ui::MainWindow* form = _window->ui();
    // Index 1 in the nav_bar_menu stack, where index 0 is the main menu that hiding the open page
    // returns to.
    QCOMPARE(_controller->getPageIdx(), 1);

    // The header (title, back button) is row 0; the scroll area moved to row 1.
    auto* grid = qobject_cast<QGridLayout*>(form->p_vr_scan->layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 2);
    auto* header = grid->itemAtPosition(0, 0)->layout();
    QVERIFY(header);
    QCOMPARE(header->itemAt(0)->widget(), _controller->pageHeaderLabel());
    QCOMPARE(header->itemAt(1)->widget(), _controller->backButton());
    QVERIFY(qobject_cast<QScrollArea*>(grid->itemAtPosition(1, 0)->widget()));
    // The scroll area keeps first place among the grid's items even though it now sits in row 1,
    // so the header was added after it and the rows were moved.
    QCOMPARE(grid->itemAt(0), grid->itemAtPosition(1, 0));
    QCOMPARE(_controller->pageHeaderLabel()->text(), QStringLiteral("Scan"));
    QCOMPARE(_controller->backButton()->iconSize(), QSize(32, 32));
    QVERIFY(!_controller->backButton()->icon().isNull());

    // The menu entry stands above the closing spacer, hidden until load().
    QVBoxLayout* menu = form->verticalLayout_9;
    // The spacer stays last, and the controller's button is inserted right before it.
    QCOMPARE(menu->itemAt(menu->count() - 1)->spacerItem(), form->main_menu_spacer);
    QCOMPARE(menu->itemAt(menu->count() - 2)->widget(), _controller->mainMenuButton());
    QCOMPARE(_controller->mainMenuButton()->text(), QStringLiteral("Scan"));
    QVERIFY(_controller->mainMenuButton()->isHidden());
}

void TestPgController::loadTwiceConnectsOnce()
{
    QVERIFY(_controller->load());
    QTest::ignoreMessage(QtWarningMsg, "APgController >> trying to load connections, but connections had been already loaded");
    // A second load logs a warning and still succeeds, but it does not load resources again, so
    // the counter stays at 1.
    QVERIFY(_controller->load());
    QCOMPARE(_controller->resources_loaded, 1);
    QVERIFY(!_controller->mainMenuButton()->isHidden());

    // Reset so that only the click below is counted.
    _controller->opened = 0;
    QTest::mouseClick(_controller->mainMenuButton(), Qt::LeftButton);
    QCOMPARE(_controller->opened, 1);
    // Leaves the shared controller unloaded for the tests that follow.
    QVERIFY(_controller->unload());
}

void TestPgController::unloadOfNeverLoadedController()
{
    TestController fresh(_window, _window->ui()->p_vr_charts, QStringLiteral("nb_pmain_charts"));
    fresh.initPage();
    fresh.mainMenuButton()->show();
    // Unloading a controller that was never loaded still succeeds. It hides the button, blocks the
    // controller's signals and calls unloadResources once.
    QVERIFY(fresh.unload());
    QVERIFY(fresh.mainMenuButton()->isHidden());
    QVERIFY(fresh.signalsBlocked());
    QCOMPARE(fresh.resources_unloaded, 1);
    QVERIFY(!fresh.areConnectionsLoaded());

    // Unloaded: the button's clicks reach nothing.
    QTest::mouseClick(fresh.mainMenuButton(), Qt::LeftButton);
    QCOMPARE(fresh.opened, 0);
}

void TestPgController::failedConnectionsLeaveResources()
{
    TestController failing(_window, _window->ui()->p_vr_traces, QStringLiteral("nb_pmain_traces"));
    failing.initPage();
    failing.fail_connections = true;
    QTest::ignoreMessage(QtWarningMsg, "APgController >> failed to load connections");
    // Resources are loaded before connections are tried. When the connections fail, load returns
    // false, the resources stay loaded and the button stays hidden.
    QVERIFY(!failing.load());
    QCOMPARE(failing.resources_loaded, 1);
    QVERIFY(!failing.areConnectionsLoaded());
    QVERIFY(failing.mainMenuButton()->isHidden());
}

void TestPgController::initializedOnce()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    // The shared controller is unloaded at this point, and still the first signal reaches it; the
    // second does not.
    Q_EMIT ui_configurator.signalInitialized();
    Q_EMIT ui_configurator.signalInitialized();
    QCOMPARE(_controller->initialized, 1);
}

void TestPgController::languageChangeWhileUnloaded()
{
    auto& localization = ZCore::MLocalization::instance();
    // Unloading an already unloaded controller also returns true.
    QVERIFY(_controller->unload());
    localization.loadLanguageByCode(QStringLiteral("ru"));
    // While the controller is unloaded, a language change is not applied. The next load picks it
    // up.
    QCOMPARE(_controller->pageHeaderLabel()->text(), QStringLiteral("Scan"));
    QVERIFY(_controller->load());
    QCOMPARE(_controller->pageHeaderLabel()->text(), QStringLiteral("Сканирование"));
    QCOMPARE(_controller->mainMenuButton()->text(), QStringLiteral("Сканирование"));

    // Loaded: the next change arrives at once.
    localization.loadLanguageByCode(QStringLiteral("en"));
    QCOMPARE(_controller->mainMenuButton()->text(), QStringLiteral("Scan"));
}

void TestPgController::hidingTheOpenPage()
{
    QStackedWidget* stack = _window->ui()->nav_bar_menu;
    QVERIFY(_controller->areConnectionsLoaded());

    // Another page open: only the button goes.
    stack->setCurrentIndex(5);
    _controller->setPageVisible(false);
    QCOMPARE(stack->currentIndex(), 5);
    QVERIFY(_controller->mainMenuButton()->isHidden());

    // Its own page open: back to the main menu.
    _controller->setPageVisible(true);
    QVERIFY(!_controller->mainMenuButton()->isHidden());
    stack->setCurrentIndex(_controller->getPageIdx());
    // Here its own page is current, so hiding it switches the stack back to the main menu.
    _controller->setPageVisible(false);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(_controller->mainMenuButton()->isHidden());
    QVERIFY(!_controller->isPageVisible());

    // The next load shows the button again whatever the switch says.
    QVERIFY(_controller->unload());
    QVERIFY(_controller->load());
    QVERIFY(!_controller->mainMenuButton()->isHidden());
}

void TestPgController::inertWithoutWindowOrLayouts()
{
    // No window: checks logged, index -1, nothing dereferenced, load/unload harmless.
    TolvexTest::expectAssert(QStringLiteral("(_parent) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("(_ui) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("(_main_menu) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("_page_idx > 0"));
    QWidget loose_page;
    TestController orphan(nullptr, &loose_page, QStringLiteral("nb_pmain_scan"));
    // Without a window there is no stack to find the page in, so the index is -1.
    QCOMPARE(orphan.getPageIdx(), -1);
    orphan.initPage();
    QVERIFY(orphan.load());
    orphan.slotOpenTargetPage();
    orphan.setPageVisible(false);
    QVERIFY(orphan.unload());

    // A page that is not in the stack and has no grid layout: the header is skipped, the menu
    // entry still goes above the spacer.
    TolvexTest::expectAssert(QStringLiteral("_page_idx > 0"));
    QWidget no_grid;
    // The layout belongs to no_grid, so the page has a layout, just not a grid.
    new QVBoxLayout(&no_grid);
    TestController stray(_window, &no_grid, QStringLiteral("nb_pmain_markers"));
    TolvexTest::expectAssert(QStringLiteral("(grid_target_page) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("has_body"));
    stray.initPage();
    QCOMPARE(stray.getPageIdx(), -1);
    QVBoxLayout* menu = _window->ui()->verticalLayout_9;
    QCOMPARE(menu->itemAt(menu->count() - 1)->spacerItem(), _window->ui()->main_menu_spacer);
}

TOLVEX_TEST_MAIN(TestPgController)
#include "tst_pgcontroller.moc"
