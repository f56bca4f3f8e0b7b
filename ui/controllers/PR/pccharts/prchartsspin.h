#pragma once

// Small builders shared by the PR chart settings panels: spin boxes with the panels' look and
// English decimal point, and the usual field row (label, stretch, input, unit).

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLocale>
#include <initializer_list>

namespace Ui {
namespace PR {
namespace PgCharts_Page {

inline void setSpinRange(QDoubleSpinBox* sb, int decimals, double min, double max, double step)
{
    const bool was_blocked = sb->blockSignals(true);
    sb->setDecimals(decimals);
    sb->setRange(min, max);
    sb->setSingleStep(step);
    sb->blockSignals(was_blocked);
}

inline QDoubleSpinBox* makeSpinBox(int decimals, double min, double max, double step)
{
    auto* sb = new QDoubleSpinBox();
    sb->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    sb->setStyleSheet(QStringLiteral("font-size: 14pt"));
    setSpinRange(sb, decimals, min, max, step);
    return sb;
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

} // namespace PgCharts_Page
} // namespace PR
} // namespace Ui
