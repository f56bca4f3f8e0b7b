/*
 * Runs the settings page: the language and theme combos, the app-data and log buttons, and two
 * file dialogs for saving and loading user profiles. It also answers MSettings' generate, save and
 * restore signals by writing and reading the General group, which holds the dialog directories and
 * the theme index. Settings-manager connections and widget connections live in separate handle
 * lists, so each unload method cuts only its own. loadResources must create the dialogs before
 * loadUIConnections connects their finished signals. The chosen theme is held in a static index,
 * read through currentThemeIndex() and announced with signalThemeChanged.
 */
#include "ui/controllers/shared/pcshsettings.h"

#include "core/common/enumprinter.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "ui/controllers/shared/profilesettings.h"
#include "ui/controllers/shared/shtheme.h"
#include "ui/forms/logwindow.h"
#include "ui/forms/mainwindow.h"
#include "ui/forms/ui_mainwindow.h"

#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QUrl>

#include <yaml-cpp/yaml.h>

namespace Controller {
namespace Shared {

namespace {

QString generalGroup()
{
    // The group name comes from the enum's printed form, so writing and reading use the same
    // string.
    return EnumPrinter::toString(ZCore::ESettingsGroups::General);
}

QString textOf(const YAML::Node& node)
{
    // Missing, map, sequence and null nodes all give an empty string.
    if (!node.IsDefined() || !node.IsScalar())
        return QString();
    return QString::fromStdString(node.Scalar());
}

// Canonical path of the dialog's current directory; empty when it no longer exists.
QString canonicalDir(const QFileDialog* dialog)
{
    // A null dialog also gives an empty string.
    return dialog ? QFileInfo(dialog->directory().absolutePath()).canonicalFilePath() : QString();
}

QFileDialog* makeDialog(QWidget* parent, QFileDialog::AcceptMode accept_mode, QFileDialog::FileMode file_mode)
{
    // Qt's own dialog, not the native one. Overwrite confirmation stays on, and the profile
    // extension is added to names typed without a suffix. The dialog is opened with open(), so its
    // result arrives through finished.
    auto* dialog = new QFileDialog(parent, QString(), QString(), QString());
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(accept_mode);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setFileMode(file_mode);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog->setDefaultSuffix(ZCore::MSettings::instance().getProfileExtension());
    dialog->setWindowModality(Qt::ApplicationModal);
    return dialog;
}

} // namespace

// -1 means no theme applied yet, so the first valid selection is never skipped by the equality
// check in slotSelectedTheme.
int PCShSettings::s_theme_index = -1;

PCShSettings::PCShSettings(MainWindow* parent, QWidget* target_page, QString page_header_tr_id)
    : APgController(parent, target_page, std::move(page_header_tr_id))
{
    _tag = QStringLiteral("PCShSettings");
}

int PCShSettings::currentThemeIndex()
{
    return s_theme_index;
}

void PCShSettings::initPage()
{
    qDebug().noquote() << tag() << ">> initPage..";
    APgController::initPage();
    if (!_ui)
        return;
    _ui->b_sh_profile_open_log->hide();
    auto& localization = ZCore::MLocalization::instance();
    // Signals are blocked while filling, so adding items never loads a language.
    const QSignalBlocker blocker(_ui->comb_sh_settings_lang);
    for (const QString& path : localization.getTranslationFiles())
        _ui->comb_sh_settings_lang->addItem(localization.getLanguageName(path), path);
    // No language is selected until slotRetranslate shows the current one.
    _ui->comb_sh_settings_lang->setCurrentIndex(-1);
}

// ---- load / unload ----

void PCShSettings::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    APgController::loadResources();
    // The save dialog accepts any name; the load dialog accepts only existing files.
    _save_dialog = makeDialog(_parent, QFileDialog::AcceptSave, QFileDialog::AnyFile);
    _load_dialog = makeDialog(_parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

void PCShSettings::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _save_dialog;
    _save_dialog = nullptr;
    delete _load_dialog;
    _load_dialog = nullptr;
    APgController::unloadResources();
}

bool PCShSettings::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    auto& settings = ZCore::MSettings::instance();
    // These follow the settings manager, not the widgets, and are kept apart from _ui_connections.
    _settings_connections << connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
                                     &PCShSettings::generateDefaultSettings)
                          << connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this,
                                     &PCShSettings::saveSettings)
                          << connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this,
                                     &PCShSettings::restoreSettings);
    return APgController::loadConnections();
}

bool PCShSettings::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    for (const QMetaObject::Connection& connection : qAsConst(_settings_connections))
        disconnect(connection);
    _settings_connections.clear();
    return APgController::unloadConnections();
}

