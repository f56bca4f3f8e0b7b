/*
 * Checks for a newer application version and installs it. init resets state, picks the channel,
 * derives the installer path, builds the dialogs and starts the manifest download. The manifest
 * fetcher's finished signal drives parsing, channel selection and the version comparison, which
 * leads to a question box. On Yes the installer is downloaded against the offered hash, or a
 * matching file already on disk is reused. Its digest is checked again right before it is made
 * executable and started, and then the application closes. Fetchers and dialogs are held in
 * QPointers, so when they are deleted, whether here, by deleteLater or by a parent, the fields
 * read as null. Every failure logs and ends the attempt.
 */
#include "app/updater/appupdater.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/modules/utility.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/sm/networkfilefetcher.h"
#include "core/managers/tserverendpoints.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>

#include <cmath>

namespace ZApp {
namespace Updater {

namespace {

// CustomizeWindowHint turns off the default title-bar hints, so Qt honours the remaining flags,
// which lack the close button.
Qt::WindowFlags withoutCloseButton(Qt::WindowFlags flags)
{
    return (flags & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint;
}

// Default installer starter: the program and an argument list, with no shell in between.
bool startDetached(const QString& program, const QStringList& arguments, const QString& working_dir)
{
    return QProcess::startDetached(program, arguments, working_dir);
}

// Default quit handler. It runs only after the installer has started.
void closeApplication()
{
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace

const QString& AppUpdater::manifestPath()
{
    static const QString path = QStringLiteral("/tolvex_vl/manifest_v1.yaml");
    return path;
}

const QString& AppUpdater::installerFileName()
{
    static const QString name = QStringLiteral("TolvexVL.AppImage");
    return name;
}

// The timeout is read by newFetcher when each fetcher is created, so setReplyTimeoutInterval
// affects only downloads started afterwards.
AppUpdater::AppUpdater()
    : QObject(nullptr), _reply_timeout_ms(ZData::SM::NetworkFileFetcher::REPLY_TIMEOUT_MS)
{
}

AppUpdater::~AppUpdater()
{
    // Widgets and network objects may only go while the application object exists; at process exit
    // it is gone already and the process takes them with it.
    if (QCoreApplication::instance()) {
        dropFetchers();
        deleteOwnedDialogs();
    }
}

QString AppUpdater::tag() const
{
    return QStringLiteral("AppUpdater");
}

void AppUpdater::setForceHttp(bool force_http)
{
    _force_http = force_http;
}

void AppUpdater::setUseDevUpdates(bool use_dev_updates)
{
    _use_dev_updates = use_dev_updates;
}

void AppUpdater::setTempDir(const QString& temp_dir)
{
    _temp_dir = temp_dir;
}

void AppUpdater::setDialogParent(QWidget* parent)
{
    _dialog_parent = parent;
}

void AppUpdater::setInstallerStarter(InstallerStarter starter)
{
    _installer_starter = std::move(starter);
}

void AppUpdater::setQuitHandler(QuitHandler handler)
{
    _quit_handler = std::move(handler);
}

void AppUpdater::setReplyTimeoutInterval(int interval_ms)
{
    _reply_timeout_ms = interval_ms;
}

bool AppUpdater::init()
{
    qDebug().noquote() << tag() << ">> init..";

    // The old manifest fetcher writes into the buffer owned by _manifest_raw_data, so it is
    // deleted before the buffer is freed on the next line.
    dropFetchers();
    _manifest_raw_data.reset();
    _manifest_data.reset();
    _update_info.reset();
    // The channel is fixed here from the flag. slotFinishedDownloadingManifest later selects this
    // same value.
    _update_channel = _use_dev_updates ? EUpdateChannel::DEV : EUpdateChannel::RELEASE;

    // The order matters: the path is needed for the check below, and the dialogs must exist before
    // slotRetranslate sets their texts.
    initPaths();
    initResources();
    slotRetranslate();
    // UniqueConnection keeps repeated init calls from connecting twice, so each language load
    // retranslates once.
    connect(&ZCore::MLocalization::instance(), &ZCore::MLocalization::signalLoadedLang, this,
            &AppUpdater::slotRetranslate, Qt::UniqueConnection);

    // Without a temporary directory the dialogs still exist but no manifest is fetched. init still
    // reports success.
    if (_app_installer_path.isEmpty()) {
        qWarning().noquote() << tag() << ">> no temporary directory is set, no update check this time";
        return true;
    }
    fetchManifest();
    return true;
}

void AppUpdater::initPaths()
{
    qDebug().noquote() << tag() << ">> initPaths..";
    // A relative directory is made absolute against the current directory. For example, "tmp" with
    // current directory "/work" gives "/work/tmp/" followed by the installer file name.
    _app_installer_path = _temp_dir.isEmpty()
                              ? QString()
                              : QStringLiteral("%1/%2").arg(QDir(_temp_dir).absolutePath(), installerFileName());
}

void AppUpdater::initResources()
{
    qDebug().noquote() << tag() << ">> initResources..";
    deleteOwnedDialogs();

    QWidget* parent = _dialog_parent.data();
    // With a parent, Qt's parent-child ownership deletes the dialogs. Without one,
    // deleteOwnedDialogs deletes them.
    _owns_dialogs = parent == nullptr;

    _progress_dialog = new QProgressDialog(parent);
    // No cancel button and, below, no close button: the download cannot be aborted from the
    // dialog, and only the code hides it.
    _progress_dialog->setCancelButton(nullptr);
    // With auto-close and auto-reset, the dialog hides and resets when the value reaches its
    // maximum. That maximum is the default 100, which matches the clamp in the progress slot.
    _progress_dialog->setAutoClose(true);
    _progress_dialog->setAutoReset(true);
    _progress_dialog->cancel(); // stops the show timer: hidden until a download starts
    _progress_dialog->setWindowFlags(withoutCloseButton(_progress_dialog->windowFlags()));

    _executing_app_installer_msg = new QMessageBox(parent);
    // Without buttons or a close button, this box stays until the code hides it.
    _executing_app_installer_msg->setStandardButtons(QMessageBox::NoButton);
    _executing_app_installer_msg->setTextFormat(Qt::PlainText);
    _executing_app_installer_msg->setIcon(QMessageBox::Information);
    _executing_app_installer_msg->hide();
    _executing_app_installer_msg->setWindowFlags(withoutCloseButton(_executing_app_installer_msg->windowFlags()));
}

// The guards cover a retranslation before initResources and dialogs already deleted together with
// their parent.
void AppUpdater::slotRetranslate()
{
    if (_progress_dialog) {
        _progress_dialog->setWindowTitle(qtTrId("nb_window_title"));
        _progress_dialog->setLabelText(qtTrId("nb_appupdater_dl_app_installer_text"));
    }
    if (_executing_app_installer_msg) {
        _executing_app_installer_msg->setWindowTitle(qtTrId("nb_appupdater_exec_app_installer_title"));
        _executing_app_installer_msg->setText(qtTrId("nb_appupdater_exec_app_installer_text"));
    }
}

QProgressDialog* AppUpdater::progressDialog() const
{
    return _progress_dialog.data();
}

QMessageBox* AppUpdater::executingAppInstallerMessage() const
{
    return _executing_app_installer_msg.data();
}

QUrl AppUpdater::manifestUrl() const
{
    // The host and scheme come from the server endpoints. force_http allows plain http.
    return ZData::TServerEndpoints(ZData::TServerEndpoints::configuredHost(), _force_http).urlForPath(manifestPath());
}

ZData::SM::NetworkFileFetcher* AppUpdater::newFetcher()
{
    // Fetchers get no parent. The updater deletes them with delete or deleteLater.
    auto* fetcher = new ZData::SM::NetworkFileFetcher;
    fetcher->setUseReplyTimeout(true);
    fetcher->setReplyTimeoutInterval(_reply_timeout_ms);
    return fetcher;
}

bool AppUpdater::fetchManifest()
{
    qDebug().noquote() << tag() << ">> fetchManifest..";

    const QUrl url = manifestUrl();
    if (url.isEmpty()) {
        qWarning().noquote() << tag() << ">> no server is configured, no update check this time";
        return false;
    }

    // Deleting null does nothing. Deleting a running fetcher ends it without a signal, so a
    // re-fetch leaves no stale callback.
    delete _manifest_fetcher.data();
    auto* fetcher = newFetcher();
    // A larger body ends the download as failed, so it never reaches the parser.
    fetcher->setMaxBodySize(UpdateManifest::MAX_MANIFEST_SIZE);
    _manifest_fetcher = fetcher;
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFailed, this, &AppUpdater::slotFailedToDownloadManifest);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFinished, this,
            &AppUpdater::slotFinishedDownloadingManifest);

    _manifest_raw_data.reset(new QBuffer);
    qInfo().noquote() << tag() << ">> trying to download manifest: " + url.toString();
    // On success the fetcher's signals continue the chain. A fetch that cannot start deletes the
    // fetcher right away, which also nulls _manifest_fetcher.
    if (fetcher->fetch(url.toString(), _manifest_raw_data.get()))
        return true;

    delete fetcher;
    qWarning().noquote() << tag() << ">> failed to download manifest";
    return false;
}

// sender() is the fetcher whose signal is being handled. It is deleted later, not inside its own
// emission. Without a fetcher sender, as in a direct call, nothing is deleted.
void AppUpdater::releaseSender()
{
    if (auto* fetcher = qobject_cast<ZData::SM::NetworkFileFetcher*>(sender()))
        fetcher->deleteLater();
}

void AppUpdater::slotFailedToDownloadManifest()
{
    releaseSender();
    qWarning().noquote() << tag() << ">> failed to download manifest";
}

void AppUpdater::slotFinishedDownloadingManifest()
{
    releaseSender();
    qInfo().noquote() << tag() << ">> downloaded new manifest";
    // The chain runs whatever the parse result was, which is only logged. Whether anything is
    // offered is decided by checkedForOffer in selectUpdateChannel.
    updateManifestData();
    selectUpdateChannel(_update_channel);
    checkUpdate();
}

void AppUpdater::updateManifestData()
{
    qDebug().noquote() << tag() << ">> updateManifestData..";
    Z_ASSERT((_manifest_raw_data) != nullptr);
    if (!_manifest_raw_data)
        return;

    _manifest_data.reset(new UpdateManifest);
    qInfo().noquote() << tag() << ">> Updating manifest data..";

    QString error;
    switch (_manifest_data->parse(_manifest_raw_data->data(), &error)) {
    case UpdateManifest::EParseResult::OK:
        break;
    case UpdateManifest::EParseResult::TOO_LARGE:
        qWarning().noquote() << tag() << ">> manifest is refused: " + error;
        break;
    case UpdateManifest::EParseResult::NOT_YAML:
        // Only the first 200 characters of the parser's error text go into the log.
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_parsing_raw_failed").arg(error.left(200));
        break;
    }
}

void AppUpdater::selectUpdateChannel(EUpdateChannel channel)
{
    // The info is reset first, so a refused entry leaves it null and checkUpdate stops at its
    // first test.
    _update_info.reset();
    _update_channel = channel;
    qInfo().noquote() << tag() << ">> selected update channel: " + EnumPrinter::toString(channel);

    Z_ASSERT((_manifest_data) != nullptr);
    if (!_manifest_data)
        return;

    QString reason;
    // force_http is passed on, so an http installer URL is accepted only when plain http was asked
    // for. reason receives the refusal's explanation for the log.
    const std::optional<TUpdateInfo> checked = _manifest_data->entry(channel).checkedForOffer(_force_http, &reason);
    if (!checked) {
        qWarning().noquote() << tag() << ">> no usable update information in the manifest: " + reason;
        return;
    }
    _update_info.reset(new TUpdateInfo(*checked));
}

void AppUpdater::checkUpdate()
{
    qDebug().noquote() << tag() << ">> checkUpdate..";
    if (!_update_info) {
        qWarning().noquote() << tag() << ">> failed to get update info";
        return;
    }

    const ZCommon::TVersion running(QCoreApplication::applicationVersion());
    const ZCommon::TVersion& offered = _update_info->version();
    // An equal version is not offered. Running 1.4.0 against offered 1.4.0 only removes a leftover
    // installer, while 1.3.9 against 1.4.0 asks the question.
    if (running >= offered) {
        qInfo().noquote() << tag() << ">> actual version is already installed, no app update is required";
        removeOldAppInstaller();
        return;
    }

    const QString title = qtTrId("nb_appupdater_new_update_title") + offered.toString();
    // Only Yes downloads. Any other answer ends the attempt, and the next run asks again.
    if (ZCore::Logger::execQuestion(qtTrId("nb_appupdater_new_update_text"), title, _dialog_parent.data())
        == QMessageBox::Yes)
        fetchAppInstaller();
}

void AppUpdater::removeOldAppInstaller()
{
    if (_app_installer_path.isEmpty() || !QFileInfo::exists(_app_installer_path))
        return;
    qWarning().noquote() << tag()
                         << ">> found some app installer file which is no longer needed, it will be removed: "
                                + _app_installer_path;
    if (QFile::remove(_app_installer_path))
        qInfo().noquote() << tag() << ">> successfully removed old app installer";
    else
        qWarning().noquote() << tag() << ">> failed to remove app installer";
}

void AppUpdater::fetchAppInstaller()
{
    qDebug().noquote() << tag() << ">> fetchAppInstaller..";
    Z_ASSERT((_update_info) != nullptr);
    Z_ASSERT((_progress_dialog) != nullptr);
    // The asserts cover only the info and the dialog. An empty path returns silently because the
    // updater was left idle on purpose.
    if (!_update_info || !_progress_dialog || _app_installer_path.isEmpty())
        return;

    // A file already at the path whose digest matches is started without a new download.
    if (checkExistingAppInstaller()) {
        startVerifiedAppInstaller();
        return;
    }

    delete _installer_fetcher.data();
    auto* fetcher = newFetcher();
    _installer_fetcher = fetcher;
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalProgress, this,
            &AppUpdater::slotDownloadingAppInstallerProgress);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFailed, this,
            &AppUpdater::slotFailedToDownloadAppInstaller);
    connect(fetcher, &ZData::SM::NetworkFileFetcher::signalFinished, this,
            &AppUpdater::slotFinishedDownloadingAppInstaller);

