// The UI configurator over the real repositories and the real main window: presets of every class,
// the signals of each kind of switch, the page check, the main menu and the about page.

#include "charts/achartview.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/controllers/abstract/apgcontroller.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using ZData::EDeviceClasses;

// The slots run in declaration order and share one main window, the UI configurator, the
// controller repository and the recorded signal list. Each slot therefore starts from the class
// and state the previous one left, as the comment in pageIndexBeforeAnyClass notes.
class TestUIConfigurator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void populateOnceWithAWindow();
    void initOnce();
    void presetsOfEveryClass();
    void pageIndexBeforeAnyClass();
    void switchSignals();
    void pageIndexFollowsTheClass();
    void mainMenuUnderDefault();
    void aboutPage();

private:
    // Clears the recorded names, then emits the application configurator's preset signal.
    // Afterwards the list holds only the UI configurator signals of this one switch.
    void switchTo(EDeviceClasses device_class);
    // Collects the texts of the main-menu push buttons that are not hidden, in layout order.
    // Spacer items give no widget, so the cast yields null and they are skipped.
    QStringList visibleMenuButtons() const;

    // Created in initTestCase and deleted in cleanupTestCase, after the controllers are released.
    MainWindow* _window = nullptr;
    // Names of the four preset signals, in the order they were emitted.
    QStringList _signals;
};

void TestUIConfigurator::initTestCase()
{
    // English is loaded first so that the button and page texts compared later are the English
    // ones. The chart repositories are initialised before the window and the configurator are
    // built.
    QVERIFY(ZCore::MLocalization::instance().init());
    ZCore::MLocalization::instance().loadLanguageByCode(QStringLiteral("en"));
    QVERIFY(UI::UIConfig::PFCharts::instance().init());
    QVERIFY(UI::UIConfig::ChartsRepo::instance().init());
    _window = new MainWindow();

    auto& ui_configurator = UI::UIConfigurator::instance();
    // Makes one slot per signal that appends that signal's name. The name is a string literal, so
    // the captured pointer stays valid.
    const auto record = [this](const char* name) { return [this, name] { _signals << QString::fromLatin1(name); }; };
    // The test object is the context, so the connections end with it.
    connect(&ui_configurator, &UI::UIConfigurator::signalPreChangingPreset, this, record("Pre"));
    connect(&ui_configurator, &UI::UIConfigurator::signalChangingPreset, this, record("Changing"));
    connect(&ui_configurator, &UI::UIConfigurator::signalChangedPreset, this, record("Changed"));
    connect(&ui_configurator, &UI::UIConfigurator::signalPostChangedPreset, this, record("Post"));
}

void TestUIConfigurator::cleanupTestCase()
{
    // The controllers are released while the window they were built on still exists, and only then
    // is the window deleted.
    UI::UIConfigurator::instance().releaseControllers();
    delete _window;
}

void TestUIConfigurator::switchTo(EDeviceClasses device_class)
{
    _signals.clear();
    Q_EMIT ZCore::AppConfigurator::instance().signalChangedPreset(device_class);
}

QStringList TestUIConfigurator::visibleMenuButtons() const
{
    QStringList texts;
    // The main menu's layout: the shared page buttons, then a spacer.
    QVBoxLayout* menu = _window->ui()->verticalLayout_9;
    for (int i = 0; i < menu->count(); ++i) {
        auto* button = qobject_cast<QPushButton*>(menu->itemAt(i)->widget());
        if (button && !button->isHidden())
            texts << button->text();
    }
    return texts;
}

