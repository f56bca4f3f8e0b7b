#pragma once

// Ui::Components::createAppStyle — the application's widget style: Fusion, with the icon of the
// line edits' clear button made once and shared.
//
// Fusion makes that icon anew for every line edit that turns its clear button on, loading Qt's own
// picture by file name; the first such load also loads every image-format plug-in of the system to
// ask whether it reads PNG. The main window turns the button on for dozens of fields while it is
// being built. This style reads the same picture once, as PNG, and hands out that one icon; when it
// cannot be read it falls back to Fusion's. Everything else is Fusion's. GUI thread only.

class QStyle;

namespace Ui {
namespace Components {

// A new style for QApplication::setStyle (which takes it over).
QStyle* createAppStyle();

// Whether the style is one that createAppStyle made.
bool isAppStyle(const QStyle* style);

// Makes the application style one of createAppStyle's unless it already is one. Replacing the style
// re-polishes every widget and, for each widget under a widget style sheet (the main window's menu
// pages), applies that sheet again down the widget's whole subtree: for the main window that costs
// several times its construction, for a style that draws exactly like the one it replaces.
void useAppStyle();

} // namespace Components
} // namespace Ui
