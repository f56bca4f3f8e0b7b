// The main window around its form: shown on the menu page, menu pages only for their owners, the
// language load that keeps user state and sets the versioned title, and the activation a second
// instance asks for.

#include "core/configurator/appconfigurator.h"
#include "core/managers/mlocalization.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QSignalSpy>

#include <memory>

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> _window;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ZCore::MLocalization::instance().init());
        ZCore::MLocalization::instance().loadDefaultLanguage();
        _window = std::make_unique<MainWindow>();
    }
    void cleanupTestCase()
    {
        UI::UIConfigurator::instance().releaseControllers();
        _window.reset();
    }

    void constructionShowsTheMenuPage()
    {
        QVERIFY(_window->isVisible());
        QCOMPARE(_window->currentMenuPage(), 0);
        QCOMPARE(_window->ui()->nav_bar_menu->currentWidget(), _window->ui()->p_menu_main);
        QCOMPARE(_window->minimumSize(), QSize(1000, 550));
        QVERIFY(!_window->windowIcon().isNull());
        QVERIFY(!_window->ui()->b_do_screenshot->icon().pixmap(32, 32).isNull());
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tolvex VL"));
    }

    // While no controller owns a page, every request shows the main menu.
    void menuPageWithoutOwners_data()
    {
        QTest::addColumn<int>("page");
        for (int page : {19, 13, 1, -1, 21, 99, 0})
            QTest::addRow("%d", page) << page;
    }
    void menuPageWithoutOwners()
    {
        QFETCH(int, page);
        _window->ui()->nav_bar_menu->setCurrentIndex(5);
        _window->setMenuPage(page);
        QCOMPARE(_window->currentMenuPage(), 0);
    }

    // With owners: a page shows only while a controller of the active class (or a shared one) owns
    // it. The shared about page (20) belongs to every class; no class owns the PR scan page (2) until
    // its controller exists, and the PR calibration page (16) is never DEFAULT's.
    void menuPageFollowsItsOwners()
    {
        UI::UIConfig::PgControllersRepo::instance().populateLists(_window.get());
        auto& configurator = UI::UIConfigurator::instance();
        QVERIFY(configurator.init());
        QCOMPARE(configurator.pageIndexFor(20), 20); // before any class: the shared pages only
        QCOMPARE(configurator.pageIndexFor(2), 0);

        Q_EMIT ZCore::AppConfigurator::instance().signalChangedPreset(ZData::EDeviceClasses::DEFAULT);
        _window->setMenuPage(20);
        QCOMPARE(_window->currentMenuPage(), 20);
        _window->setMenuPage(16);
        QCOMPARE(_window->currentMenuPage(), 0);

        Q_EMIT ZCore::AppConfigurator::instance().signalChangedPreset(ZData::EDeviceClasses::VNA_PR);
        _window->setMenuPage(20);
        QCOMPARE(_window->currentMenuPage(), 20);
        _window->setMenuPage(1);
        QCOMPARE(_window->currentMenuPage(), 0);
        _window->setMenuPage(20);
        _window->setMenuPage(0);
        QCOMPARE(_window->currentMenuPage(), 0);
    }

    void languageLoadKeepsUserState()
    {
        Ui::MainWindow* const ui = _window->ui();
        ui->comb_ssa_wfall->setCurrentIndex(1);
        ui->l_device_name->setText(QStringLiteral("X"));
        ui->comb_sh_settings_theme->setCurrentIndex(1);
        QCOMPARE(ui->comb_sh_settings_theme->currentText(), QStringLiteral("Dark"));
        QSignalSpy theme_changed(ui->comb_sh_settings_theme, qOverload<int>(&QComboBox::currentIndexChanged));

        auto& localization = ZCore::MLocalization::instance();
        localization.loadLanguage(localization.translationFilePath(QStringLiteral("ru")));
        QCOMPARE(ui->comb_ssa_wfall->currentIndex(), 1);
        QCOMPARE(ui->comb_ssa_wfall->currentText(), qtTrId("nb_pplot_wfall_enabled"));
        QCOMPARE(ui->l_device_name->text(), QStringLiteral("X"));
        QCOMPARE(ui->comb_sh_settings_theme->currentIndex(), 1);
        QCOMPARE(theme_changed.count(), 1);
        QCOMPARE(theme_changed.takeFirst().at(0).toInt(), 1);
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tolvex VL вер. 2.11.10"));

        localization.loadDefaultLanguage();
        QCOMPARE(ui->comb_ssa_wfall->currentText(), QStringLiteral("Enabled"));
        QCOMPARE(ui->comb_sh_settings_theme->currentIndex(), 1);
        QCOMPARE(theme_changed.count(), 1);
        QCOMPARE(theme_changed.takeFirst().at(0).toInt(), 1);
        QCOMPARE(_window->windowTitle(), QStringLiteral("Tolvex VL ver. 2.11.10"));
    }

    void activationUnminimises()
    {
        _window->showMinimized();
        QVERIFY(_window->windowState() & Qt::WindowMinimized);
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        _window->slotActivateWindow();
        QVERIFY(!(_window->windowState() & Qt::WindowMinimized));
        QVERIFY(_window->isVisible());
    }
};

TOLVEX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
