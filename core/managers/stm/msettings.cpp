/*
 * Keeps one YAML profile open per active device class and steers it through class changes. At a
 * class change, unloadSettings saves and closes the open document. Then default.yaml is rebuilt
 * from the components' answers to signalGenerateDefaultSettings, and loadSettingsFile checks and
 * upgrades current.yaml before reopening it as _settings. closeDocument controls whether deleting
 * _settings writes it: it clears the file name first when it must not. _unloaded lets
 * unloadSettings run once per class load and blocks requestImmediateSave until
 * slotAppPostChangedPreset clears it. init must run before any class change, because it sets the
 * root path that initModulePaths builds on and connects the configurator slots.
 */
#include "core/managers/stm/msettings.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/profilefiles.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/assettingsupgrader.h"

#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace ZCore {

namespace {

// Group of the keys the manager writes itself, app_ver and app_module, both in saveSettings and in
// each regenerated default profile.
QString generalGroup()
{
    return EnumPrinter::toString(ESettingsGroups::General);
}

const QString& keyAppVer()
{
    static const QString key = QStringLiteral("app_ver");
    return key;
}

const QString& keyAppModule()
{
    static const QString key = QStringLiteral("app_module");
    return key;
}

// Formats the build version as major.minor.patch; this is the text stored under app_ver.
QString appVersionText()
{
    const ZCommon::TVersion& v = MSettings::getAppVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major()).arg(v.minor()).arg(v.patch());
}

} // namespace

MSettings::MSettings()
    : QObject(nullptr),
      _profiles_dir_name(QStringLiteral("profiles")),
      _profile_extension(QStringLiteral("yaml")),
      _default_profile_name(QStringLiteral("default")),
      _current_profile_name(QStringLiteral("current"))
{
}

MSettings::~MSettings()
{
    // A document still open is written if it has a file name.
    delete _settings;
    _settings = nullptr;
}

QString MSettings::tag() const
{
    return QStringLiteral("MSettings");
}

// A function-local static built on first call; loadSettingsFile hands it to the class's upgrader
// as the version to upgrade to.
const ZCommon::TVersion& MSettings::getAppVersion()
{
    static const ZCommon::TVersion version(QStringLiteral("2.11.10"));
    return version;
}

const QString& MSettings::getQtVersionText()
{
    // The Qt this program was built against.
    static const QString text =
        QStringLiteral("%1.%2.%3").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR).arg(QT_VERSION_PATCH);
    return text;
}

void MSettings::generateDefaultSettings()
{
}

void MSettings::restoreSettings()
{
}

// Connected to signalSaveCurrentSettings in init, so it runs together with the components on every
// save request. It only writes into the open document; the file is written when the document is
// flushed or closed.
void MSettings::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    Z_ASSERT((_settings) != nullptr);
    // With no open document there is nothing to write into.
    if (!_settings)
        return;
    _settings->beginGroup(generalGroup());
    _settings->setValue(keyAppVer(), appVersionText());
    _settings->endGroup();
}

bool MSettings::init()
{
    qDebug().noquote() << tag() << ">> init..";
    initPaths();
    // The connections come only after the directory exists, so a false return leaves the manager
    // unconnected to class changes.
    if (!initDirs()) {
        qWarning().noquote() << tag() << ">> failed to create dir used to store profiles at:" << _profiles_root_dir;
        return false;
    }

    auto& configurator = AppConfigurator::instance();
    // UniqueConnection keeps a repeated init from connecting a slot twice, which would run each
    // handler twice per signal.
    connect(&configurator, &AppConfigurator::signalChangingPreset, this, &MSettings::slotAppChangingPreset,
            Qt::UniqueConnection);
    connect(&configurator, &AppConfigurator::signalPostChangedPreset, this, &MSettings::slotAppPostChangedPreset,
            Qt::UniqueConnection);
    connect(this, &MSettings::signalSaveCurrentSettings, this, &MSettings::saveSettings, Qt::UniqueConnection);
    return true;
}

