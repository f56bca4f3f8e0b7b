/*
 * Holds the settings page's profile keys and default colours as plain functions, and turns stored
 * values into what the page can use: a theme index limited to 0 or 1, a directory that falls back
 * when it is missing, and the preset dialogs' filter lists. The Marks defaults are written with
 * setValueIfMissing inside their own group, so colours already stored stay untouched.
 */
#include "ui/controllers/shared/profilesettings.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/path.h"
#include "core/common/modules/zstring.h"
#include "core/managers/stm/zsettings.h"

#include <yaml-cpp/yaml.h>

namespace Controller {
namespace Shared {
namespace ProfileSettings {

QString keyProfileSavePath() { return QStringLiteral("profile_save_path"); }
QString keyProfileLoadPath() { return QStringLiteral("profile_load_path"); }
QString keyThemeIndex() { return QStringLiteral("theme_index"); }
QString keySplashDark() { return QStringLiteral("use_splash_screen_dark"); }
QString keyDefaultOutlineColor() { return QStringLiteral("default_outline_color"); }
QString keySelectedOutlineColor() { return QStringLiteral("selected_outline_color"); }
QString defaultOutlineColor() { return QStringLiteral("#919191"); }
QString selectedOutlineColor() { return QStringLiteral("#FF0000"); }

int themeIndexFrom(const YAML::Node& node)
{
    // A missing node, or a map or sequence, gives 0 before any conversion is tried.
    if (!node.IsDefined() || !node.IsScalar())
        return 0;
    int value = 0;
    // A scalar that is not an integer, such as "dark", throws in as<int>() and gives 0; a number
    // such as 2 converts but still ends as 0 below.
    try {
        value = node.as<int>();
    } catch (const YAML::Exception&) {
        return 0;
    }
    return (value == 0 || value == 1) ? value : 0;
}

void writeMarksDefaultsIfMissing(ZCore::ZSettings& settings)
{
    // Both keys are written inside the Marks group, which is closed again before returning.
    settings.beginGroup(EnumPrinter::toString(ZCore::ESettingsGroups::Marks));
    settings.setValueIfMissing(keyDefaultOutlineColor(), defaultOutlineColor());
    settings.setValueIfMissing(keySelectedOutlineColor(), selectedOutlineColor());
    settings.endGroup();
}

QString dirOrFallback(const QString& stored, const QString& fallback, bool* fell_back)
{
    // An empty path counts as missing without asking the file system; fell_back may be null when
    // the caller does not need to know.
    const bool ok = !stored.isEmpty() && Utility::Path::isExistingDir(stored);
    if (fell_back)
        *fell_back = !ok;
    return ok ? stored : fallback;
}

TDialogFilters dialogFilters(const QString& filter_text)
{
    TDialogFilters filters;
    const QStringList entries = Utility::ZString::splitNameFilters(filter_text);
    // With entries A and B, the save dialog lists only B, and the load dialog lists A and B; both
    // select B.
    if (entries.size() >= 2) {
        filters.save_filters = QStringList{entries.at(1)};
        filters.save_selected = entries.at(1);
        filters.load_filters = entries;
        filters.load_selected = entries.at(1);
        return filters;
    }
    // With one entry the unsplit text stays the only filter; with none, both selected strings stay
    // empty.
    filters.save_filters = QStringList{filter_text};
    filters.load_filters = QStringList{filter_text};
    if (!entries.isEmpty()) {
        filters.save_selected = entries.first();
        filters.load_selected = entries.first();
    }
    return filters;
}

} // namespace ProfileSettings
} // namespace Shared
} // namespace Controller
