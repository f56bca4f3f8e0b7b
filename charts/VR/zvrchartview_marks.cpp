// The VR chart view: hosting of its marks store and readout panel, mouse press and double-click.
#include "charts/VR/zvrchartview.h"

#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarksstore.h"
#include "charts/VR/zvrmarkstable.h"
#include "charts/common/markshosting.h"
#include "core/managers/stm/zsettings.h"

#include <QDebug>
#include <QXYSeries>

namespace ZChart {
namespace VR {

bool ZVRChartView::areMarksVisible() const
{
    // With no marks store the marks count as visible.
    return _marks_store ? _marks_store->areMarksVisible() : true;
}

void ZVRChartView::createClassOverlays()
{
    // The overlays are built with the last remembered theme, which is -1 if no theme has come yet.
    Abstract::MarksHosting::createOverlays<ZVRMarksStore, ZVRMarksTable>(this, _marks_store, _marks_table, _marks_table_proxy,
                                                                        _theme_index);
}

void ZVRChartView::removeClassOverlays()
{
    Abstract::MarksHosting::removeOverlays(_marks_store, _marks_table, _marks_table_proxy);
}

void ZVRChartView::refitMarksTable()
{
    if (!_marks_table)
        return;
    _marks_table->fitHeight();
    _marks_table->moveToCorner();
    // Mark positions follow the table only after a full sweep, i.e. once the last slice has been
    // processed.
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
    // Only 0 and 1 are remembered for later overlays; any other index still reaches the base and
    // the table.
    if (theme_index == 0 || theme_index == 1)
        _theme_index = theme_index;
    if (_marks_table)
        _marks_table->setTheme(theme_index);
}

void ZVRChartView::restoreSeriesDependent()
{
    if (_series_dependent_restored)
        return;
    // Set before the read, so a failed read or a missing store doesn't make every later sweep
    // retry.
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
    Abstract::MarksHosting::pressOnMark<ZVRMark>(this, _marks_store, event);
}

void ZVRChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const quint16 series_idx = _target_series_idx;
    const QtCharts::QXYSeries* series =
        (event && _marks_store && isValidSeriesIdx(series_idx)) ? getSeries(series_idx) : nullptr;
    const auto value_at = [this, series_idx](const QPointF& pos) { return valueAtPosition(series_idx, pos); };
    if (!Abstract::MarksHosting::doubleClickForMark(_marks_store, event, series ? series->count() : 0, value_at))
        AVNAChartView::mouseDoubleClickEvent(event);
}

} // namespace VR
} // namespace ZChart