void MSettings::initPaths()
{
    // AppDataLocation is built from the application and organization names set on
    // QCoreApplication, so those must be set before init.
    const QString app_data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    _profiles_root_dir = QStringLiteral("%1/%2").arg(app_data, _profiles_dir_name);
}

bool MSettings::initDirs()
{
    qDebug().noquote() << tag() << ">> initDirs..";
    return Utility::Path::createDir(_profiles_root_dir, QStringLiteral("PROFILES_ROOT_DIR"));
}

ZSettings* MSettings::currentSettings()
{
    // Reopens current.yaml lazily after a close. _current_profile_path stays empty until the first
    // initModulePaths, so before any class load this returns null; openSettingsFile can also leave
    // it null.
    if (!_settings && !_current_profile_path.isEmpty())
        openSettingsFile(_current_profile_path);
    return _settings;
}

bool MSettings::copyCurrentSettings(ZSettings& out) const
{
    if (!_settings)
        return false;
    _settings->copyTo(out);
    return true;
}

void MSettings::closeDocument(bool write)
{
    if (!_settings)
        return;
    // ZSettings' destructor flushes to its file name, so clearing the name first makes the delete
    // drop unwritten changes and leave the file untouched.
    if (!write)
        _settings->clearFileName();
    delete _settings;
    _settings = nullptr;
}

QString MSettings::activeClassName() const
{
    // The same name is both the class's directory and the app_module value checked on load, so the
    // two always agree.
    return EnumPrinter::toString(AppConfigurator::instance().getActiveDeviceClass());
}

void MSettings::showWarningBox(const QString& text) const
{
    ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ") + text);
}

// ---- class changes ----

void MSettings::slotAppChangingPreset()
{
    // With no class active there is no profile to save.
    if (AppConfigurator::instance().getActiveDeviceClass() == ZData::NO_DEVICE_CLASS)
        return;
    unloadSettings();
}

void MSettings::unloadSettings()
{
    qInfo().noquote() << tag() << ">> unloading current settings..";
    // A repeated call would emit the save again into a closed or reopened document. Only
    // slotAppPostChangedPreset clears the flag.
    if (_unloaded) {
        qInfo().noquote() << tag() << ">> unloadSettings skipped (already unloaded once)";
        return;
    }
    Z_ASSERT((_settings) != nullptr);
    if (!_settings) {
        _unloaded = true;
        return;
    }

    // Handlers that call currentSettings may reopen current.yaml while answering.
    Q_EMIT signalSaveCurrentSettings();

    // A component may have reopened the profile while answering; whatever is open now is saved,
    // unless it came from a file that could not be read (that file is left as it is).
    if (_settings) {
        // A document that failed to load already has no file name; it is closed without writing.
        // Any other document is pointed at current.yaml before its flush-on-delete.
        if (!_settings->hasLoadError())
            _settings->setFileName(_current_profile_path);
        closeDocument(!_settings->hasLoadError());
    }
    // This is set even when nothing was open, so save requests are skipped until a new class
    // loads.
    _unloaded = true;
}

void MSettings::slotAppPostChangedPreset()
{
    qInfo().noquote() << tag() << ">> init for the new module:" << activeClassName();
    // Order matters: the paths come first because the directories and files use them. The defaults
    // are rebuilt before current.yaml is loaded, so resetCurrentToDefault has a fresh default.yaml
    // to copy.
    initModulePaths();
    _unloaded = false;
    initModuleDirs();
    initModuleFiles();
}

void MSettings::initModulePaths()
{
    qInfo().noquote() << tag() << ">> initModulePaths..";
    // For example, root "/d/profiles" and class "C" give "/d/profiles/C",
    // "/d/profiles/C/default.yaml" and "/d/profiles/C/current.yaml".
    _module_profiles_dir = QStringLiteral("%1/%2").arg(_profiles_root_dir, activeClassName());
    _default_profile_path = QStringLiteral("%1/%2.%3").arg(_module_profiles_dir, _default_profile_name, _profile_extension);
    _current_profile_path = QStringLiteral("%1/%2.%3").arg(_module_profiles_dir, _current_profile_name, _profile_extension);
}

