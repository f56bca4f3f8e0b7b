#pragma once

// ZApp::AppInitializer — the start-up object: one per process, built on its first use in main.
//
//   int main(int argc, char* argv[]) {
//       auto& initializer = ZCore::TSingleton<ZApp::AppInitializer>::instance();
//       initializer.setUseSplashScreen(true);
//       return initializer.run(argc, argv);
//   }
//
// run() does the whole start-up in one fixed order on the GUI thread: Qt attributes, the system
// font configuration started loading on a worker thread (prepareStartup), the application object,
// launch options, message-box font, identity, logger, paths, single-instance
// guard (a secondary instance stops here and run() returns 1), style, splash, every manager and
// repository, the main window, the page controllers and the UI configurator, the DEFAULT preset, the
// application updater, the deferred settings restore and the save on quit. It then runs the event
// loop and, when the loop ends, releases what it owns (launch options, splash, lock file, local
// server, main window, in that order); the loop's result is the process exit code.
//
// Other components ask it three things for the rest of the run:
//   getTempDir()        <AppData>/tmp (downloads of the updater, bug-report archives)
//   getLaunchOptions()  the four launch flags, indexed by ZApp::LaunchOptions::ELaunchOption; null
//                       before parsing and after the clean-up
//   getMainWindow()     parent of the updater's dialogs; null before the window exists and after
//                       the clean-up
//
// Every failure but the secondary-instance decision is logged and the start-up goes on.

#include "app/apppaths.h"
#include "app/fontwarmup.h"
#include "app/startupsplash.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QObject>
#include <QString>

#include <memory>

class MainWindow;
class QApplication;
class QTranslator;

namespace ZApp {

class InstanceGuard;

class AppInitializer : public QObject, public ZCore::TSingleton<AppInitializer>, public ZCore::ITaggable
{
    Q_OBJECT
    friend class ZCore::TSingleton<AppInitializer>;

public:
    QString tag() const override;

    // The start-up, the event loop and the clean-up. Called once. argc by reference, as the
    // application object keeps it.
    int run(int& argc, char** argv);

    // Everything run() does once the application object exists (from the launch options on), on the
    // given application object, which stays alive afterwards. run() is initAttributes,
    // prepareStartup, a QApplication, then this; the in-process start-up tests call it on their own
    // application object. Called once per process.
    int runStartup(QApplication& app);

    // What the start-up sets going before the application object exists: the system font
    // configuration loads on a worker thread while the application object is built, and the
    // start-up waits for it before its first font (the message-box font). A caller that builds its
    // own application object for runStartup calls this before building it; without it the first
    // font loads the configuration on the GUI thread. A second call does nothing.
    void prepareStartup();

    void setUseSplashScreen(bool use);
    bool isUsingSplashScreen() const;

    const QString& getTempDir() const { return _paths.getTempDir(); }
    const bool* getLaunchOptions() const { return _launch_options.get(); }
    MainWindow* getMainWindow() const { return _main_window; }
    bool isPrimaryInstance() const { return _is_primary_instance; }

    // The splash while it exists (closed before the event loop, deleted in the clean-up).
    ZSplashScreen* getSplashScreen() const { return _splash.splashScreen(); }
    const QString& getLockFilePath() const { return _paths.lockFilePath(); }
    const QString& getLocalServerName() const { return _paths.localServerName(); }

private:
    AppInitializer();
    ~AppInitializer() override;

    static void initAttributes();
    void initLaunchOptions(QApplication& app);
    void initFallbackTranslator();
    static void initMessageBoxFont();
    static void initAppInfo();
    void initLogger();
    void logLaunchOptions(const QApplication& app);
    void initPaths();
    void initDirs();
    void initLockFile();
    void initLocalServer();
    bool isIgnoringSingleInstance() const;
    static void initStyle();
    void readSplashTheme();
    void initSplashScreen();
    void showSplashMessage(const QString& text, bool with_version);
    void showLoadingMessage(const QString& name, bool with_version);
    void initManagers();
    void initChartsRepos();
    void initDefaultLanguage();
    void initMainWindow();
    void initPgControllers();
    void initDefaultPreset();
    void initUpdater();
    void initDeferredRestore();
    void initSaveOnQuit(QApplication& app);
    int startEventLoop(QApplication& app);
    void cleanup();

    // Splash message, then initManager<T>: the manager is built before its message, initialised
    // after it.
    template <typename T>
    void initManagerWithMessage();

    FontWarmUp _font_warm_up;
    AppPaths _paths;
    InstanceGuard* _guard = nullptr; // owns the lock file and the local server
    bool _is_primary_instance = false;
    StartupSplash _splash;
    MainWindow* _main_window = nullptr;
    std::unique_ptr<bool[]> _launch_options;
    // The English catalogue, installed right after the options so that failures reported before the
    // localisation manager loads its language (logger, managers) read as text, not as ids. It stays
    // below the manager's translator as a fallback until the clean-up.
    std::unique_ptr<QTranslator> _fallback_translator;
    bool _ran = false;
};

} // namespace ZApp
