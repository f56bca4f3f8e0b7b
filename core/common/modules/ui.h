#pragma once

// Widget helpers: the application style sheet, date and time stamps, palette and style-sheet
// colours, label texts, window placement, enabling groups of controls and two fire-and-forget ways
// of showing widgets. GUI thread only; no state of its own.

#include <QColor>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QButtonGroup;
class QComboBox;
class QDialog;
class QLabel;
class QScreen;
class QWidget;

namespace Utility {
namespace UI {

QString tag();

// Sets the file's UTF-8 text as the whole application's style sheet; a file that cannot be opened
// logs a warning and the current style sheet stays.
void loadStyleSheet(const QString& path);

// Current local date and time "yyyy-MM-dd_hh.mm.ss" (log files, screenshots, bug reports).
QString dateTimeStamp();
// Current local date "yyyy-MM-dd".
QString dateStamp();
// Current local time "hh.mm.ss" (trace names).
QString timeStamp();

// A solid brush of the colour for the role in every colour group of the widget's palette.
void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// setPaletteColor with QPalette::Button.
void setButtonColor(QWidget* widget, const QColor& colour);
// The active-group brush of the source role goes to the target role in every colour group of the
// target's palette.
void copyPaletteBrush(QWidget* source, QPalette::ColorRole source_role, QWidget* target,
                      QPalette::ColorRole target_role);
// Replaces the style sheet with "color: rgb(r, g, b)".
void setTextColorStyle(QWidget* widget, const QColor& colour);
// Puts "color: rgb(r, g, b); " in front of the widget's style sheet.
void prependTextColorStyle(QWidget* widget, const QColor& colour);

// text + old text / old text + text; a null label fails Z_ASSERT and nothing changes.
void prependLabelText(QLabel* label, const QString& text);
void appendLabelText(QLabel* label, const QString& text);

// Top-left position that centres a frame of the size on the screen geometry: the centre is
// ((left + right) / 2, (top + bottom) / 2) in whole pixels, the halves of the size rounded away from
// zero.
QPoint centeredPosition(const QRect& screen_geometry, const QSize& size);
// Moves the widget to the centre of the screen (the primary screen when none is given).
void setWidgetAtScreenCenter(QWidget* widget, QScreen* screen = nullptr);
// Index of the screen the widget overlaps most, -1 when it overlaps none.
int screenIndexOf(const QWidget* widget);
// Centres the widget on the primary screen when it lies on no screen; otherwise leaves it alone.
void tryToFixWidgetScreenPos(QWidget* widget);

void setButtonGroupEnabled(QButtonGroup* group, bool enabled);
// Enables or disables the row's entry when the model is a QStandardItemModel that holds it;
// otherwise nothing happens.
void setComboBoxItemEnabled(QComboBox* combo_box, int row, bool enabled);

// Shows the dialog without blocking and deletes it (deferred) once it has finished.
void showAndDeleteOnFinish(QDialog* dialog);
// Shows the widget and hides it after msec milliseconds; nothing happens if it is gone by then.
void showTemporarily(QWidget* widget, int msec);

} // namespace UI
} // namespace Utility