// First a null window: the warning and both asserts are registered before the call, and the
// repository must stay unpopulated with no shared controllers. Then the real window populates it.
void TestUIConfigurator::populateOnceWithAWindow()
{
    auto& repo = UI::UIConfig::PgControllersRepo::instance();
    QTest::ignoreMessage(QtWarningMsg, "PgControllersRepo >> no main window: page controllers are not built");
    TolvexTest::expectAssert(QStringLiteral("(_main_window) != nullptr"));
    TolvexTest::expectAssert(QStringLiteral("(_ui) != nullptr"));
    repo.populateLists(nullptr);
    QVERIFY(!repo.isPopulated());
    QVERIFY(repo.sharedControllers().isEmpty());

    repo.populateLists(_window);
    QVERIFY(repo.isPopulated());
    QCOMPARE(repo.getMainWindow(), _window);
    const auto shared = repo.sharedControllers();
    // Device, settings, about, on the last three pages of the stack.
    QCOMPARE(shared.size(), 3);
    const QStringList tags{QStringLiteral("PCShDevice"), QStringLiteral("PCShSettings"), QStringLiteral("PCShAbout")};
    for (int i = 0; i < shared.size(); ++i) {
        QCOMPARE(shared.at(i)->tag(), tags.at(i));
        // The three shared controllers sit on pages 18, 19 and 20, in the order device, settings,
        // about.
        QCOMPARE(shared.at(i)->getPageIdx(), 18 + i);
    }
    // DEFAULT and an out-of-range class both get an empty controller list.
    QVERIFY(repo.controllersFor(EDeviceClasses::DEFAULT).isEmpty());
    QVERIFY(repo.controllersFor(EDeviceClasses(9)).isEmpty());

    // The pages keep their scroll area as item 0 of their grid, the about page below its header.
    QStackedWidget* stack = _window->ui()->nav_bar_menu;
    // All 21 pages of the stack are checked, and each must keep a grid whose first item is a
    // scroll area.
    QCOMPARE(stack->count(), 21);
    for (int i = 0; i < stack->count(); ++i) {
        auto* grid = qobject_cast<QGridLayout*>(stack->widget(i)->layout());
        QVERIFY2(grid, qPrintable(QString::number(i)));
        QVERIFY2(qobject_cast<QScrollArea*>(grid->itemAt(0)->widget()), qPrintable(QString::number(i)));
    }

    // A second call builds nothing more.
    const int menu_items = _window->ui()->verticalLayout_9->count();
    repo.populateLists(_window);
    QCOMPARE(repo.sharedControllers(), shared);
    QCOMPARE(_window->ui()->verticalLayout_9->count(), menu_items);
    QCOMPARE(_window->ui()->verticalLayout_9->itemAt(menu_items - 1)->spacerItem(), _window->ui()->main_menu_spacer);
}

void TestUIConfigurator::initOnce()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    // Before init no class is active. Init must announce itself exactly once.
    QCOMPARE(ui_configurator.getActiveDeviceClass(), ZData::NO_DEVICE_CLASS);
    QSignalSpy initialized(&ui_configurator, &UI::UIConfigurator::signalInitialized);
    QVERIFY(ui_configurator.init());
    QCOMPARE(initialized.count(), 1);

    // The window laid the DEFAULT views out two by two.
    const auto views = ui_configurator.preset(EDeviceClasses::DEFAULT)->chart_views;
    QCOMPARE(_window->chartViews(), views);
    QGridLayout* cluster = _window->ui()->chart_cluster;
    // i / 2 and i % 2 place views 0..3 at (0,0), (0,1), (1,0) and (1,1).
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cluster->itemAtPosition(i / 2, i % 2)->widget(), views.at(i));

    // A second init neither rebuilds presets nor reconnects nor announces.
    UI::UIConfig::UIPreset* pr_preset = ui_configurator.preset(EDeviceClasses::VNA_PR);
    QVERIFY(ui_configurator.init());
    QCOMPARE(initialized.count(), 1);
    QCOMPARE(ui_configurator.preset(EDeviceClasses::VNA_PR), pr_preset);
    switchTo(EDeviceClasses::DEFAULT);
    QCOMPARE(_signals, (QStringList{"Pre", "Changed", "Post"}));
}

