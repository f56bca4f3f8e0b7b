// The three SSA mark sources.
#include "charts/SSA/mark_source/sssamarksourcescan.h"
#include "charts/SSA/mark_source/sssamarksourcetrace.h"
#include "charts/SSA/mark_source/sssamarksourcetraceholder.h"

#include "charts/SSA/ssaservicelookup.h"
#include "charts/SSA/zssachartview.h"
#include "charts/SSA/zssamark.h"
#include "charts/SSA/zssamarkstate.h"
#include "charts/common/markindex.h"
#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssatraces.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesstore.h"

using ZData::SSA::DS::SSAScanPoint;

namespace ZChart {
namespace SSA {
namespace MarkSource {

namespace {

// Reads a point from a point list with the index passed through MarkIndex::clampIdx, so any index
// reads some point of a non-empty list.
SSAScanPoint pointIn(const QVector<SSAScanPoint>& points, int idx)
{
    // This check comes first because clamping into an empty list has no index to give.
    if (points.isEmpty())
        return SSAScanPoint{0.0f, 0.0f};
    return points.at(MarkIndex::clampIdx(idx, points.size()));
}

} // namespace

// ---- live spectrum

SSAScanPoint SSSAMarkSourceScan::getPoint(int idx)
{
    // Without the data scan or the view the point is zero, the same fallback the other sources
    // use.
    if (!_ssa_ds || !_chart_view)
        return SSAScanPoint{0.0f, 0.0f};
    // The read goes through the view's current target scan range, so the same index can name a
    // different point after the range changes.
    return _ssa_ds->getProcessedPoint(_chart_view->getTargetScanRange(), idx);
}

bool SSSAMarkSourceScan::isValidPointIdx(int idx)
{
    return _ssa_ds && _chart_view && _ssa_ds->isValidPointIdx(_chart_view->getTargetScanRange(), quint16(idx));
}

QPointF SSSAMarkSourceScan::getChartPoint(int idx)
{
    // Positions come from the view's plotted series for the marker's series index, not from
    // getPoint.
    return _chart_view ? _chart_view->getSeriesPoint(_target_mark->getState()->getSeriesIdx(), idx) : QPointF();
}

double SSSAMarkSourceScan::getStartMHz()
{
    // Start, stop, span and count all read the configured range and return 0 without a data scan,
    // view or range. A count of 0 sends the move strategy to index 0.
    const auto* range = _ssa_ds && _chart_view ? _ssa_ds->getScanRange(_chart_view->getTargetScanRange()) : nullptr;
    return range ? range->getStart().toMHz() : 0.0;
}

double SSSAMarkSourceScan::getStopMHz()
{
    const auto* range = _ssa_ds && _chart_view ? _ssa_ds->getScanRange(_chart_view->getTargetScanRange()) : nullptr;
    return range ? range->getStop().toMHz() : 0.0;
}

double SSSAMarkSourceScan::getSpanMHz()
{
    const auto* range = _ssa_ds && _chart_view ? _ssa_ds->getScanRange(_chart_view->getTargetScanRange()) : nullptr;
    return range ? range->getSpan().toMHz() : 0.0;
}

int SSSAMarkSourceScan::getPointsCount()
{
    const auto* range = _ssa_ds && _chart_view ? _ssa_ds->getScanRange(_chart_view->getTargetScanRange()) : nullptr;
    return range ? range->getPoints() : 0;
}

// ---- stored trace

SSSAMarkSourceTrace::SSSAMarkSourceTrace(ZSSAMark* target_mark) : ASSAMarkSource(target_mark)
{
    // The traces store is looked up through the service lookup at construction only; a missing
    // service is asserted and leaves the trace null.
    ZData::SSA::SSSATraces* ssa_trace = findSSATraces();
    Z_ASSERT((ssa_trace) != nullptr);
    ZData::SSA::TrM::SSATracesStore* traces_store = ssa_trace ? ssa_trace->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // Series 1 maps to trace 0 of the store, so the live spectrum's series 0 would ask for entry
    // -1.
    const int idx = int(_target_mark ? _target_mark->getState()->getSeriesIdx() : 0) - 1;
    // The store's getTrace answers null outside its list: nothing is read beyond it.
    _trace_data = traces_store ? traces_store->getTrace(idx) : nullptr;
    // A missing trace leaves _trace_data null, and every method then returns its empty value.
    Z_ASSERT((_trace_data) != nullptr);
}

SSAScanPoint SSSAMarkSourceTrace::getPoint(int idx)
{
    // The trace's data list is read on each call, with the index clamped as in the other sources.
    return _trace_data ? pointIn(_trace_data->getData(), idx) : SSAScanPoint{0.0f, 0.0f};
}

bool SSSAMarkSourceTrace::isValidPointIdx(int idx)
{
    // Validity is judged against the trace's stated point count, not the length of its data list.
    return _trace_data && idx >= 0 && idx < getPointsCount();
}

QPointF SSSAMarkSourceTrace::getChartPoint(int idx)
{
    // As for the live spectrum, the chart position is taken from the plotted series.
    return _chart_view ? _chart_view->getSeriesPoint(_target_mark->getState()->getSeriesIdx(), idx) : QPointF();
}

double SSSAMarkSourceTrace::getStartMHz()
{
    return _trace_data ? _trace_data->getStart().toMHz() : 0.0;
}

double SSSAMarkSourceTrace::getStopMHz()
{
    return _trace_data ? _trace_data->getStop().toMHz() : 0.0;
}

double SSSAMarkSourceTrace::getSpanMHz()
{
    return _trace_data ? _trace_data->getSpan().toMHz() : 0.0;
}

int SSSAMarkSourceTrace::getPointsCount()
{
    return _trace_data ? int(_trace_data->getPoints()) : 0;
}

// ---- trace holder: the view's own holder curve

int SSSAMarkSourceTraceHolder::count() const
{
    // The view's holder curve is read fresh on each call, so the count follows the curve as it
    // changes.
    return _chart_view ? _chart_view->getTraceHolderPoints()->size() : 0;
}

SSAScanPoint SSSAMarkSourceTraceHolder::getPoint(int idx)
{
    return _chart_view ? pointIn(*_chart_view->getTraceHolderPoints(), idx) : SSAScanPoint{0.0f, 0.0f};
}

bool SSSAMarkSourceTraceHolder::isValidPointIdx(int idx)
{
    return idx >= 0 && idx < count();
}

QPointF SSSAMarkSourceTraceHolder::getChartPoint(int idx)
{
    // Unlike the other sources, positions come from the holder points themselves: x is the
    // frequency in MHz and y the level.
    if (count() == 0)
        return QPointF(0.0, 0.0);
    const SSAScanPoint p = getPoint(idx);
    return QPointF(double(p.frequency), double(p.level));
}

double SSSAMarkSourceTraceHolder::getStartMHz()
{
    // Start and stop are the first and last points' frequencies, so the move strategy's even grid
    // spans the curve as stored. Example: points at 100, 101 and 102 MHz give start 100, stop 102
    // and span 2.
    return count() > 0 ? double(_chart_view->getTraceHolderPoints()->first().frequency) : 0.0;
}

double SSSAMarkSourceTraceHolder::getStopMHz()
{
    return count() > 0 ? double(_chart_view->getTraceHolderPoints()->last().frequency) : 0.0;
}

double SSSAMarkSourceTraceHolder::getSpanMHz()
{
    return getStopMHz() - getStartMHz();
}

int SSSAMarkSourceTraceHolder::getPointsCount()
{
    return count();
}

} // namespace MarkSource
} // namespace SSA
} // namespace ZChart
