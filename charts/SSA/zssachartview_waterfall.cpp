// The SSA chart view: the waterfall under the chart — settings, geometry, one band per sweep, the
// shared time stamp and the out-of-range message.
#include "charts/SSA/zssachartview.h"

#include "charts/SSA/ssawaterfall.h"
#include "core/common/zassert.h"
#include "core/services/ssa/sssadatascan.h"

#include <QChart>
#include <QDebug>
#include <QElapsedTimer>
#include <QGraphicsLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>
#include <QTime>

using namespace QtCharts;

namespace ZChart {
namespace SSA {

namespace {

// Shared by all SSA views: the bands since the last time stamp, and the timer that keeps the
// out-of-range message to one every two seconds.
int s_stamp_counter = 0;
QElapsedTimer s_message_timer;
bool s_message_timer_started = false;

constexpr int STAMP_EVERY = 17;
constexpr qint64 MESSAGE_INTERVAL_MS = 2000;

} // namespace

int ZSSAChartView::setWaterfallScale(quint8 idx)
{
    _waterfall_scale_idx = idx;
    _waterfall_scale = idx > 2 ? 50 : 20 + 10 * idx;
    return _waterfall_scale;
}

void ZSSAChartView::setWaterfallEnabled(int on)
{
    _waterfall_enabled = on;
    redrawWaterfall(on);
}

void ZSSAChartView::redrawWaterfall(int enabled)
{
    Z_ASSERT((_ssa_ds) != nullptr);
    if (!_ssa_ds)
        return;
    const ZData::SSA::ESSARangeNo range_no = getTargetScanRange();
    if (!_ssa_ds->hasScanData(range_no)) {
        // Switching off gives the chart its height back also before the range has data.
        if (enabled != 1 && _chart)
            hideWaterfall();
        return;
    }
    QVector<ZData::SSA::DS::SSAScanPoint> points;
    _ssa_ds->copyProcessedPoints(range_no, &points);
    drawWaterfall(points, enabled);
}

void ZSSAChartView::ensureChart()
{
    if (_chart)
        return;
    _chart = new QChart();
    _chart->setTheme(QChart::ChartThemeDark);
    _chart->setAnimationOptions(QChart::NoAnimation);
    setChart(_chart);
}

void ZSSAChartView::updateWaterfallGeometry()
{
    ensureChart();
    const int h = int(_chart->size().height());
    _waterfall_height = h / 2;
    _chart_height = h;
}

void ZSSAChartView::resizeEvent(QResizeEvent* event)
{
    AChartView::resizeEvent(event);
    updateMarksTableGeometry();
    updateWaterfallGeometry();
    placeWaterfall();
}

void ZSSAChartView::placeWaterfall()
{
    // The picture itself is remade at the next band; until then the old one moves with the edge.
    if (_waterfall_enabled != 1 || !_chart)
        return;
    _chart->resize(_chart->size().width(), _waterfall_height);
    for (QGraphicsItem* item : qAsConst(_waterfall_items))
        item->setPos(0, _waterfall_height);
}

void ZSSAChartView::hideWaterfall()
{
    qDeleteAll(_waterfall_items);
    _waterfall_items.clear();
    if (QGraphicsLayout* layout = _chart->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    // Before the first resize the chart keeps the height it has.
    if (_chart_height > 0)
        _chart->resize(int(_chart->size().width()), _chart_height);
}

QColor ZSSAChartView::getWaterfallColor(int scale, float level, float floor) const
{
    return QColor(waterfallColor(_waterfall_palette, scale, level, floor));
}

void ZSSAChartView::drawWaterfall(const QVector<ZData::SSA::DS::SSAScanPoint>& points, int enabled)
{
    if (points.isEmpty())
        return;
    ensureChart();
    if (enabled != 1) {
        hideWaterfall();
        return;
    }
    const int w = int(_chart->size().width());
    if (QGraphicsLayout* layout = _chart->layout())
        layout->setContentsMargins(0, 0, 0, 0);
    _chart->resize(w, _waterfall_height);

    if (_waterfall_image.width() != w || _waterfall_image.height() != _waterfall_height) {
        const QSize size(w, _waterfall_height);
        if (w <= 0 || _waterfall_height <= 0) {
            // Views that are loaded but never shown have no height: one line per size.
            if (_reported_bad_waterfall_size != size) {
                _reported_bad_waterfall_size = size;
                qWarning().noquote()
                    << QStringLiteral("Invalid waterfall image size: width=%1, height=%2").arg(w).arg(_waterfall_height);
            }
            return;
        }
        _waterfall_image = QImage(size, QImage::Format_ARGB32);
        _waterfall_image.fill(Qt::black);
    }

    const SSAWaterfallBand band =
        drawWaterfallBand(_waterfall_image, points, waterfallRows(_waterfall_speed), _waterfall_palette, _waterfall_scale);
    if (!band.drawn) {
        qWarning().noquote() << QStringLiteral("Invalid frequency range: minFreq=%1, maxFreq=%2")
                                    .arg(double(band.min_freq))
                                    .arg(double(band.max_freq));
        return;
    }
    if (!s_message_timer_started) {
        s_message_timer.start();
        s_message_timer_started = true;
    }
    if (band.skipped > 0 && s_message_timer.elapsed() > MESSAGE_INTERVAL_MS) {
        qWarning().noquote() << "Waterfall:" << band.skipped << "points had out-of-range X; skipped";
        s_message_timer.restart();
    }
    const int stamp_count = s_stamp_counter++;
    if (stamp_count >= STAMP_EVERY - 1) {
        QPainter painter(&_waterfall_image);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(5, 15), QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
        s_stamp_counter = 0;
    }

    const QPixmap pixmap = QPixmap::fromImage(_waterfall_image);
    if (pixmap.isNull()) {
        qWarning().noquote() << "pixmap fail";
        return;
    }
    qDeleteAll(_waterfall_items);
    _waterfall_items.clear();
    auto* item = new QGraphicsPixmapItem(pixmap);
    item->setPos(0, _waterfall_height);
    if (QGraphicsScene* chart_scene = _chart->scene())
        chart_scene->addItem(item);
    _waterfall_items.append(item);
    viewport()->update();
}

} // namespace SSA
} // namespace ZChart
