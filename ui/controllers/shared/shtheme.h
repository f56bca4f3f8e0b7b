#pragma once

// Controller::Shared::Theme — the two colour themes of the application (0 light, 1 dark) and how a
// theme reaches the application and its message boxes. The settings page applies a theme with
// applyTheme() and then announces it (PCShSettings::signalThemeChanged); the device page restyles
// its own boxes with applyMessageBoxTheme().
//
// applyTheme(0): default palette, the application style (Fusion), empty style sheet.
// applyTheme(1): dark palette, the application style (Fusion), the dark line-edit style sheet.
// An application style already in place is kept (Ui::Components::useAppStyle): applying the light
// theme to the window as the start-up built it changes nothing and costs next to nothing.
// Either way the whole style sheet is replaced (the start-up's one included) and message boxes keep
// their 10 pt font. Any other index applies nothing and answers false.

#include <QPalette>
#include <QString>

class QWidget;

namespace Controller {
namespace Shared {
namespace Theme {

constexpr int LIGHT = 0;
constexpr int DARK = 1;
// Point size of every QMessageBox, whatever the theme.
constexpr int MESSAGE_BOX_POINT_SIZE = 10;

QPalette darkPalette();
QString darkStyleSheet();
bool isValidIndex(int index);
bool applyTheme(int index);
// Application palette, then a sheet with the palette's Window and WindowText colours. Null: nothing.
void applyMessageBoxTheme(QWidget* box);

} // namespace Theme
} // namespace Shared
} // namespace Controller
