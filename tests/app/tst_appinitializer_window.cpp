// The whole start-up in process, checked for the main window's own settings: a first start centres
// the window with the menu shown; the menu toggle, the menu page and the geometry are written to
// Window/Main; a new window restoring that profile starts with the menu hidden and the same
// geometry; a geometry off every screen and one that is no hexadecimal text are centred; a menu
// page of another class opens the main menu; closing the window writes the profile once.

#include "app/appinitializer.h"
#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/modules/ui.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>

#include <yaml-cpp/yaml.h>

class TestAppInitializerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowSettingsRoundTrip();
};

namespace {

void setWindowMain(const QString& key, const QString& value)
{
    ZCore::ZSettings* document = ZCore::MSettings::instance().currentSettings();
    document->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Window));
    document->beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Main));
    document->setValue(key, value);
    document->endGroup();
    document->endGroup();
}

bool centred(const QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return window->pos() == Utility::UI::centeredPosition(screen->geometry(), window->size());
}

} // namespace

void TestAppInitializerWindow::windowSettingsRoundTrip()
{
    TolvexTest::RecordingBoxPresenter boxes;
    auto& initializer = ZApp::AppInitializer::instance();
    auto& settings = ZCore::MSettings::instance();
    int restores_in_loop = 0;
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, [&] {
        if (QThread::currentThread()->loopLevel() > 0)
            ++restores_in_loop;
    });

    struct
    {
        bool first_start_centred = false;
        bool first_start_menu_shown = false;
        QString saved_geometry;
        bool saved_menu_visible = true;
        int saved_menu_page = -1;
        bool second_menu_hidden = false;
        bool second_same_geometry = false;
        bool off_screen_fixed = false;
        bool garbage_centred = false;
        int foreign_page = -1;
    } seen;

    TolvexTest::InProcessStartup startup;
    startup.setInLoop([&]() -> bool {
        MainWindow* window = initializer.getMainWindow();
        if (!window || restores_in_loop == 0)
            return !window;
        Ui::MainWindow* form = window->ui();
        seen.first_start_centred = centred(window);
        seen.first_start_menu_shown = !form->nav_bar_menu->isHidden() && window->isNavBarVisible();

        // The user hides the menu, opens the about page and moves the window.
        QTest::mouseClick(form->b_toggle_menu, Qt::LeftButton);
        window->setMenuPage(20);
        window->move(-50, 40);
        settings.requestImmediateSave();
        const YAML::Node saved = YAML::LoadFile(settings.getCurrentProfilePath().toStdString());
        seen.saved_geometry = QString::fromStdString(saved["Window"]["Main"]["geometry"].as<std::string>());
        seen.saved_menu_visible = saved["Window"]["Main"]["menu_visible"].as<bool>();
        seen.saved_menu_page = saved["Window"]["Main"]["menu_page"].as<int>();

        // A new window restoring that profile.
        auto* second = new MainWindow();
        second->restoreSettings();
        seen.second_menu_hidden = second->ui()->nav_bar_menu->isHidden() && !second->isNavBarVisible();
        // The test screen (800 x 600) is narrower than the window, so Qt may nudge the restored
        // position by a frame's width; the size and the place are the saved ones.
        const QPoint shift = second->geometry().topLeft() - window->geometry().topLeft();
        seen.second_same_geometry = second->size() == window->size() && shift.manhattanLength() <= 4;

        // A geometry off every screen comes back onto one.
        auto* far_away = new MainWindow();
        far_away->move(-30000, -30000);
        setWindowMain(QStringLiteral("geometry"), QString::fromLatin1(far_away->saveGeometry().toHex()));
        delete far_away;
        second->restoreSettings();
        seen.off_screen_fixed = Utility::UI::screenIndexOf(second) >= 0;

        // Not hexadecimal text: centred. A page of a class that is not active: the main menu.
        second->move(5, 5);
        setWindowMain(QStringLiteral("geometry"), QStringLiteral("not a geometry"));
        setWindowMain(QStringLiteral("menu_page"), QStringLiteral("2"));
        second->restoreSettings();
        seen.garbage_centred = centred(second);
        seen.foreign_page = second->currentMenuPage();
        delete second;

        // The profile as the user left it, before the window closes.
        setWindowMain(QStringLiteral("menu_page"), QStringLiteral("20"));
        return true;
    });

    const int result = startup.run();
    QCOMPARE(result, 0);
    // The window's close unloaded the settings; any later request is skipped.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("MSettings >> unloadSettings skipped"));
    settings.unloadSettings();
    QVERIFY(seen.first_start_centred);
    QVERIFY(seen.first_start_menu_shown);
    QVERIFY(!seen.saved_geometry.isEmpty());
    QVERIFY(QRegularExpression("^([0-9a-f]{2})+$").match(seen.saved_geometry).hasMatch());
    QVERIFY(!seen.saved_menu_visible);
    QCOMPARE(seen.saved_menu_page, 20);
    QVERIFY(seen.second_menu_hidden);
    QVERIFY(seen.second_same_geometry);
    QVERIFY(seen.off_screen_fixed);
    QVERIFY(seen.garbage_centred);
    QCOMPARE(seen.foreign_page, 0);

    // Closing wrote the profile: the menu still hidden, the page, the window's geometry.
    const YAML::Node closed = YAML::LoadFile((TolvexTest::appDataDir() + "/profiles/DEFAULT/current.yaml").toStdString());
    QCOMPARE(closed["Window"]["Main"]["menu_visible"].as<bool>(), false);
    QCOMPARE(closed["Window"]["Main"]["menu_page"].as<int>(), 20);
    const QString closed_geometry = QString::fromStdString(closed["Window"]["Main"]["geometry"].as<std::string>());
    QVERIFY(QRegularExpression("^([0-9a-f]{2})+$").match(closed_geometry).hasMatch());
    QCOMPARE(boxes.count(), 0);
}

TOLVEX_TEST_MAIN(TestAppInitializerWindow)
#include "tst_appinitializer_window.moc"
