/*
 * Holds one trace series unit per channel for a single stored trace and shows on the chart only
 * the unit of the view's current channel. The units' visibility and color signals are re-emitted
 * with their channel attached. updateSeries() converts the points anew from the trace cache for
 * whatever channel and chart type the view has at that moment. Only visibility is saved and
 * restored, under one settings group per channel.
 */
#include "charts/PR/prtraceseriesstore.h"

#include "charts/PR/prtracedatacache.h"
#include "charts/PR/zprchartview.h"
#include "charts/common/traceseriesunit.h"
#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"

#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>

using ZData::PR::EPRScanChannels;

namespace ZChart {
namespace PR {

namespace {

// This order fixes the unit indexes: S11 at 0 and S21 at 1, which unit() relies on.
const EPRScanChannels CHANNELS[] = {EPRScanChannels::S11, EPRScanChannels::S21};

} // namespace

PRTraceSeriesStore::PRTraceSeriesStore(ZPRChartView* chart_view, PRTraceDataCache* trace_cache)
    : QObject(nullptr), _chart_view(chart_view), _trace_cache(trace_cache)
{
    Z_ASSERT((_chart_view) != nullptr);
    Z_ASSERT((_trace_cache) != nullptr);
    for (EPRScanChannels channel : CHANNELS) {
        auto* series_unit = new TraceSeriesUnit();
        // Each lambda captures its channel, so listeners learn which of the two series changed.
        connect(series_unit, &TraceSeriesUnit::signalChangedVisibility, this,
                [this, channel] { Q_EMIT signalChangedSeriesVisibility(channel); });
        connect(series_unit, &TraceSeriesUnit::signalChangedColor, this,
                [this, channel] { Q_EMIT signalChangedSeriesColor(channel); });
        _units.append(series_unit);
    }
    // Called here so the trace is on the chart as soon as the store is constructed.
    updateSeries();
}

PRTraceSeriesStore::~PRTraceSeriesStore()
{
    // The units are created with new and no parent, so the store deletes them itself.
    qDeleteAll(_units);
}

TraceSeriesUnit* PRTraceSeriesStore::unit(EPRScanChannels channel) const
{
    // Any channel other than S21 maps to the S11 unit.
    return _units.at(channel == EPRScanChannels::S21 ? 1 : 0);
}

void PRTraceSeriesStore::updateSeries()
{
    if (!_chart_view || !_trace_cache)
        return;
    const EPRScanChannels channel = _chart_view->getScanChannel();
    TraceSeriesUnit* shown = unit(channel);
    // Detaching the other unit first leaves at most one of this trace's series on the chart.
    for (TraceSeriesUnit* other : qAsConst(_units))
        if (other != shown)
            other->detach();
    shown->show(_chart_view->chart(), _chart_view->getAxisX(), _chart_view->getAxisY(),
                _trace_cache->getChartPoints(channel, _chart_view->getChartType()));
}

bool PRTraceSeriesStore::isSeriesEmpty(EPRScanChannels channel) const
{
    return unit(channel)->isEmpty();
}

void PRTraceSeriesStore::setSeriesVisible(EPRScanChannels channel, bool visible)
{
    unit(channel)->setVisible(visible);
}

bool PRTraceSeriesStore::isSeriesVisible(EPRScanChannels channel) const
{
    return unit(channel)->isVisible();
}

void PRTraceSeriesStore::setSeriesColor(EPRScanChannels channel, const QColor& color)
{
    unit(channel)->setColor(color);
}

QColor PRTraceSeriesStore::getSeriesColor(EPRScanChannels channel) const
{
    return unit(channel)->color();
}

QtCharts::QLineSeries* PRTraceSeriesStore::getSeries(EPRScanChannels channel) const
{
    return unit(channel)->series();
}

void PRTraceSeriesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRTraceSeriesStore::saveSettings(ZCore::ZSettings& settings)
{
    for (EPRScanChannels channel : CHANNELS) {
        // Each channel's visibility goes under a group named by its printed channel, so the two
        // entries do not overwrite each other; every beginGroup is paired with endGroup before the
        // next channel.
        settings.beginGroup(EnumPrinter::toString(channel));
        unit(channel)->saveVisibility(settings);
        settings.endGroup();
    }
}

void PRTraceSeriesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    for (EPRScanChannels channel : CHANNELS) {
        // Reads back the same per-channel groups that saveSettings writes.
        settings.beginGroup(EnumPrinter::toString(channel));
        unit(channel)->restoreVisibility(settings);
        settings.endGroup();
    }
}

} // namespace PR
} // namespace ZChart
