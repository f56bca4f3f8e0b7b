/*
 * Wraps one TraceSeriesUnit for a stored trace. updateSeries pulls the cache's points for the
 * view's current chart type and hands them, with the view's chart and axes, to the unit. The
 * setters and getters forward to the unit, and the unit's visibility and colour signals are
 * relayed as this store's own.
 */
#include "charts/VR/vrtraceseriesstore.h"

#include "charts/VR/vrtracedatacache.h"
#include "charts/VR/zvrchartview.h"
#include "charts/common/traceseriesunit.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QChart>
#include <QLineSeries>

namespace ZChart {
namespace VR {

VRTraceSeriesStore::VRTraceSeriesStore(ZVRChartView* chart_view, VRTraceDataCache* trace_cache)
    : QObject(nullptr), _chart_view(chart_view), _trace_cache(trace_cache), _unit(new TraceSeriesUnit())
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_trace_cache) != nullptr);
    // Signal-to-signal connections, so listeners of the store hear the unit's changes directly.
    connect(_unit, &TraceSeriesUnit::signalChangedVisibility, this, &VRTraceSeriesStore::signalChangedSeriesVisibility);
    connect(_unit, &TraceSeriesUnit::signalChangedColor, this, &VRTraceSeriesStore::signalChangedSeriesColor);
    updateSeries();
}

VRTraceSeriesStore::~VRTraceSeriesStore()
{
    delete _unit;
}

void VRTraceSeriesStore::updateSeries()
{
    // _chart_view is a QPointer, so a deleted view makes the store take its series off the chart
    // instead of drawing it.
    if (!_chart_view || !_trace_cache) {
        _unit->detach();
        return;
    }
    // The chart type is read at each call, so a redraw after a type change shows the new
    // conversion.
    _unit->show(_chart_view->chart(), _chart_view->getXAxis(), _chart_view->getYAxis(),
                _trace_cache->getPoints(_chart_view->getChartType()));
}

bool VRTraceSeriesStore::isSeriesEmpty() const
{
    return _unit->isEmpty();
}

void VRTraceSeriesStore::setSeriesVisible(bool visible)
{
    _unit->setVisible(visible);
}

bool VRTraceSeriesStore::isSeriesVisible() const
{
    return _unit->isVisible();
}

void VRTraceSeriesStore::setSeriesColor(const QColor& color)
{
    _unit->setColor(color);
}

QColor VRTraceSeriesStore::getSeriesColor() const
{
    return _unit->color();
}

QtCharts::QLineSeries* VRTraceSeriesStore::getSeries() const
{
    return _unit->series();
}

void VRTraceSeriesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // A trace series writes no defaults.
    Q_UNUSED(settings)
}

void VRTraceSeriesStore::saveSettings(ZCore::ZSettings& settings)
{
    // Only visibility is saved; the colour is not persisted.
    _unit->saveVisibility(settings);
}

void VRTraceSeriesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    _unit->restoreVisibility(settings);
}

} // namespace VR
} // namespace ZChart