void MSettings::initModuleDirs()
{
    qInfo().noquote() << tag() << ">> initModuleDirs..";
    // A failure is only logged; later flushes into the missing directory fail and log on their
    // own.
    if (!Utility::Path::createDir(_module_profiles_dir, QStringLiteral("PROFILES_DIR")))
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_cant_create_dirs").arg(_module_profiles_dir);
}

void MSettings::initModuleFiles()
{
    qInfo().noquote() << tag() << ">> initModuleFiles..";
    initModuleDefaultProfile();
    qWarning().noquote() << tag() << ">> trying to load current settings..";
    loadSettingsFile(_current_profile_path, ELoadOrigin::CLASS_CHANGE);
}

void MSettings::initModuleDefaultProfile()
{
    qInfo().noquote() << tag() << ">> initModuleDefaultProfile..";
    // Any document still open is written and closed first, for example one left open when the
    // previous class was NO_DEVICE_CLASS and nothing was unloaded.
    closeDocument(true);

    // A fresh document that is not read from disk, so keys of an older default.yaml never survive.
    // While it is _settings, components reach it through currentSettings().
    _settings = new ZSettings();
    _settings->setFileName(_default_profile_path);

    qInfo().noquote() << tag() << ">> generating default settings..";
    _settings->beginGroup(generalGroup());
    _settings->setValue(keyAppVer(), appVersionText());
    _settings->setValue(keyAppModule(), activeClassName());
    _settings->endGroup();

    Q_EMIT signalGenerateDefaultSettings();

    // Written from scratch, replacing whatever was there.
    closeDocument(true);
}

// ---- loading ----

void MSettings::loadSettingsFile(const QString& path, ELoadOrigin origin)
{
    // The suffix is lowercased and matched by containment: "a.YAML" and "a.yml" pass, "a.json" is
    // refused and nothing changes.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.contains(QLatin1String("yaml")) && !suffix.contains(QLatin1String("yml"))) {
        qWarning().noquote() << tag() << ">> given file has wrong extension:" << path;
        return;
    }

    if (!Utility::Path::isExistingFile(path)) {
        qWarning().noquote() << tag() << ">> given file is missing:" << path;
        // A user's file that is gone changes nothing; a class's first run starts from its defaults.
        if (origin == ELoadOrigin::CLASS_CHANGE)
            resetCurrentToDefault();
        return;
    }

    // The constructor parses the file. On a parse error the document is empty, has hasLoadError()
    // set and has no file name. The unique_ptr deletes it on every early return, and refuseLoaded
    // takes it through release().
    std::unique_ptr<ZSettings> document(new ZSettings(path));

    qDebug().noquote() << tag() << ">> checking app module of given settings file:" << path;
    {
        // The const reference selects the non-creating beginGroup, so checking a file that lacks
        // General adds nothing to it.
        const ZSettings& reader = *document;
        reader.beginGroup(generalGroup());
        const QString module = reader.value(keyAppModule()).as<QString>(QString());
        reader.endGroup();
        // A file without app_module (an empty value) is accepted; only a file naming a different
        // class is refused.
        if (!module.isEmpty() && module != activeClassName()) {
            showWarningBox(qtTrId("nb_err_load_settings_file_module_mismatch").arg(activeClassName(), module));
            refuseLoaded(document.release(), path, origin);
            return;
        }
    }

    qWarning().noquote() << tag() << ">> trying to upgrade given settings file:" << path;
    AppConfigPreset* preset = AppConfigurator::instance().getActivePreset();
    Abstract::ASSettingsUpgrader* upgrader = preset ? preset->getSettingsUpgrader() : nullptr;
    Z_ASSERT((upgrader) != nullptr);
    // A missing preset or upgrader, a parse error and a failed upgrade all take the same refusal
    // path.
    if (!upgrader || document->hasLoadError() || !upgrader->upgrade(document.get(), getAppVersion())) {
        refuseLoaded(document.release(), path, origin);
        return;
    }

    // The accepted document goes back to its file in its upgraded form. When that file cannot be
    // written (a read-only copy of the user's), the upgraded form goes straight to current.yaml.
    QString source = path;
    if (!document->flush()) {
        if (origin == ELoadOrigin::USER) {
            document->setFileName(_current_profile_path);
            if (document->flush()) {
                source = _current_profile_path;
            } else {
                qWarning().noquote() << tag() << ">> given file cannot be copied as current settings:" << path;
                document->clearFileName();
                return;
            }
        } else {
            // current.yaml keeps its old form; it is loaded as it is.
            document->clearFileName();
        }
    }
    // The name is cleared so the reset below does not write the file a second time through the
    // destructor.
    document->clearFileName();
    // The document is closed before setupCurrentFrom copies the file, so the copy reads what was
    // just written.
    document.reset();

    qInfo().noquote() << tag() << ">> loading settings from:" << source;
    // The file is copied over current.yaml unless it already is current.yaml, then opened as
    // _settings; components read it through copyCurrentSettings.
    if (!setupCurrentFrom(source))
        return;
    qInfo().noquote() << tag() << ">> restoring current settings..";
    Q_EMIT signalRestoreCurrentSettings();
}

