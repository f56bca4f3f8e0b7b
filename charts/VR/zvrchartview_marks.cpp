// The VR chart view: hosting of its marks store and readout panel, mouse press and double-click.
#include "charts/VR/zvrchartview.h"

#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QXYSeries>

#include <cmath>

namespace ZChart {
namespace VR {

namespace {

// The event position rounded to the nearest whole pixel, halves upwards.
QPoint roundedPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

} // namespace

bool ZVRChartView::areMarksVisible() const
{
    return _marks_store ? _marks_store->areMarksVisible() : true;
}

void ZVRChartView::createClassOverlays()
{
    _marks_store = new ZVRMarksStore(this);
    // The table reads the store, so the store comes first.
    _marks_table = new ZVRMarksTable(this);
    // A theme given before this load also holds for the new panel.
    if (_theme_index >= 0)
        _marks_table->setTheme(_theme_index);
    _marks_table_proxy = scene()->addWidget(_marks_table);
}

void ZVRChartView::removeClassOverlays()
{
    if (_marks_table_proxy) {
        if (_marks_table_proxy->scene())
            _marks_table_proxy->scene()->removeItem(_marks_table_proxy);
        delete _marks_table_proxy; // deletes the table with it
    }
    _marks_table_proxy = nullptr;
    _marks_table = nullptr;
    delete _marks_store;
    _marks_store = nullptr;
}

void ZVRChartView::refitMarksTable()
{
    if (!_marks_table)
        return;
    _marks_table->fitHeight();
    _marks_table->moveToCorner();
    if (_is_last_slice_processed)
        _marks_table->updateMarksPos();
}

void ZVRChartView::zoomChanged()
{
    if (_marks_table)
        _marks_table->updateMarksPos();
}

void ZVRChartView::slotThemeChanged(int theme_index)
{
    // The theme's colours, then the decor back on top (AVNAChartView).
    AVNAChartView::slotThemeChanged(theme_index);
    if (theme_index == 0 || theme_index == 1)
        _theme_index = theme_index;
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

void ZVRChartView::restoreSeriesDependent()
{
    if (_series_dependent_restored)
        return;
    _series_dependent_restored = true;
    // The marks of the view come back from this group.
    ZCore::ZSettings copy;
    if (!beginCornerRead(copy, "restoreSeriesDependent") || !_marks_store)
        return;
    const ZCore::ZSettings& settings = copy;
    _marks_store->restoreSettings(settings);
    settings.endAllGroups();
}

void ZVRChartView::mousePressEvent(QMouseEvent* event)
{
    AVNAChartView::mousePressEvent(event);
    if (!event || !_marks_store)
        return;
    auto* mark = dynamic_cast<ZVRMark*>(itemAt(roundedPos(event)));
    if (mark && _marks_store->holds(mark)) {
        _marks_store->selectMark(mark);
        event->accept();
    }
}

void ZVRChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const quint16 series_idx = _target_series_idx;
    const QtCharts::QXYSeries* series =
        (event && _marks_store && isValidSeriesIdx(series_idx)) ? getSeries(series_idx) : nullptr;
    if (!event || !series || series->count() == 0 || event->button() != Qt::LeftButton) {
        AVNAChartView::mouseDoubleClickEvent(event);
        return;
    }
    const double x = valueAtPosition(series_idx, QPointF(roundedPos(event)));
    _marks_store->createMark(true, x);
    event->accept();
}

} // namespace VR
} // namespace ZChart
