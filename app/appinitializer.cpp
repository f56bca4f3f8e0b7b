#include "app/appinitializer.h"

#include "app/instanceguard.h"
#include "app/launchoptions.h"
#include "app/updater/appupdater.h"
#include "app/zsplashscreen.h"
#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/generics.h"
#include "core/common/modules/ui.h"
#include "core/common/tdevicereply.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"
#include "core/managers/mlocalization.h"
#include "core/managers/mnotify.h"
#include "core/managers/mserver.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/managers/translateregistry.h"
#include "ui/components/appstyle.h"
#include "ui/configurator/chartsrepo.h"
#include "ui/configurator/pfcharts.h"
#include "ui/configurator/pgcontrollersrepo.h"
#include "ui/controllers/shared/pcshdevice.h"
#include "ui/configurator/uiconfigurator.h"
#include "ui/forms/mainwindow.h"

#include <QApplication>
#include <QDebug>
#include <QFont>
#include <QLocalServer>
#include <QTimer>
#include <QTranslator>

namespace ZApp {

AppInitializer::AppInitializer()
    : QObject(nullptr)
{
}

// The owned objects went in the clean-up step; only values are left.
AppInitializer::~AppInitializer() = default;

QString AppInitializer::tag() const
{
    static const QString text = QStringLiteral("AppInitializer");
    return text;
}

void AppInitializer::setUseSplashScreen(bool use)
{
    _splash.setUseSplashScreen(use);
}

bool AppInitializer::isUsingSplashScreen() const
{
    return _splash.isUsingSplashScreen();
}

int AppInitializer::run(int& argc, char** argv)
{
    initAttributes();
    prepareStartup();
    QApplication app(argc, argv);
    return runStartup(app);
}

void AppInitializer::prepareStartup()
{
    _font_warm_up.start();
}

int AppInitializer::runStartup(QApplication& app)
{
    if (_ran) {
        qWarning().noquote() << tag() << ">> the start-up runs once per process";
        return 1;
    }
    _ran = true;

    initLaunchOptions(app);
    initFallbackTranslator();
    // The first font of the process: the configuration the worker loads has to be in place. Until
    // the worker is done, the GUI thread decodes the splash picture rather than wait idle.
    if (_font_warm_up.wasStarted())
        _splash.preloadPicture();
    _font_warm_up.wait();
    initMessageBoxFont();
    initAppInfo();
    initLogger();
    logLaunchOptions(app);
    initPaths();
    initDirs();
    initLockFile();
    initLocalServer();

    if (!isIgnoringSingleInstance() && !_is_primary_instance) {
        qWarning().noquote() << tag() << ">> closing this secondary instance..";
        cleanup();
        return 1;
    }

    initStyle();
    initSplashScreen();
    initManagers();
    initChartsRepos();
    initDefaultLanguage();
    initMainWindow();
    initPgControllers();
    initDefaultPreset();
    initUpdater();
    initDeferredRestore();
    initSaveOnQuit(app);
    const int result = startEventLoop(app);
    cleanup();
    return result;
}

// ---- before the application object ----

void AppInitializer::initAttributes()
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QCoreApplication::setAttribute(Qt::AA_DisableWindowContextHelpButton, true);
}

// ---- options, identity, logger ----

void AppInitializer::initLaunchOptions(QApplication& app)
{
    // --help and unknown options end the process here, before any file or window exists.
    _launch_options = LaunchOptions::initLaunchOptions(app);
}

void AppInitializer::initFallbackTranslator()
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/translation/nimbrel_en.qm")))
        return; // reported by the localisation manager when it finds no catalogue
    QCoreApplication::installTranslator(translator.get());
    _fallback_translator = std::move(translator);
}

void AppInitializer::initMessageBoxFont()
{
    QFont font = QApplication::font();
    font.setPointSize(10);
    QApplication::setFont(font, "QMessageBox");
}

void AppInitializer::initAppInfo()
{
    // The settings manager is built here, before the logger, so it outlives the logger at exit.
    ZCore::MSettings::instance();
    QCoreApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QCoreApplication::setApplicationVersion(ZCore::MSettings::getAppVersion().toString());
    QCoreApplication::setOrganizationName(QStringLiteral("Peldar"));
}

