// The whole start-up in process, as a first launch: splash messages in order, the main window, the
// DEFAULT preset, the deferred restore, the local server raising the window, and the shutdown by
// closing the window (exit code 0, lock released, current settings saved).

#include "app/appinitializer.h"
#include "app/launchoptions.h"
#include "app/zsplashscreen.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "tests/app/inprocessstartup.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTimer>

namespace {

// The main window as first drawn: grabbed on the turn of the event queue after its first paint,
// which comes before the deferred restore (queued later in the start-up).
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(const int& restores_in_loop) : _restores_in_loop(restores_in_loop) {}

    QImage image;
    QRect screenshot_button;
    int restores_before = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (_queued || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QPointer<MainWindow> window = qobject_cast<MainWindow*>(static_cast<QWidget*>(watched)->window());
        if (!window)
            return false;
        _queued = true;
        QTimer::singleShot(0, this, [this, window] {
            if (!window)
                return;
            restores_before = _restores_in_loop;
            image = window->grab().toImage();
            screenshot_button = window->ui()->b_do_screenshot->geometry();
        });
        return false;
    }

private:
    const int& _restores_in_loop;
    bool _queued = false;
};

// Colours of the parts of the window that the theme decides and nothing else changes at start-up.
QList<QColor> themedColours(const QImage& frame, MainWindow* window)
{
    const QRect bar = window->ui()->sb_main->geometry();
    const QRect title = window->ui()->title_bar->geometry();
    return {frame.pixelColor(bar.right() - 20, bar.center().y()),
            frame.pixelColor(title.center().x(), title.top() + 3)};
}

} // namespace

class TestAppInitializer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstLaunchRunsEveryStepAndQuitsCleanly();
};