    // reset sets the value back to the start, so a dialog that was already used does not carry its
    // old progress into the new download.
    _progress_dialog->reset();
    _progress_dialog->open();

    qInfo().noquote() << tag() << ">> trying to download app installer: " + _update_info->url();
    // The fetcher receives the expected hash with the URL. A fetch that cannot start takes the
    // same failure path as a signalled failure.
    if (!fetcher->fetch(_update_info->url(), _update_info->hash(), _app_installer_path))
        failAppInstallerDownload();
}

bool AppUpdater::checkExistingAppInstaller()
{
    qDebug().noquote() << tag() << ">> checkExistingAppInstaller..";
    if (_app_installer_path.isEmpty() || !QFileInfo::exists(_app_installer_path))
        return false;

    qInfo().noquote() << tag()
                      << ">> found file of the app installer at: " + _app_installer_path
                             + " . Trying to open it for reading..";
    QFile file(_app_installer_path);
    // ExistingOnly keeps the open from creating a file if it vanished after the existence check.
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        qWarning().noquote() << tag() << ">> failed to open app installer's file for reading";
        return false;
    }
    qInfo().noquote() << tag() << ">> successfully opened it. Trying to check its hash..";

    // With no update info, or an empty hash, nothing can match, so no file is ever reused or
    // started.
    const QByteArray expected = _update_info ? _update_info->hash() : QByteArray();
    if (!expected.isEmpty() && Utility::checkIODeviceHash(&file, expected, QCryptographicHash::Sha256))
        return true;
    qWarning().noquote() << tag() << ">> found app installer's hash mismatch";
    return false;
}