void AppInitializer::initLogger()
{
    Utility::Generics::initManager<ZCore::Logger>();
    ZData::TDeviceReply::registerMetaType();
    qInfo().noquote() << tag() << ">> Qt build: " + ZCore::MSettings::getQtVersionText();
    qInfo().noquote() << tag()
                      << QStringLiteral(">> initializing application ver. %1..")
                             .arg(QCoreApplication::applicationVersion());
}

void AppInitializer::logLaunchOptions(const QApplication& app)
{
    LaunchOptions::logLaunchOptions(tag(), app.arguments(), _launch_options.get());
}

// ---- paths and the single-instance guard ----

void AppInitializer::initPaths()
{
    _paths.initPaths();
}

void AppInitializer::initDirs()
{
    _paths.initDirs();
}

bool AppInitializer::isIgnoringSingleInstance() const
{
    return _launch_options && _launch_options[LaunchOptions::IGNORE_SINGLE_INSTANCE];
}

void AppInitializer::initLockFile()
{
    if (!_guard)
        _guard = new InstanceGuard();
    _guard->configure(_paths.lockFilePath(), _paths.localServerName(), isIgnoringSingleInstance());
    _guard->initLockFile();
    _is_primary_instance = _guard->isPrimaryInstance();
}

void AppInitializer::initLocalServer()
{
    // Unguarded, the logger keeps its default (not primary) and the guard only logs.
    if (!isIgnoringSingleInstance())
        ZCore::Logger::instance().setPrimaryInstance(_is_primary_instance);
    _guard->initLocalServer();
}

// ---- style and splash ----

void AppInitializer::initStyle()
{
    Ui::Components::useAppStyle();
    // The start-up sheet holds no rules (see resources.qrc): the window's first frame already looks
    // the way the light theme of the first restore leaves it.
    Utility::UI::loadStyleSheet(QStringLiteral(":/styles/default.qss"));
    // Setting a style or a style sheet drops the per-class fonts: the message-box font again.
    initMessageBoxFont();
}

void AppInitializer::readSplashTheme()
{
    // A private copy, never written back. At an ordinary start no profile is open yet and the
    // theme stays light.
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings))
        return;
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::General));
    const YAML::Node node = settings.value(QStringLiteral("use_splash_screen_dark"));
    int theme = 0;
    if (node.IsScalar()) {
        try {
            theme = node.as<int>();
        } catch (const YAML::Exception&) {
            theme = 0;
        }
    }
    _splash.setSplashScreenDark(theme);
    settings.endGroup();
}

void AppInitializer::initSplashScreen()
{
    if (!_splash.isUsingSplashScreen())
        return;
    readSplashTheme();
    _splash.initSplashScreen();
}

void AppInitializer::showSplashMessage(const QString& text, bool with_version)
{
    _splash.showSplashMessage(text, with_version);
}

void AppInitializer::showLoadingMessage(const QString& name, bool with_version)
{
    _splash.showLoadingMessage(name, with_version);
}

// ---- managers and repositories ----

template <typename T>
void AppInitializer::initManagerWithMessage()
{
    T& manager = ZCore::TSingleton<T>::instance();
    showLoadingMessage(manager.tag(), true);
    Utility::Generics::initManager<T>();
}

void AppInitializer::initManagers()
{
    initManagerWithMessage<ZCore::LM::TranslateRegistry>();
    initManagerWithMessage<ZCore::MLocalization>();
    initManagerWithMessage<ZCore::MNotify>();
    initManagerWithMessage<ZData::DM::CommandQueue>();

    // The repository is no singleton and gives no result.
    showLoadingMessage(QStringLiteral("ServicesRepo"), true);
    ServicesRepo::init();

    initManagerWithMessage<ZCore::AppConfigurator>();
    initManagerWithMessage<ZCore::MSettings>();
    initManagerWithMessage<ZData::MDeviceMessage>();
    initManagerWithMessage<ZData::DM::SerialPort>();
    initManagerWithMessage<ZData::MConnection>();
    initManagerWithMessage<ZData::MDevice>();
    initManagerWithMessage<ZData::MDeviceID>();

    // The server client reads the force_http option when it builds its endpoints.
    ZData::MServer::setForceHttp(_launch_options && _launch_options[LaunchOptions::FORCE_HTTP]);
    initManagerWithMessage<ZData::MServer>();
}

