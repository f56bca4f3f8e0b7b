#include "charts/common/seriestools.h"

#include <QChart>
#include <QGraphicsItem>
#include <QPixmapCache>
#include <QXYSeries>

#include <algorithm>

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

void addStaticSeries(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series)
{
    addCachedSeries(chart, series);
}

void addCachedSeries(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series)
{
    // The chart makes the series' graphics item a child of itself when the series is added; the item
    // is not reachable otherwise, so it is the child that was not there before.
    const QList<QGraphicsItem*> before = chart->childItems();
    chart->addSeries(series);
    bool cached = false;
    for (QGraphicsItem* item : chart->childItems()) {
        if (!before.contains(item)) {
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
            cached = true;
        }
    }
    // Each cached series holds a plot-sized pixmap; Qt's default cache (10 MB) would drop them in
    // turn with four views of a live series and several traces each.
    constexpr int MIN_CACHE_KB = 96 * 1024;
    if (cached && QPixmapCache::cacheLimit() < MIN_CACHE_KB)
        QPixmapCache::setCacheLimit(MIN_CACHE_KB);
}

} // namespace ZChart