void MSettings::refuseLoaded(ZSettings* document, const QString& path, ELoadOrigin origin)
{
    // Dropped unwritten: a refused file is never touched.
    document->clearFileName();
    delete document;

    // The working settings stay when a document is open, and a user's file that is refused never
    // costs the saved current.yaml: only a class change falls back to the defaults.
    if (_settings || origin == ELoadOrigin::USER)
        return;
    // Only the class's own current.yaml is kept aside. If that copy fails, the defaults do not
    // replace it and no document stays open.
    if (ProfileFiles::isSameFile(path, _current_profile_path)) {
        if (!keepRejectedCurrent()) {
            qCritical().noquote() << tag() << ">> the refused current settings could not be kept aside, "
                                              "thus they are left in place:"
                                  << path;
            return;
        }
    }
    resetCurrentToDefault();
}

bool MSettings::keepRejectedCurrent()
{
    // The stamp has one-second resolution. A second refusal within the same second finds the name
    // taken, and the loop tries base-1, base-2 and so on until a free name turns up.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh.mm.ss"));
    const QString base = QStringLiteral("%1.rejected-%2").arg(_current_profile_path, stamp);
    QString copy = base;
    for (int n = 1; QFileInfo::exists(copy); ++n)
        copy = QStringLiteral("%1-%2").arg(base).arg(n);

    QString error;
    // The file is copied, not moved, so current.yaml stays in place until resetCurrentToDefault
    // overwrites it.
    if (!ProfileFiles::copyFile(_current_profile_path, copy, &error)) {
        qWarning().noquote() << tag() << ">> failed to keep refused current settings at:" << copy << error;
        return false;
    }
    qWarning().noquote() << tag() << ">> refused current settings are kept at:" << copy;
    return true;
}

bool MSettings::setupCurrentFrom(const QString& path)
{
    if (!Utility::Path::isExistingFile(path)) {
        qWarning().noquote() << tag() << ">> given file cannot be used to setup current settings:" << path;
        return false;
    }
    // isSameFile compares normalised paths, so a relative or linked spelling of current.yaml also
    // skips the self-copy.
    if (ProfileFiles::isSameFile(path, _current_profile_path)) {
        openSettingsFile(_current_profile_path);
        return true;
    }

    QString error;
    // copyFile replaces current.yaml only once the copy is complete. On failure the old file stays
    // and _settings is not reopened.
    if (!ProfileFiles::copyFile(path, _current_profile_path, &error)) {
        qWarning().noquote() << tag() << ">> given file cannot be copied as current settings:" << path << error;
        return false;
    }
    openSettingsFile(_current_profile_path);
    return true;
}

