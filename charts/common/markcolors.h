#pragma once

// The colour a chart mark paints in, shared by the marks of every class: the selected colour on a
// selected mark, the default one otherwise, each replaced by a valid custom colour while the mark
// uses custom colours (an invalid custom colour means "not set").

#include <QColor>

namespace ZChart {
namespace Abstract {

inline QColor resolveOutlineColor(const QColor& default_color, const QColor& selected_color, bool use_custom,
                                  const QColor& custom_default, const QColor& custom_selected, bool selected)
{
    if (selected)
        return use_custom && custom_selected.isValid() ? custom_selected : selected_color;
    return use_custom && custom_default.isValid() ? custom_default : default_color;
}

} // namespace Abstract
} // namespace ZChart