void AppUpdater::slotDownloadingAppInstallerProgress(double progress)
{
    if (!_progress_dialog || std::isnan(progress))
        return;
    // NaN was dropped above. Other values are clamped to 0–100 and truncated, so 120.5 becomes
    // 100, -3 becomes 0 and 42.7 becomes 42.
    const double clamped = std::min(100.0, std::max(0.0, progress));
    _progress_dialog->setValue(static_cast<int>(clamped));
}

void AppUpdater::slotFinishedDownloadingAppInstaller()
{
    releaseSender();
    // The dialog has no close button: it must not outlive the download whatever progress came.
    if (_progress_dialog)
        _progress_dialog->reset();
    qInfo().noquote() << tag() << ">> downloaded new app installer: " + _app_installer_path;
    // The finished signal is not taken as proof: executeAppInstaller hashes the file again before
    // starting it.
    executeAppInstaller();
}

void AppUpdater::slotFailedToDownloadAppInstaller()
{
    releaseSender();
    failAppInstallerDownload();
}

// Both the signalled failure and a fetch that could not start end here. In the second case the
// fetcher was never released by releaseSender, so it is released below.
void AppUpdater::failAppInstallerDownload()
{
    if (_progress_dialog)
        _progress_dialog->cancel();
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->hide();
    if (_installer_fetcher)
        _installer_fetcher->deleteLater();

    // Whatever is left at the path did not match the offered digest; the next run downloads again.
    if (!_app_installer_path.isEmpty() && QFileInfo::exists(_app_installer_path)) {
        if (QFile::remove(_app_installer_path))
            qWarning().noquote() << tag() << ">> removed app installer that does not match: " + _app_installer_path;
        else
            qWarning().noquote() << tag() << ">> failed to remove app installer";
    }

    // The warning box has no parent, unlike the question box, which uses the dialog parent.
    ZCore::Logger::showWarning(tag() + " >> " + qtTrId("nb_appupdater_failed_dl_app_installer"), nullptr);
}