bool PCShSettings::loadUIConnections()
{
    qDebug().noquote() << tag() << ">> loadUIConnections..";
    if (_ui) {
        // Each handle is kept in _ui_connections for unloadUIConnections.
        _ui_connections << connect(_ui->comb_sh_settings_lang, QOverload<int>::of(&QComboBox::currentIndexChanged),
                                   this, &PCShSettings::slotSelectedLanguage)
                        << connect(_ui->b_sh_open_appdata, &QPushButton::released, this,
                                   &PCShSettings::slotOpenAppDataFolder)
                        << connect(_ui->b_sh_profile_open_log, &QPushButton::released, this,
                                   &PCShSettings::slotOpenLogWindow);
        Z_ASSERT((_save_dialog) != nullptr);
        if (_save_dialog)
            _ui_connections << connect(_save_dialog, &QFileDialog::finished, this,
                                       &PCShSettings::slotProcessPresetSaveFile);
        _ui_connections << connect(_ui->b_sh_profile_save_file, &QPushButton::released, this,
                                   &PCShSettings::slotPresetSaveFile);
        Z_ASSERT((_load_dialog) != nullptr);
        if (_load_dialog)
            _ui_connections << connect(_load_dialog, &QFileDialog::finished, this,
                                       &PCShSettings::slotProcessPresetLoadFile);
        _ui_connections << connect(_ui->b_sh_profile_load_file, &QPushButton::released, this,
                                   &PCShSettings::slotPresetLoadFile)
                        << connect(_ui->comb_sh_settings_theme, QOverload<int>::of(&QComboBox::currentIndexChanged),
                                   this, &PCShSettings::slotSelectedTheme);
    }
    return APgController::loadUIConnections();
}

bool PCShSettings::unloadUIConnections()
{
    qDebug().noquote() << tag() << ">> unloadUIConnections..";
    for (const QMetaObject::Connection& connection : qAsConst(_ui_connections))
        disconnect(connection);
    _ui_connections.clear();
    return APgController::unloadUIConnections();
}

// ---- texts ----

void PCShSettings::slotRetranslate()
{
    APgController::slotRetranslate();
    // The filters come from a translated string, so they are rebuilt on each language change.
    const ProfileSettings::TDialogFilters filters =
        ProfileSettings::dialogFilters(qtTrId("nb_pgsettings_preset_file_filters"));
    if (_save_dialog) {
        _save_dialog->setWindowTitle(qtTrId("nb_pgsettings_save_dialog_title"));
        _save_dialog->setNameFilters(filters.save_filters);
        // An empty selection leaves the dialog's current filter as it is.
        if (!filters.save_selected.isEmpty())
            _save_dialog->selectNameFilter(filters.save_selected);
    }
    if (_load_dialog) {
        _load_dialog->setWindowTitle(qtTrId("nb_pgsettings_load_dialog_title"));
        _load_dialog->setNameFilters(filters.load_filters);
        if (!filters.load_selected.isEmpty())
            _load_dialog->selectNameFilter(filters.load_selected);
    }
    if (_ui) {
        auto& localization = ZCore::MLocalization::instance();
        // Signals are blocked, so showing the current language does not load it again.
        const QSignalBlocker blocker(_ui->comb_sh_settings_lang);
        _ui->comb_sh_settings_lang->setCurrentText(
            localization.getLanguageName(localization.getCurrentTranslationFile()));
    }
}

// ---- slots ----

void PCShSettings::slotSelectedLanguage(int index)
{
    Z_ASSERT(index >= 0);
    // With index -1 an empty path is passed to loadLanguage.
    const QString path = (_ui && index >= 0) ? _ui->comb_sh_settings_lang->itemData(index).toString() : QString();
    ZCore::MLocalization::instance().loadLanguage(path);
}

void PCShSettings::slotOpenAppDataFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(dir)))
        return;
    // The warning ends with the folder path that could not be opened.
    ZCore::Logger::execWarning(tag() + " " + ">> " + qtTrId("nb_err_cant_request_os_open_appdata_folder") + dir,
                               _parent);
}

void PCShSettings::slotOpenLogWindow()
{
    // No log window is attached to this page; its button stays hidden.
    if (_log_window)
        _log_window->show();
}

void PCShSettings::slotPresetSaveFile()
{
    Z_ASSERT((_save_dialog) != nullptr);
    // open() returns at once; the user's choice reaches slotProcessPresetSaveFile.
    if (_save_dialog)
        _save_dialog->open();
}

void PCShSettings::slotPresetLoadFile()
{
    Z_ASSERT((_load_dialog) != nullptr);
    if (_load_dialog)
        _load_dialog->open();
}

void PCShSettings::slotProcessPresetSaveFile(int dialog_result)
{
    // A cancelled dialog or an empty selection is only logged.
    if (dialog_result != QDialog::Accepted || !_save_dialog || _save_dialog->selectedFiles().isEmpty()) {
        qDebug().noquote() << tag() << ">> save dialog wasn't accepted";
        return;
    }
    const QString path = _save_dialog->selectedFiles().first();
    // On success the dialog keeps the file's folder and name; saveSettings later stores that
    // folder. On failure the warning shows the path in place of %1.
    if (ZCore::MSettings::instance().saveUserSettingsTo(path)) {
        if (_save_dialog) {
            _save_dialog->setDirectory(QFileInfo(path).absoluteDir().canonicalPath());
            _save_dialog->selectFile(path);
        }
        return;
    }
    ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_pgsettings_cant_save_preset").arg(path), _parent);
}

