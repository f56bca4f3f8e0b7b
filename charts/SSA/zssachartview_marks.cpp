// The SSA chart view: hosting of its marks store and readout table, mouse press and double click,
// and the markers' settings.
#include "charts/SSA/zssachartview.h"

#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarksstore.h"
#include "charts/SSA/zssamarkstable.h"
#include "charts/common/markshosting.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QChart>
#include <QDebug>
#include <QMouseEvent>
#include <QXYSeries>


namespace ZChart {
namespace SSA {

void ZSSAChartView::createMarksOverlays()
{
    // The last known theme index goes along so that the table's text matches a theme given before
    // the overlays existed; it is -1 if none was.
    Abstract::MarksHosting::createOverlays<ZSSAMarksStore, ZSSAMarksTable>(this, _marks_store, _marks_table,
                                                                           _marks_table_proxy, _theme_index);
}

void ZSSAChartView::removeMarksOverlays()
{
    Abstract::MarksHosting::removeOverlays(_marks_store, _marks_table, _marks_table_proxy);
}

void ZSSAChartView::removeOverlays()
{
    // The base overlays are removed first, the marks store and table after them.
    AChartView::removeOverlays();
    removeMarksOverlays();
}

void ZSSAChartView::loadMarksConnections()
{
    // Kept with the active connections, which belong to the switched-on state; without a chart
    // nothing is connected.
    if (_chart)
        _active_connections << connect(_chart, &QtCharts::QChart::plotAreaChanged, this,
                                       &ZSSAChartView::slotPlotAreaChanged);
}

void ZSSAChartView::slotPlotAreaChanged()
{
    updateMarksTableGeometry();
}

void ZSSAChartView::slotThemeChanged(int theme_index)
{
    AChartView::slotThemeChanged(theme_index);
    // Remembered so that overlays created later pick up the same theme.
    _theme_index = theme_index;
    if (_marks_table)
        _marks_table->setTextTheme(theme_index);
}

void ZSSAChartView::updateMarksTableGeometry()
{
    if (!_marks_table)
        return;
    _marks_table->fitToView();
    // Markers are re-placed only after a whole sweep, when their series hold points.
    if (_sweep_completed)
        _marks_table->refreshMarks();
}

void ZSSAChartView::refreshMarks()
{
    if (_marks_table)
        _marks_table->refreshMarks();
}

void ZSSAChartView::relocateMarks()
{
    if (_marks_table)
        _marks_table->relocateMarks();
}

void ZSSAChartView::updateMarksText()
{
    Z_ASSERT((_marks_table) != nullptr);
    // Unlike refreshMarks and relocateMarks, a missing table is asserted here: callers must run
    // this only while the overlays exist.
    if (_marks_table)
        _marks_table->updateText();
}

void ZSSAChartView::switchMarksStore(bool on)
{
    Z_ASSERT((_marks_store) != nullptr);
    if (!_marks_store)
        return;
    if (on)
        _marks_store->switchOn();
    else
        _marks_store->switchOff();
}

void ZSSAChartView::restoreSeriesDependent()
{
    // The flag is set before reading, so a failed read is not retried until the flag is cleared
    // again.
    if (_series_dependent_restored)
        return;
    _series_dependent_restored = true;
    ZCore::ZSettings copy;
    // beginCornerRead fills the copy and opens the corner's group in it; on false nothing is read.
    if (!beginCornerRead(copy, "restoreSeriesDependent"))
        return;
    const ZCore::ZSettings& settings = copy;
    if (_marks_store)
        _marks_store->restoreSettings(settings);
    // Closes every group opened on the copy by beginCornerRead.
    settings.endAllGroups();
}

void ZSSAChartView::mousePressEvent(QMouseEvent* event)
{
    AChartView::mousePressEvent(event);
    Abstract::MarksHosting::pressOnMark<ZSSAMark>(this, _marks_store, event);
}

void ZSSAChartView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const quint16 series_idx = _target_series_idx;
    // Without an event or a marks store the series is null and the helper is told the series has 0
    // points.
    const QtCharts::QXYSeries* series = (event && _marks_store) ? getSeries(series_idx) : nullptr;
    // The click position is mapped from widget to scene before the nearest X of the target series
    // is looked up.
    const auto value_at = [this, series_idx](const QPointF& pos) { return getNearestPointX(series_idx, mapToScene(pos.toPoint())); };
    // When the helper does not take the click, the plain QGraphicsView handling runs.
    if (!Abstract::MarksHosting::doubleClickForMark(_marks_store, event, series ? series->count() : 0, value_at))
        QGraphicsView::mouseDoubleClickEvent(event);
}

// ---- settings: the markers' keys inside Charts / <corner>

void ZSSAChartView::generateMarksDefaults(ZCore::ZSettings& settings)
{
    // Store first, then table, each only while it exists; saving keeps the same order.
    if (_marks_store)
        _marks_store->generateDefaultSettings(settings);
    if (_marks_table)
        _marks_table->generateDefaultSettings(settings);
}

void ZSSAChartView::saveMarksSettings(ZCore::ZSettings& settings)
{
    if (_marks_store)
        _marks_store->saveSettings(settings);
    if (_marks_table)
        _marks_table->saveSettings(settings);
}

void ZSSAChartView::restoreMarksTableSettings(const ZCore::ZSettings& settings)
{
    if (_marks_table)
        _marks_table->restoreSettings(settings);
}

} // namespace SSA
} // namespace ZChart
