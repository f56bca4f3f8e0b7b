#pragma once

// One chart arrangement: how the four chart views of a device class share the main window's chart
// grid, with its preview picture. Corner i (ZCommon::EChartArrangeCorners: UL, UR, BL, BR) addresses
// the view whose chart arrange is i. A cell with row -1 hides that view; otherwise the view occupies
// (row, column) spanning rowSpan rows and columnSpan columns.

#include <QPixmap>
#include <QString>
#include <QtGlobal>

#include <array>

namespace UI {
namespace UIConfig {

struct ChartArrangeCell
{
    qint8 row = -1;
    qint8 column = 0;
    qint8 row_span = 0;
    qint8 column_span = 0;

    bool isHidden() const { return row == -1; }
    bool operator==(const ChartArrangeCell& other) const
    {
        return row == other.row && column == other.column && row_span == other.row_span
               && column_span == other.column_span;
    }
};

struct ChartArrange
{
    static constexpr int CORNERS = 4;
    using Cells = std::array<ChartArrangeCell, CORNERS>;

    ChartArrange() = default;
    // The picture is the resource at the path turned about its centre by the angle (degrees,
    // clockwise on screen).
    ChartArrange(const Cells& cells, const QString& picture_path, double angle);

    QPixmap picture;
    Cells cells;
};

} // namespace UIConfig
} // namespace UI