void PCShSettings::slotProcessPresetLoadFile(int dialog_result)
{
    if (dialog_result != QDialog::Accepted || !_load_dialog || _load_dialog->selectedFiles().isEmpty()) {
        qDebug().noquote() << tag() << ">> load dialog wasn't accepted";
        return;
    }
    const QString path = _load_dialog->selectedFiles().first();
    // The result of the load is not checked here.
    ZCore::MSettings::instance().loadUserSettingsFrom(path);
    // The load restored every component, this page included; the dialog stays where the file is.
    if (_load_dialog) {
        _load_dialog->setDirectory(QFileInfo(path).absoluteDir().canonicalPath());
        _load_dialog->selectFile(path);
    }
}

void PCShSettings::slotSelectedTheme(int index)
{
    // Re-selecting the applied theme does nothing, so restoreSettings can call this without
    // applying the theme twice.
    if (index == s_theme_index)
        return;
    // Invalid indexes, including the -1 of an emptied combo, leave the current theme in place.
    if (!Theme::isValidIndex(index)) {
        qWarning().noquote() << tag() << ">> ignored theme index: " + QString::number(index);
        return;
    }
    s_theme_index = index;
    Theme::applyTheme(index);
    // PCShDevice::slotThemeChanged is one receiver and repaints its buttons and dialogs.
    Q_EMIT signalThemeChanged(index);
}

// ---- settings ----

void PCShSettings::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings";
    auto& manager = ZCore::MSettings::instance();
    // Without current settings nothing is written and the error is logged.
    ZCore::ZSettings* settings = manager.currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() + " >> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(generalGroup());
    // New settings point both dialogs at the module's profiles folder.
    settings->setValue(ProfileSettings::keyProfileSavePath(), manager.getModuleProfilesDir());
    settings->setValue(ProfileSettings::keyProfileLoadPath(), manager.getModuleProfilesDir());
    settings->endGroup();
    ProfileSettings::writeMarksDefaultsIfMissing(*settings);
}

void PCShSettings::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() + " >> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    // The combo wins when a UI exists. An invalid value falls back to the applied index, then to
    // LIGHT. Example: combo -1 and s_theme_index 2 store 2.
    int theme = _ui ? _ui->comb_sh_settings_theme->currentIndex() : s_theme_index;
    if (!Theme::isValidIndex(theme))
        theme = Theme::isValidIndex(s_theme_index) ? s_theme_index : Theme::LIGHT;
    settings->beginGroup(generalGroup());
    // Empty when the dialog's folder no longer exists.
    settings->setValue(ProfileSettings::keyProfileSavePath(), canonicalDir(_save_dialog));
    settings->setValue(ProfileSettings::keyProfileLoadPath(), canonicalDir(_load_dialog));
    settings->setValue(ProfileSettings::keyThemeIndex(), theme);
    // The splash key gets the same index as the theme key.
    settings->setValue(ProfileSettings::keySplashDark(), theme);
    settings->endGroup();
    ProfileSettings::writeMarksDefaultsIfMissing(*settings);
}

void PCShSettings::restoreDialogDir(const QString& stored, const QString& key, QFileDialog* dialog)
{
    const QString fallback = ZCore::MSettings::instance().getModuleProfilesDir();
    bool fell_back = false;
    // The fallback is used when ProfileSettings::dirOrFallback reports that the stored folder
    // cannot be used, and that case is logged with the key.
    const QString dir = ProfileSettings::dirOrFallback(stored, fallback, &fell_back);
    if (fell_back)
        qWarning().noquote() << tag()
                             << ">> dir for " + key + " cannot be accessed. Falling back to default path: " + fallback;
    if (dialog)
        dialog->setDirectory(dir);
}

void PCShSettings::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings";
    Z_ASSERT((_save_dialog) != nullptr);
    Z_ASSERT((_load_dialog) != nullptr);
    // Works on a copy, so reading never changes the manager's current settings.
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    settings.beginGroup(generalGroup());
    restoreDialogDir(textOf(settings.value(ProfileSettings::keyProfileSavePath())),
                     ProfileSettings::keyProfileSavePath(), _save_dialog);
    restoreDialogDir(textOf(settings.value(ProfileSettings::keyProfileLoadPath())),
                     ProfileSettings::keyProfileLoadPath(), _load_dialog);
    const int theme = ProfileSettings::themeIndexFrom(settings.value(ProfileSettings::keyThemeIndex()));
    settings.endGroup();
    if (_ui) {
        // The combo is set with its signals blocked, and slotSelectedTheme is then called once
        // directly. If the stored index equals the applied one, nothing happens.
        const QSignalBlocker blocker(_ui->comb_sh_settings_theme);
        _ui->comb_sh_settings_theme->setCurrentIndex(theme);
    }
    slotSelectedTheme(theme);
}

} // namespace Shared
} // namespace Controller