void MSettings::openSettingsFile(const QString& path)
{
    // An open document is dropped without writing.
    closeDocument(false);

    // Only the active class's current or default profile may be opened; for any other path
    // _settings stays null after the close above.
    if (!ProfileFiles::isSameFile(path, _current_profile_path) && !ProfileFiles::isSameFile(path, _default_profile_path)) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_settings_custom_files_not_allowed").arg(path);
        return;
    }
    _settings = new ZSettings(path);
}

void MSettings::resetCurrentToDefault()
{
    qInfo().noquote() << tag() << ">> copying current settings from default..";
    // Restore is emitted even if the copy failed; copyCurrentSettings then returns false to
    // components when nothing is open.
    setupCurrentFrom(_default_profile_path);
    qInfo().noquote() << tag() << ">> restoring current settings..";
    Q_EMIT signalRestoreCurrentSettings();
}

// ---- requests of the shell and the settings page ----

void MSettings::requestImmediateSave()
{
    if (_unloaded) {
        qInfo().noquote() << tag() << ">> requestImmediateSave skipped (already unloaded)";
        return;
    }
    // currentSettings reopens current.yaml if it was closed, so the save lands in a document.
    if (!currentSettings())
        return;
    qInfo().noquote() << tag() << ">> requestImmediateSave() emitting signalSaveCurrentSettings";
    Q_EMIT signalSaveCurrentSettings();
    // A handler may have closed the document. Otherwise the flush writes now instead of waiting
    // for the close.
    if (_settings)
        _settings->flush();
}

void MSettings::requestImmediateRestore()
{
    if (!currentSettings())
        return;
    qInfo().noquote() << tag() << ">> requestImmediateRestore() emitting signalRestoreCurrentSettings";
    Q_EMIT signalRestoreCurrentSettings();
}

bool MSettings::saveUserSettingsTo(const QString& path)
{
    // The comparison is case-insensitive here but not when loading, so a path like
    // ".../C/CURRENT.yaml" also counts as current.yaml.
    if (ProfileFiles::isSameFile(path, _current_profile_path, Qt::CaseInsensitive)) {
        showWarningBox(qtTrId("nb_err_settings_cant_rewrite_current"));
        return false;
    }
    if (ProfileFiles::isSameFile(path, _default_profile_path, Qt::CaseInsensitive)) {
        showWarningBox(qtTrId("nb_err_settings_cant_rewrite_default"));
        return false;
    }
    Z_ASSERT((_settings) != nullptr);
    if (!_settings)
        return false;

    qInfo().noquote() << tag() << ">> saving user settings to:" << path;
    Q_EMIT signalSaveCurrentSettings();
    // current.yaml must hold the working settings before it is copied.
    if (!_settings || _settings->fileName().isEmpty() || !_settings->flush()) {
        qWarning().noquote() << tag() << ">> failed to save user settings to:" << path;
        return false;
    }

    QString error;
    if (!ProfileFiles::copyFile(_current_profile_path, path, &error)) {
        qWarning().noquote() << tag() << ">> failed to save user settings to:" << path << error;
        return false;
    }
    return true;
}

void MSettings::loadUserSettingsFrom(const QString& path)
{
    // A case-sensitive check; a user file goes through the same checks as a class change, except
    // that refusal never touches current.yaml.
    if (ProfileFiles::isSameFile(path, _current_profile_path) || ProfileFiles::isSameFile(path, _default_profile_path)) {
        showWarningBox(qtTrId("nb_err_settings_cant_load_manually") + path);
        return;
    }
    loadSettingsFile(path, ELoadOrigin::USER);
}

} // namespace ZCore