void AppUpdater::executeAppInstaller()
{
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->show();
    qDebug().noquote() << tag() << ">> executeAppInstaller..";

    // Each refusal hides the message shown above, because it has no buttons and the user cannot
    // close it.
    if (_app_installer_path.isEmpty() || !QFileInfo::exists(_app_installer_path)) {
        if (_executing_app_installer_msg)
            _executing_app_installer_msg->hide();
        qWarning().noquote() << tag() << ">> failed to find downloaded app installer: " + _app_installer_path;
        return;
    }
    // A mismatching file is left in place and not run. The next run's checkExistingAppInstaller
    // will not reuse it either.
    if (!checkExistingAppInstaller()) {
        if (_executing_app_installer_msg)
            _executing_app_installer_msg->hide();
        qWarning().noquote() << tag() << ">> app installer does not match the offered digest, it is not executed: "
                                             + _app_installer_path;
        return;
    }
    startVerifiedAppInstaller();
}

void AppUpdater::startVerifiedAppInstaller()
{
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->show();

    const QFileInfo installer(_app_installer_path);
    const QString program = installer.absoluteFilePath();
    qInfo().noquote() << tag() << ">> trying to execute app installer: " + program;

    // Execute rights are added for owner, user, group and others, keeping the existing
    // permissions.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                       | QFileDevice::ExeGroup | QFileDevice::ExeOther);

    // An empty starter function, as after setInstallerStarter(nullptr), falls back to the detached
    // process start.
    const InstallerStarter& starter = _installer_starter ? _installer_starter : InstallerStarter(startDetached);
    // The installer runs without arguments, with its own directory as the working directory.
    const bool started = starter(program, QStringList(), installer.absolutePath());
    if (_executing_app_installer_msg)
        _executing_app_installer_msg->hide();
    // If the start fails, the application keeps running and only a log line records it.
    if (!started) {
        qWarning().noquote() << tag() << ">> failed to execute downloaded app installer: " + program;
        return;
    }
    // The application closes only after the installer was started.
    if (_quit_handler)
        _quit_handler();
    else
        closeApplication();
}

void AppUpdater::releaseNetwork()
{
    dropFetchers();
}

void AppUpdater::dropFetchers()
{
    // Deleting a fetcher ends its download without a signal; its output is discarded.
    delete _installer_fetcher.data();
    // Both QPointers read null afterwards, so repeated drops, or the destructor after
    // releaseNetwork, delete nothing.
    delete _manifest_fetcher.data();
}

void AppUpdater::deleteOwnedDialogs()
{
    // Parented dialogs belong to their parent and are only forgotten here. Only the updater's own
    // dialogs are deleted.
    if (_owns_dialogs) {
        delete _progress_dialog.data();
        delete _executing_app_installer_msg.data();
    }
    _progress_dialog.clear();
    _executing_app_installer_msg.clear();
    _owns_dialogs = false;
}

} // namespace Updater
} // namespace ZApp
