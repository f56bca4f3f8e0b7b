/*
 * Serves a mark on a stored trace: the mark's series index picks the trace from the PR traces
 * store, and points and range come from that trace. When no trace could be bound, or the watched
 * one has gone, every call reads as an empty source.
 */
#include "charts/PR/mark_source/sprmarksourcetrace.h"

#include "charts/PR/prservicelookup.h"
#include "charts/PR/zprmark.h"
#include "core/common/zassert.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <algorithm>

namespace ZChart {
namespace PR {
namespace MarkSource {

SPRMarkSourceTrace::SPRMarkSourceTrace(ZPRMark* target_mark) : APRMarkSource(target_mark)
{
    ZData::PR::SPRTraces* pr_trace = findPRTraces();
    Z_ASSERT((pr_trace) != nullptr);
    // The null tests after each assert let construction go on without a service or store, leaving
    // the trace unbound.
    ZData::PR::TrM::PRTracesStore* traces_store = pr_trace ? pr_trace->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // Series 1 maps to trace 0. Series 0, a null mark, or an index at or past the trace count
    // leaves no trace bound.
    const int position = target_mark ? int(target_mark->getSeriesIdx()) - 1 : -1;
    if (traces_store && position >= 0 && position < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(position);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::TScanPoint SPRMarkSourceTrace::getPoint(ZData::PR::EPRScanChannels channel, int idx) const
{
    if (!_trace_data || _trace_data->isChannelEmpty(channel))
        return ZData::TScanPoint();
    const ZData::TScanPoints& points = _trace_data->getChannelData(channel);
    // The list may be shorter than the announced count (a short file): never read past it.
    const int last = std::min(getPoints(), int(points.size())) - 1;
    if (last < 0)
        return ZData::TScanPoint();
    return points.at(std::max(0, std::min(idx, last)));
}

bool SPRMarkSourceTrace::isValidPointIdx(ZData::PR::EPRScanChannels channel, int idx) const
{
    if (!_trace_data || _trace_data->isChannelEmpty(channel))
        return false;
    return getPoints() > idx;
}

double SPRMarkSourceTrace::getStart() const
{
    return _trace_data ? _trace_data->getStart().toMHz() : 0.0;
}

double SPRMarkSourceTrace::getStop() const
{
    return _trace_data ? _trace_data->getStop().toMHz() : 0.0;
}

double SPRMarkSourceTrace::getSpan() const
{
    return _trace_data ? _trace_data->getSpan().toMHz() : 0.0;
}

int SPRMarkSourceTrace::getPoints() const
{
    return _trace_data ? int(_trace_data->getPoints()) : 0;
}

} // namespace MarkSource
} // namespace PR
} // namespace ZChart
