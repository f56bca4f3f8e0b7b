#pragma once

// Controller::Shared::ProfileSettings — the settings page's keys in the active class's profile and
// the shape of its preset file dialogs, without widgets.
//
// Group "General": "profile_save_path", "profile_load_path" (directories), "theme_index" and
// "use_splash_screen_dark" (0 light, 1 dark). Group "Marks": "default_outline_color" and
// "selected_outline_color", which the page never changes, only fills in where missing.

#include <QString>
#include <QStringList>

namespace YAML {
class Node;
}

namespace ZCore {
class ZSettings;
}

namespace Controller {
namespace Shared {
namespace ProfileSettings {

QString keyProfileSavePath();
QString keyProfileLoadPath();
QString keyThemeIndex();
QString keySplashDark();
QString keyDefaultOutlineColor();
QString keySelectedOutlineColor();
QString defaultOutlineColor();  // "#919191"
QString selectedOutlineColor(); // "#FF0000"

// The stored theme: 0 or 1; anything else (missing, not an integer, another number) is 0.
int themeIndexFrom(const YAML::Node& node);

// Writes both Marks colours where they are missing; stored values stay as they are.
void writeMarksDefaultsIfMissing(ZCore::ZSettings& settings);

// The stored directory when it exists, otherwise the fallback (and *fell_back set).
QString dirOrFallback(const QString& stored, const QString& fallback, bool* fell_back);

// The dialogs' filters from the translated filter text. With two or more entries the save dialog
// offers the second alone, the load dialog all with the second selected. With fewer, both get the
// whole text with its first entry selected (no entry at all: the whole text, nothing selected).
struct TDialogFilters
{
    QStringList save_filters;
    QString save_selected;
    QStringList load_filters;
    QString load_selected;
};
TDialogFilters dialogFilters(const QString& filter_text);

} // namespace ProfileSettings
} // namespace Shared
} // namespace Controller
