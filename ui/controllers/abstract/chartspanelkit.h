#pragma once

// Small builders shared by the chart settings panels of every class: spin boxes with the panels'
// look and English decimal point, the usual field row (label, stretch, input, unit), the blocked
// setter that loads a widget without writing back, and the spin sizes a class gives its panels.

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLocale>
#include <initializer_list>

namespace Ui {
namespace PgCharts_Page {

// Decimals, range and single step of a spin box.
struct SpinRange
{
    int decimals;
    double min;
    double max;
    double step;
};

inline void setSpinRange(QDoubleSpinBox* sb, int decimals, double min, double max, double step)
{
    const bool was_blocked = sb->blockSignals(true);
    sb->setDecimals(decimals);
    sb->setRange(min, max);
    sb->setSingleStep(step);
    sb->blockSignals(was_blocked);
}

inline void setSpinRange(QDoubleSpinBox* sb, const SpinRange& r)
{
    setSpinRange(sb, r.decimals, r.min, r.max, r.step);
}

inline QDoubleSpinBox* makeSpinBox(int decimals, double min, double max, double step)
{
    auto* sb = new QDoubleSpinBox();
    sb->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    sb->setStyleSheet(QStringLiteral("font-size: 14pt"));
    setSpinRange(sb, decimals, min, max, step);
    return sb;
}

inline QDoubleSpinBox* makeSpinBox(const SpinRange& r)
{
    return makeSpinBox(r.decimals, r.min, r.max, r.step);
}

// A row of widgets; a null entry is a stretch.
inline QHBoxLayout* fieldRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* w : widgets) {
        if (w)
            row->addWidget(w);
        else
            row->addStretch();
    }
    return row;
}

// Deletes each widget and nulls its pointer.
template <typename... W>
void destroyWidgets(W*&... widgets)
{
    ((delete widgets, widgets = nullptr), ...);
}

inline void equalWidths(QWidget* a, QWidget* b)
{
    a->adjustSize();
    b->adjustSize();
    const int width = qMax(a->width(), b->width());
    a->setFixedWidth(width);
    b->setFixedWidth(width);
}

// Sets a widget's value with its signals blocked (the previous blocking state is restored).
template <typename W, typename F>
void setBlocked(W* widget, F&& set)
{
    const bool was_blocked = widget->blockSignals(true);
    set(widget);
    widget->blockSignals(was_blocked);
}

} // namespace PgCharts_Page
} // namespace Ui
