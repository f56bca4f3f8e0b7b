#pragma once

// Pictures of chart views for tests of what the user sees: a grab as the view draws it, a grab with
// every chart item painted afresh (no item keeping a cached picture), and the largest difference of
// one colour channel between two pictures. Header only.

#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QImage>
#include <QList>
#include <QPair>
#include <QRect>

#include <algorithm>
#include <cstdlib>

namespace TolvexTest {

// The view as drawn, in RGB32; only `area` of it when that is given.
inline QImage grabChart(QtCharts::QChartView& view, const QRect& area = QRect())
{
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return area.isNull() ? image : image.copy(area);
}

// The view drawn with every item of its chart (series, backgrounds, axes) painted straight on, then
// the items' cache modes as they were.
inline QImage grabChartUncached(QtCharts::QChartView& view, const QRect& area = QRect())
{
    QList<QPair<QGraphicsItem*, QGraphicsItem::CacheMode>> modes;
    for (QGraphicsItem* item : view.chart()->childItems()) {
        modes.append(qMakePair(item, item->cacheMode()));
        item->setCacheMode(QGraphicsItem::NoCache);
    }
    const QImage image = grabChart(view, area);
    for (const auto& mode : modes)
        mode.first->setCacheMode(mode.second);
    return image;
}

// The largest difference of one colour channel between two pictures of the same size (256 when the
// sizes differ).
inline int channelDistance(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int distance = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            distance = std::max({distance, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return distance;
}

// The number of the chart's own items (series among them) that keep a device-pixel cache.
inline int cachedChartItems(const QtCharts::QChartView& view)
{
    int cached = 0;
    for (const QGraphicsItem* item : view.chart()->childItems())
        cached += item->cacheMode() == QGraphicsItem::DeviceCoordinateCache ? 1 : 0;
    return cached;
}

} // namespace TolvexTest
