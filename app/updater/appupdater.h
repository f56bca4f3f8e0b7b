#pragma once

// The application's self-updater.
//
// At start it downloads the update manifest <scheme>://<host>/tolvex_vl/manifest_v1.yaml from the
// maker's server (host and scheme as for the server client, see ZData::TServerEndpoints: https
// unless force_http), takes the entry of its update channel ("release", or "dev" with
// use_dev_updates) and compares the version there with the running version
// (QCoreApplication::applicationVersion()). A newer version is offered in a question box; on Yes
// the installer is downloaded into <temp dir>/TolvexVL.AppImage with its SHA-256 digest checked (a
// file already there whose digest matches is reused), made executable, started detached and the
// application is closed. An older or equal version removes a leftover installer.
//
// Downloaded code is never run unchecked:
//   - nothing is offered unless the channel's entry has a valid version, an http(s) installer URL
//     (https unless force_http) and a 64-hex-digit hash (lower-cased before the comparison);
//   - the installer is started only right after its digest was found to match, by its absolute
//     path, without arguments and without a shell, in the temporary directory.
// A manifest body above 64 KiB ends its download as failed and is never parsed. Every failure ends the attempt for this run: it is
// logged (a failed installer download also shows a warning box) and the application runs on.
//
// Start-up (the start-up object, once the main window and the DEFAULT preset exist):
//   auto& updater = ZApp::Updater::AppUpdater::instance();
//   updater.setForceHttp(flags[ZApp::LaunchOptions::FORCE_HTTP]);
//   updater.setUseDevUpdates(flags[ZApp::LaunchOptions::USE_DEV_UPDATES]);
//   updater.setTempDir(getTempDir());          // <AppData>/tmp; empty: the updater stays idle
//   updater.setDialogParent(getMainWindow());  // parent of the progress dialog and the boxes
//   Utility::Generics::initManager<ZApp::Updater::AppUpdater>();   // init(): starts the manifest fetch
// The application identity (applicationVersion) must be set before init(). The dialogs become
// children of the dialog parent; with no parent the updater owns them.
//
// Seams (tests): setInstallerStarter replaces QProcess::startDetached(program, args, workingDir),
// setQuitHandler replaces the close of the application (all top-level windows closed, then
// QCoreApplication::quit()), setReplyTimeoutInterval shortens the downloads' inactivity watchdog.
// GUI thread only.

#include "app/updater/tupdateinfo.h"
#include "app/updater/updatemanifest.h"
#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

class QBuffer;
class QMessageBox;
class QProgressDialog;
class QWidget;

namespace ZData {
namespace SM {
class NetworkFileFetcher;
}
} // namespace ZData

namespace ZApp {
namespace Updater {

class AppUpdater : public QObject,
                   public ZCore::TSingleton<AppUpdater>,
                   public ZCore::ITaggable,
                   public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<AppUpdater>;

public:
    using InstallerStarter =
        std::function<bool(const QString& program, const QStringList& arguments, const QString& working_dir)>;
    using QuitHandler = std::function<void()>;

    static const QString& manifestPath();       // "/tolvex_vl/manifest_v1.yaml"
    static const QString& installerFileName();  // "TolvexVL.AppImage"

    QString tag() const override;

    // ---- start-up configuration, set before init() ----
    void setForceHttp(bool force_http);
    void setUseDevUpdates(bool use_dev_updates);
    void setTempDir(const QString& temp_dir);
    void setDialogParent(QWidget* parent);

    // Channel from the flags, installer path, dialogs, texts, then the manifest fetch. Always true.
    // A later call drops whatever the previous one started and begins again.
    bool init() override;
    // Ends any download and deletes the network objects (the application is quitting).
    void releaseNetwork();

    // ---- steps, in the order they run ----
    void initPaths();
    void initResources();
    // Starts the manifest download; false when no server is configured or it cannot start.
    bool fetchManifest();
    void updateManifestData();
    // Reads the channel's entry; an entry that may not be offered leaves no update info.
    void selectUpdateChannel(EUpdateChannel channel);
    void checkUpdate();
    void removeOldAppInstaller();
    void fetchAppInstaller();
    // A file at the installer path that can be read and whose digest matches the offered hash.
    bool checkExistingAppInstaller();
    // Checks the installer's digest, makes it executable, starts it and closes the application.
    void executeAppInstaller();

    const TUpdateInfo* getUpdateInfo() const { return _update_info.get(); }
    EUpdateChannel getUpdateChannel() const { return _update_channel; }
    const QString& getAppInstallerPath() const { return _app_installer_path; }
    // The manifest's URL as it stands now (empty without a configured server).
    QUrl manifestUrl() const;
    QProgressDialog* progressDialog() const;
    QMessageBox* executingAppInstallerMessage() const;

    // ---- seams ----
    // Null restores the default.
    void setInstallerStarter(InstallerStarter starter);
    void setQuitHandler(QuitHandler handler);
    void setReplyTimeoutInterval(int interval_ms);

public Q_SLOTS:
    void slotRetranslate();
    void slotFailedToDownloadManifest();
    void slotFinishedDownloadingManifest();
    void slotDownloadingAppInstallerProgress(double progress);
    void slotFailedToDownloadAppInstaller();
    void slotFinishedDownloadingAppInstaller();

private:
    AppUpdater();
    ~AppUpdater() override;

    ZData::SM::NetworkFileFetcher* newFetcher();
    void dropFetchers();
    void deleteOwnedDialogs();
    void releaseSender();
    // The installer at the path has just been verified: permissions, start, close.
    void startVerifiedAppInstaller();
    void failAppInstallerDownload();

    EUpdateChannel _update_channel = EUpdateChannel::RELEASE;
    std::unique_ptr<QBuffer> _manifest_raw_data;
    std::unique_ptr<UpdateManifest> _manifest_data;
    std::unique_ptr<TUpdateInfo> _update_info;
    QString _app_installer_path;
    QPointer<QProgressDialog> _progress_dialog;
    QPointer<QMessageBox> _executing_app_installer_msg;

    bool _force_http = false;
    bool _use_dev_updates = false;
    QString _temp_dir;
    QPointer<QWidget> _dialog_parent;
    bool _owns_dialogs = false;
    QPointer<ZData::SM::NetworkFileFetcher> _manifest_fetcher;
    QPointer<ZData::SM::NetworkFileFetcher> _installer_fetcher;
    InstallerStarter _installer_starter;
    QuitHandler _quit_handler;
    int _reply_timeout_ms;
};

} // namespace Updater
} // namespace ZApp