void TestAppInitializer::firstLaunchRunsEveryStepAndQuitsCleanly()
{
    TolvexTest::RecordingBoxPresenter boxes;
    auto& initializer = ZApp::AppInitializer::instance();
    auto& settings = ZCore::MSettings::instance();

    int restores_in_loop = 0;
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, [&] {
        if (QThread::currentThread()->loopLevel() > 0)
            ++restores_in_loop;
    });

    // What the running application looks like, checked once from inside the event loop.
    struct
    {
        bool checked = false;
        QString title;
        bool window_visible = false;
        QSize window_minimum;
        int menu_page = -1;
        bool splash_hidden = false;
        bool lock_held = false;
        bool socket_present = false;
        bool temp_dir = false;
        ZData::EDeviceClasses active_class = ZData::NO_DEVICE_CLASS;
        ZData::EDeviceClasses ui_class = ZData::NO_DEVICE_CLASS;
        bool controllers_for_window = false;
        QVector<bool> options;
        bool restored_from_window = false;
        bool current_removed = false;
    } seen;
    QLocalSocket* secondary = nullptr;
    int step = 0;

    FirstFrame first_frame(restores_in_loop);
    qApp->installEventFilter(&first_frame);
    QList<QColor> first_colours, restored_colours;
    QRect restored_screenshot_button;

    TolvexTest::InProcessStartup startup;
    startup.setInLoop([&]() -> bool {
        MainWindow* window = initializer.getMainWindow();
        if (!window)
            return true;
        switch (step) {
        case 0: // the deferred restore has run once the loop turns
            if (restores_in_loop == 0)
                return false;
            seen.checked = true;
            if (!first_frame.image.isNull()) {
                first_colours = themedColours(first_frame.image, window);
                restored_colours = themedColours(window->grab().toImage(), window);
                restored_screenshot_button = window->ui()->b_do_screenshot->geometry();
            }
            seen.title = window->windowTitle();
            seen.window_visible = window->isVisible();
            seen.window_minimum = window->minimumSize();
            seen.menu_page = window->currentMenuPage();
            seen.splash_hidden = initializer.getSplashScreen() && !initializer.getSplashScreen()->isVisible();
            seen.lock_held = QFileInfo::exists(initializer.getLockFilePath());
            seen.socket_present = QFileInfo::exists(QDir::tempPath() + "/" + initializer.getLocalServerName());
            seen.temp_dir = QFileInfo(initializer.getTempDir()).isDir();
            seen.active_class = ZCore::AppConfigurator::instance().getActiveDeviceClass();
            seen.ui_class = UI::UIConfigurator::instance().getActiveDeviceClass();
            seen.controllers_for_window = UI::UIConfig::PgControllersRepo::instance().getMainWindow() == window;
            // The profile was written when DEFAULT loaded; gone now, only the save on quit brings
            // it back.
            seen.current_removed = QFile::remove(settings.getCurrentProfilePath());
            for (int i = 0; i < ZApp::LaunchOptions::LAUNCH_OPTIONS_COUNT; ++i)
                seen.options << initializer.getLaunchOptions()[i];
            // A second launch connects to the local server: the minimised window comes back.
            window->showMinimized();
            secondary = new QLocalSocket(this);
            secondary->connectToServer(initializer.getLocalServerName());
            step = 1;
            return false;
        case 1:
            if (window->windowState() & Qt::WindowMinimized)
                return false;
            seen.restored_from_window = true;
            return true;
        }
        return true;
    });

    QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
    const int result = startup.run();

    QCOMPARE(result, 0);
    QVERIFY(startup.reachedEventLoop());

    const QString suffix = QStringLiteral("\n\nTolvexVL ver. 2.11.10");
    const QStringList expected = {
        "Loading TranslateRegistry...",
        "Loading MLocalization...",
        "Loading MNotify...",
        "Loading CommandQueue...",
        "Loading ServicesRepo...",
        "Loading AppConfigurator...",
        "Loading MSettings...",
        "Loading MDeviceMessage...",
        "Loading SerialPort...",
        "Loading MConnection...",
        "Loading MDevice...",
        "Loading MDeviceID...",
        "Loading MServer...",
        "Loading PFCharts...",
        "Loading ChartsRepo...",
        "Loading application's default language...",
        "Loading MainWindow...",
        "Loading PgControllersRepo...",
        "Loading UIConfigurator...",
        "Setting default application preset...",
    };
    QStringList expected_messages;
    for (const QString& text : expected)
        expected_messages << text + suffix;
    QCOMPARE(startup.splashMessages(), expected_messages);

    QVERIFY(seen.checked);
    // The first frame already shows the light theme the restore applies: nothing is restyled.
    qApp->removeEventFilter(&first_frame);
    QCOMPARE(first_frame.restores_before, 0);
    QVERIFY(!first_frame.image.isNull());
    QCOMPARE(first_colours, restored_colours);
    QCOMPARE(first_frame.screenshot_button, restored_screenshot_button);
    QCOMPARE(seen.title, QStringLiteral("Tolvex VL ver. 2.11.10"));
    QVERIFY(seen.window_visible);
    QCOMPARE(seen.window_minimum, QSize(1000, 550));
    QCOMPARE(seen.menu_page, 0);
    QVERIFY(seen.splash_hidden);
    QVERIFY(seen.lock_held);
    QVERIFY(seen.socket_present);
    QVERIFY(seen.temp_dir);
    QCOMPARE(QDir::cleanPath(initializer.getTempDir()), QDir::cleanPath(TolvexTest::appDataDir() + "/tmp"));
    QCOMPARE(initializer.getLockFilePath(), TolvexTest::appDataDir() + "/TolvexVL_instance.lock");
    QCOMPARE(seen.active_class, ZData::EDeviceClasses::DEFAULT);
    QCOMPARE(seen.ui_class, ZData::EDeviceClasses::DEFAULT);
    QVERIFY(seen.controllers_for_window);
    QCOMPARE(seen.options, QVector<bool>({false, false, false, false}));
    QVERIFY(seen.restored_from_window);
    QCOMPARE(restores_in_loop, 1);
    QVERIFY(initializer.isPrimaryInstance());
    // Message boxes get 10 points, other widgets keep the application font.
    QMessageBox box;
    box.ensurePolished();
    QCOMPARE(box.font().pointSize(), 10);
    QWidget plain;
    plain.ensurePolished();
    QCOMPARE(plain.font(), QApplication::font());
    // The first settings restore replaced the start-up style sheet with the theme's (light: none).
    QCOMPARE(qApp->styleSheet(), QString());
    QCOMPARE(boxes.count(), 0);

    // The clean-up: everything owned is gone, the lock and the server name are released and the
    // settings were saved when the application quit.
    QVERIFY(!initializer.getLaunchOptions());
    QVERIFY(!initializer.getMainWindow());
    QVERIFY(!initializer.getSplashScreen());
    QVERIFY(!QFileInfo::exists(initializer.getLockFilePath()));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/TolvexVL_local_server"));
    const QString current = TolvexTest::appDataDir() + "/profiles/DEFAULT/current.yaml";
    QVERIFY(seen.current_removed);
    QVERIFY(QFileInfo::exists(current));
    QCOMPARE(settings.getCurrentProfilePath(), current);
    delete secondary;

    // The open profile would otherwise be written (and logged) at process exit, after the test log
    // has closed.
    settings.unloadSettings();
}

TOLVEX_TEST_MAIN(TestAppInitializer)
#include "tst_appinitializer.moc"
