#pragma once

// Building blocks of Ui::MainWindow's setup functions (private to the form's sources).
//
// FORM_W / FORM_L create an object and give it the member's own name as object name, so member and
// object names cannot drift apart. Widgets are created directly under their final parent; nothing
// here polishes a widget or computes a size, so hidden pages cost only their construction.

#include "ui/forms/ui_mainwindow.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLatin1String>

// member = new Type(parent), object name "member".
#define FORM_W(member, Type, parent) member = ::Ui::FormBuild::make<Type>(#member, parent)
// member = new Type() for a layout that is then added to another layout.
#define FORM_L(member, Type) member = ::Ui::FormBuild::makeLayout<Type>(#member)
// The shared frame of a menu page: the page under nav_bar_menu with its QGridLayout, the scroll area
// in row 0 and the scroll area's content widget.
#define FORM_PAGE(page, grid, scroll, content, takes_focus, has_frame)                                   \
    ::Ui::FormBuild::buildPage(nav_bar_menu, page, #page, grid, #grid, scroll, #scroll, content, #content, \
                               takes_focus, has_frame, 0)
// As FORM_PAGE with the scroll area in another row of the page's grid.
#define FORM_PAGE_AT_ROW(page, grid, scroll, content, takes_focus, has_frame, row)                       \
    ::Ui::FormBuild::buildPage(nav_bar_menu, page, #page, grid, #grid, scroll, #scroll, content, #content, \
                               takes_focus, has_frame, row)

namespace Ui {
namespace FormBuild {

template <typename T, typename P>
T* make(const char* name, P* parent)
{
    T* object = new T(parent);
    object->setObjectName(QLatin1String(name));
    return object;
}

template <typename T>
T* makeLayout(const char* name)
{
    T* layout = new T();
    layout->setObjectName(QLatin1String(name));
    return layout;
}

enum : bool { NO_FOCUS = false, TAKES_FOCUS = true, NO_FRAME = false, HAS_FRAME = true };

// Page: maximum width 410; grid margins 0, horizontal spacing 0, vertical spacing 15; scroll area
// (maximum width 410, widget-resizable) in the row, column 0, as the grid's first item; content widget
// with maximum width 406. The content is handed to the scroll area while still empty, so nothing of
// the page is measured (or polished) before the page is first shown.
void buildPage(QStackedWidget* stack, QWidget*& page, const char* page_name, QGridLayout*& grid,
               const char* grid_name, QScrollArea*& scroll, const char* scroll_name, QWidget*& content,
               const char* content_name, bool takes_focus, bool has_frame, int row);

// Content layout of a page: spacing 15, margins 10, 10, 10, 5.
void setPageContentMargins(QBoxLayout* layout);
// Appends the page's trailing vertical spacer (20 by height, Minimum/Expanding), with stretch 1
// unless stretch is false.
QSpacerItem* addTrailingSpacer(QBoxLayout* layout, int height, bool stretch = true);
// A horizontal spacer of the size, Expanding/Minimum unless told otherwise.
QSpacerItem* hSpacer(int width = 40, int height = 20, QSizePolicy::Policy h = QSizePolicy::Expanding,
                     QSizePolicy::Policy v = QSizePolicy::Minimum);

void setPointSize(QWidget* widget, int point_size);
void setPolicy(QWidget* widget, QSizePolicy::Policy h, QSizePolicy::Policy v, int h_stretch = 0);
void setFixedWidthRange(QWidget* widget, int width);
// An icon of one resource file (Normal mode, Off state), shown at size by size.
void setIcon(QAbstractButton* button, const char* resource, int size);
// Horizontal line of the shadow.
void makeHLine(QFrame* line, QFrame::Shadow shadow = QFrame::Raised);
// Section title: 16 pt, centred horizontally and vertically.
void makeSectionTitle(QLabel* label);
// A frequency field: maximum length 20 and a clear button.
void makeFreqField(QLineEdit* field);

} // namespace FormBuild
} // namespace Ui