void AppInitializer::initChartsRepos()
{
    initManagerWithMessage<UI::UIConfig::PFCharts>();
    initManagerWithMessage<UI::UIConfig::ChartsRepo>();
}

void AppInitializer::initDefaultLanguage()
{
    showLoadingMessage(QStringLiteral("application's default language"), true);
    ZCore::MLocalization::instance().loadDefaultLanguage();
}

// ---- main window and UI ----

void AppInitializer::initMainWindow()
{
    showLoadingMessage(QStringLiteral("MainWindow"), true);
    qInfo().noquote() << tag() << ">> loading Main Window..";
    _main_window = new MainWindow(nullptr);

    if (isIgnoringSingleInstance())
        return;
    QLocalServer* const _local_server = _guard->localServer();
    Z_ASSERT((_local_server) != nullptr);
    // The guard takes and closes each pending connection, then asks for the window.
    connect(_guard, &InstanceGuard::signalActivationRequested, _main_window, &MainWindow::slotActivateWindow);
}

void AppInitializer::initPgControllers()
{
    Z_ASSERT((_main_window) != nullptr);
    auto& controllers = UI::UIConfig::PgControllersRepo::instance();
    showLoadingMessage(controllers.tag(), true);
    controllers.populateLists(_main_window);
    // The device page reads the launch flag through this setter, never the application layer.
    Controller::Shared::PCShDevice::setForceFirmwareUpdate(_launch_options
                                                           && _launch_options[LaunchOptions::FORCE_FIRMWARE_UPDATE]);

    initManagerWithMessage<UI::UIConfigurator>();
}

void AppInitializer::initDefaultPreset()
{
    showSplashMessage(QStringLiteral("Setting default application preset..."), true);
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
}

void AppInitializer::initUpdater()
{
    // Starts fetching the update manifest.
    auto& updater = Updater::AppUpdater::instance();
    updater.setForceHttp(_launch_options && _launch_options[LaunchOptions::FORCE_HTTP]);
    updater.setUseDevUpdates(_launch_options && _launch_options[LaunchOptions::USE_DEV_UPDATES]);
    updater.setTempDir(getTempDir());
    updater.setDialogParent(_main_window);
    Utility::Generics::initManager<Updater::AppUpdater>();
}

// ---- event loop and shutdown ----

void AppInitializer::initDeferredRestore()
{
    // Runs on the first turn of the event loop, after the whole start-up.
    QTimer::singleShot(0, [] { ZCore::MSettings::instance().requestImmediateRestore(); });
}

void AppInitializer::initSaveOnQuit(QApplication& app)
{
    connect(
        &app, &QCoreApplication::aboutToQuit, &app, [] { ZCore::MSettings::instance().requestImmediateSave(); },
        Qt::DirectConnection);

    // After the save: network objects and running timers of the managers go while the application
    // object still exists.
    connect(
        &app, &QCoreApplication::aboutToQuit, &app,
        [] {
            ZData::MDeviceID::instance().stopScanning();
            ZData::MConnection::instance().releaseTimers();
            ZData::DM::SerialPort::instance().close();
            ZData::MDeviceMessage::instance().reset();
            ZData::MServer::instance().releaseNetwork();
            Updater::AppUpdater::instance().releaseNetwork();
        },
        Qt::DirectConnection);
}

int AppInitializer::startEventLoop(QApplication& app)
{
    _splash.closeSplashScreen();
    return app.exec();
}

void AppInitializer::cleanup()
{
    _launch_options.reset();
    _splash.deleteSplashScreen();
    if (_guard) {
        // The lock first (unlocks and removes the file), then the server (frees its name).
        _guard->release();
        delete _guard;
        _guard = nullptr;
    }
    if (_main_window) {
        // No page may react to a late manager signal with the window's widgets gone.
        UI::UIConfigurator::instance().releaseControllers();
    }
    delete _main_window;
    _main_window = nullptr;
    if (_fallback_translator) {
        QCoreApplication::removeTranslator(_fallback_translator.get());
        _fallback_translator.reset();
    }
}

} // namespace ZApp