// For each class: its arrangement count and the arrangement index its preset starts on.
void TestUIConfigurator::presetsOfEveryClass()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    struct Expected
    {
        EDeviceClasses device_class;
        int arranges;
        int arrange_index;
    };
    const Expected expected[] = {
        {EDeviceClasses::DEFAULT, 1, 0}, {EDeviceClasses::VNA_VR, 12, 1}, {EDeviceClasses::VNA_PR, 12, 1},
        {EDeviceClasses::LINNET_TEST, 1, 0}, {EDeviceClasses::SSA, 11, 0}, {EDeviceClasses::ALT, 1, 0},
    };
    for (const Expected& e : expected) {
        const UI::UIConfig::UIPreset* preset = ui_configurator.preset(e.device_class);
        QVERIFY(preset);
        QCOMPARE(preset->config_id, int(e.device_class));
        QCOMPARE(preset->chart_arranges.size(), e.arranges);
        QCOMPARE(preset->arrangeIndex(), e.arrange_index);
        QCOMPARE(preset->chart_views, UI::UIConfig::PFCharts::instance().chartViews(quint16(e.device_class), 4));
        QCOMPARE(preset->controllers, UI::UIConfig::PgControllersRepo::instance().controllersFor(e.device_class));
    }
    // Class 6 has no preset of its own and resolves to DEFAULT's preset object.
    QCOMPARE(ui_configurator.preset(EDeviceClasses(6)), ui_configurator.preset(EDeviceClasses::DEFAULT));
}

void TestUIConfigurator::pageIndexBeforeAnyClass()
{
    // Runs after the start-up switch to DEFAULT: DEFAULT has no pages of its own.
    auto& ui_configurator = UI::UIConfigurator::instance();
    // Page 20 (about, shared) keeps its index. A class page (2) and out-of-range indices (0, −5)
    // all give 0, the main menu.
    QCOMPARE(ui_configurator.pageIndexFor(20), 20);
    QCOMPARE(ui_configurator.pageIndexFor(2), 0);
    QCOMPARE(ui_configurator.pageIndexFor(0), 0);
    QCOMPARE(ui_configurator.pageIndexFor(-5), 0);
}

void TestUIConfigurator::switchSignals()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    QCOMPARE(ui_configurator.getActiveDeviceClass(), EDeviceClasses::DEFAULT);

    // An unknown class while DEFAULT is active: warning, then nothing to do.
    QTest::ignoreMessage(QtWarningMsg,
                         "UIConfigurator >> there's no known UI config preset for this device class, thus the default one'll be used");
    // The regular expression matches this info line whatever class name follows it.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("loading UI config preset for"));
    QTest::ignoreMessage(QtInfoMsg, "UIConfigurator >> target UI preset's been already loaded, no changes needed");
    // With DEFAULT already active, an unknown class resolves to DEFAULT, so only Pre and Post are
    // emitted.
    switchTo(EDeviceClasses(6));
    QCOMPARE(_signals, (QStringList{"Pre", "Post"}));

    const auto default_views = ui_configurator.preset(EDeviceClasses::DEFAULT)->chart_views;
    // A real change emits all four signals in order: Pre, Changing, Changed, Post.
    switchTo(EDeviceClasses::VNA_PR);
    QCOMPARE(_signals, (QStringList{"Pre", "Changing", "Changed", "Post"}));
    QCOMPARE(ui_configurator.getActiveDeviceClass(), EDeviceClasses::VNA_PR);
    QCOMPARE(ui_configurator.activePreset(), ui_configurator.preset(EDeviceClasses::VNA_PR));
    // The old views were unloaded (switched off, hidden); the new ones loaded.
    for (ZChart::Abstract::AChartView* view : default_views)
        QVERIFY(!view->isActive() && !view->isLoaded());
    for (ZChart::Abstract::AChartView* view : ui_configurator.activePreset()->chart_views)
        QVERIFY(view->isLoaded());
    // The window took the new views, not yet laid out, none selected.
    QCOMPARE(_window->chartViews(), ui_configurator.activePreset()->chart_views);
    // The window has the new views but has neither laid them out (the cluster is empty) nor
    // selected one.
    QVERIFY(!_window->selectedChartView());
    QCOMPARE(_window->ui()->chart_cluster->count(), 0);

    // Switching again to the active class emits only Pre and Post.
    switchTo(EDeviceClasses::VNA_PR);
    QCOMPARE(_signals, (QStringList{"Pre", "Post"}));

    // An unknown class while another class is active: a full switch to DEFAULT.
    QTest::ignoreMessage(QtWarningMsg,
                         "UIConfigurator >> there's no known UI config preset for this device class, thus the default one'll be used");
    // While PR is active, an unknown class means a real change to DEFAULT, with all four signals.
    switchTo(EDeviceClasses(6));
    QCOMPARE(_signals, (QStringList{"Pre", "Changing", "Changed", "Post"}));
    QCOMPARE(ui_configurator.getActiveDeviceClass(), EDeviceClasses::DEFAULT);
}

