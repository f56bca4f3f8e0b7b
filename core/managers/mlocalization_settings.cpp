// Settings hook-up of MLocalization: the language lives in group "General" of the profile of each
// device class, as "language_NOTE" (a fixed note) followed by "language" (the catalogue's code).

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/mlocalization.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZCore {

namespace {

// Reads and writes both take the group name from this one call, so the two sides always name the
// same group.
QString generalGroup()
{
    return EnumPrinter::toString(ESettingsGroups::General);
}

// The note is written before the language, so it comes first in the stored group. endGroup closes
// the group that beginGroup opened, so the caller's settings object ends at the level it started
// at.
void writeLanguageKeys(ZSettings& settings, const QString& language)
{
    settings.beginGroup(generalGroup());
    settings.setValue(MLocalization::settingsKeyLanguageNote(), MLocalization::settingsLanguageNote());
    settings.setValue(MLocalization::settingsKeyLanguage(), language);
    settings.endGroup();
}

} // namespace

// Each MSettings signal runs its handler once per emission; calling this twice would make a second
// connection and run every handler twice.
void MLocalization::connectSettings()
{
    MSettings& settings = MSettings::instance();
    connect(&settings, &MSettings::signalGenerateDefaultSettings, this, &MLocalization::generateDefaultSettings);
    connect(&settings, &MSettings::signalSaveCurrentSettings, this, &MLocalization::saveSettings);
    connect(&settings, &MSettings::signalRestoreCurrentSettings, this, &MLocalization::restoreSettings);
}

// Writes the default language into the current profile, not the language now in use. Without a
// current profile it only logs and writes nothing.
void MLocalization::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZSettings* settings = MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    writeLanguageKeys(*settings, getDefaultLanguage());
}

void MLocalization::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZSettings* settings = MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    writeLanguageKeys(*settings, getCurrentLanguage());
}

// Works on a copy of the current settings rather than on the live object. getDefaultLanguage() is
// passed as the fallback of as<QString> for a profile that has no language key.
void MLocalization::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZSettings settings;
    if (!MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    settings.beginGroup(generalGroup());
    const QString language = settings.value(settingsKeyLanguage()).as<QString>(getDefaultLanguage());
    // The language is loaded while the group is still open. The endGroup after it only tidies the
    // local copy, which is dropped on return.
    loadLanguageByCode(language);
    settings.endGroup();
}

} // namespace ZCore
