/*
 * Owns one TraceSeriesUnit and drives it from the view and the trace cache. updateSeries fetches
 * fresh points for the view's chart type and hands them to the unit with the chart and axes.
 * keepOffChart detaches the series for good. The other accessors and settings calls pass through
 * to the unit, whose two change signals are forwarded as the store's own.
 */
#include "charts/SSA/ssatraceseriesstore.h"

#include "charts/SSA/ssatracedatacache.h"
#include "charts/SSA/zssachartview.h"
#include "charts/common/traceseriesunit.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QChart>
#include <QLineSeries>

namespace ZChart {
namespace SSA {

// The unit has no Qt parent and is deleted in the destructor, so the store alone owns it.
SSATraceSeriesStore::SSATraceSeriesStore(ZSSAChartView* chart_view, SSATraceDataCache* trace_cache)
    : QObject(nullptr), _chart_view(chart_view), _trace_cache(trace_cache), _unit(new TraceSeriesUnit())
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_trace_cache) != nullptr);
    connect(_unit, &TraceSeriesUnit::signalChangedVisibility, this, &SSATraceSeriesStore::signalChangedSeriesVisibility);
    connect(_unit, &TraceSeriesUnit::signalChangedColor, this, &SSATraceSeriesStore::signalChangedSeriesColor);
    updateSeries();
}

SSATraceSeriesStore::~SSATraceSeriesStore()
{
    delete _unit;
}

void SSATraceSeriesStore::updateSeries()
{
    // _chart_view is a QPointer, so a destroyed view reads as null here and the series is detached
    // instead of drawn.
    if (!_chart_view || !_trace_cache) {
        _unit->detach();
        return;
    }
    // A null chart refreshes the points and leaves the series off.
    _unit->show(_kept_off_chart ? nullptr : _chart_view->chart(), _chart_view->getAxisX(), _chart_view->getAxisY(),
                _trace_cache->getPoints(_chart_view->getChartType()));
}

void SSATraceSeriesStore::keepOffChart()
{
    _kept_off_chart = true;
    // Once the flag is set, every later updateSeries passes a null chart and only refreshes the
    // points.
    _unit->detach();
}

bool SSATraceSeriesStore::isEmpty() const
{
    return _unit->isEmpty();
}

void SSATraceSeriesStore::setSeriesVisible(bool visible)
{
    _unit->setVisible(visible);
}

bool SSATraceSeriesStore::isSeriesVisible() const
{
    return _unit->isVisible();
}

void SSATraceSeriesStore::setSeriesColor(const QColor& color)
{
    _unit->setColor(color);
}

QColor SSATraceSeriesStore::getSeriesColor() const
{
    return _unit->color();
}

QtCharts::QLineSeries* SSATraceSeriesStore::getSeries() const
{
    return _unit->series();
}

void SSATraceSeriesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void SSATraceSeriesStore::saveSettings(ZCore::ZSettings& settings)
{
    // Only visibility goes to the settings; the colour is left to the view, which sets it when the
    // series has points.
    _unit->saveVisibility(settings);
}

void SSATraceSeriesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    _unit->restoreVisibility(settings);
}

} // namespace SSA
} // namespace ZChart