void TestUIConfigurator::pageIndexFollowsTheClass()
{
    auto& ui_configurator = UI::UIConfigurator::instance();
    // Under every class, the shared about page and the main menu keep their indices. Under PR,
    // index 1 gives 0. The slot ends on DEFAULT for the slots after it.
    for (int i = 0; i < ZData::DEVICE_CLASSES_COUNT; ++i) {
        switchTo(EDeviceClasses(i));
        QCOMPARE(ui_configurator.pageIndexFor(20), 20);
        QCOMPARE(ui_configurator.pageIndexFor(0), 0);
    }
    switchTo(EDeviceClasses::VNA_PR);
    QCOMPARE(ui_configurator.pageIndexFor(1), 0);
    switchTo(EDeviceClasses::DEFAULT);
}

void TestUIConfigurator::mainMenuUnderDefault()
{
    QCOMPARE(visibleMenuButtons(),
             (QStringList{QStringLiteral("Device"), QStringLiteral("Settings"), QStringLiteral("About")}));

    // The about controller is the last shared one. Its menu button opens page 20 and its back
    // button returns to page 0.
    Controller::Abstract::APgController* about = UI::UIConfig::PgControllersRepo::instance().sharedControllers().last();
    QTest::mouseClick(about->mainMenuButton(), Qt::LeftButton);
    QCOMPARE(_window->currentMenuPage(), 20);
    QTest::mouseClick(about->backButton(), Qt::LeftButton);
    QCOMPARE(_window->currentMenuPage(), 0);

    // A page of a class that is not active opens the main menu.
    _window->setMenuPage(20);
    _window->setMenuPage(2);
    QCOMPARE(_window->currentMenuPage(), 0);
}

void TestUIConfigurator::aboutPage()
{
    Ui::MainWindow* form = _window->ui();
    // The about page shows the application version.
    QCOMPARE(form->l_sh_about_appver_value->text(), QStringLiteral("2.11.10"));

    // Several class switches come before the click, so one box per click shows the about button
    // was connected once across the switches.
    for (EDeviceClasses device_class : {EDeviceClasses::VNA_PR, EDeviceClasses::SSA, EDeviceClasses::DEFAULT})
        switchTo(device_class);

    QStringList titles;
    int boxes = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            titles << box->windowTitle();
            box->close();
        }
    });
    // The box is modal and the click waits inside its event loop. The timer fires every 20 ms from
    // that loop and closes the active message box, counting it.
    closer.start(20);
    QTest::mouseClick(form->b_sh_about_qt, Qt::LeftButton);
    closer.stop();
    // After the timer stops, one more event turn lets the closed box finish before counting.
    QCoreApplication::processEvents();
    QCOMPARE(boxes, 1);
    QCOMPARE(titles, QStringList{QStringLiteral("About")});
}

TOLVEX_TEST_MAIN(TestUIConfigurator)
#include "tst_uiconfigurator.moc"
