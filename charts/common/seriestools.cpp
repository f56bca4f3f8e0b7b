#include "charts/common/seriestools.h"

#include <QXYSeries>

#include <cmath>

namespace ZChart {

const QVector<QColor>& seriesColors()
{
    static const QVector<QColor> colors = [] {
        QVector<QColor> list;
        const char* names[] = {"#38AD6B", "#2FACE8", "#EB8817", "#EC5EFF", "#00E5BB", "#8500E5", "#FFFFFF"};
        for (int i = 0; i < 7; ++i) {
            QColor color{QLatin1String(names[i])};
            if (i > 0)
                color.setAlphaF(0.45);
            list.append(color);
        }
        return list;
    }();
    return colors;
}

int nearestPointIndex(const QVector<QPointF>& points, const QPointF& value, bool planar)
{
    int nearest = 0;
    double best = -1.0;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF& p = points.at(i);
        const double d = planar ? std::hypot(value.x() - p.x(), value.y() - p.y()) : std::fabs(value.x() - p.x());
        if (best < 0.0 || d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

void replaceSeriesPoints(QtCharts::QXYSeries* series, const QVector<QPointF>& points)
{
    if (series)
        series->replace(points);
}

quint16 targetAfterTraceRemoval(quint16 target, int removed_trace)
{
    if (removed_trace >= 0 && int(target) >= removed_trace + 1 && target > 0)
        return quint16(target - 1);
    return target;
}

} // namespace ZChart
