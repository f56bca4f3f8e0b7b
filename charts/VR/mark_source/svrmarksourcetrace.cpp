#include "charts/VR/mark_source/svrmarksourcetrace.h"

#include "charts/VR/vrservicelookup.h"
#include "charts/VR/zvrmark.h"
#include "core/common/zassert.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <algorithm>

namespace ZChart {
namespace VR {
namespace MarkSource {

// Binds a mark to one stored trace of the VR traces store, picked once at construction from the
// mark's series index. After that, every getter reads through a QPointer, so a trace that is
// destroyed turns into a null source that reads as empty.
SVRMarkSourceTrace::SVRMarkSourceTrace(ZVRMark* target_mark) : AVRMarkSource(target_mark)
{
    ZData::VR::SVRTraces* vr_traces = findVRTraces();
    Z_ASSERT((vr_traces) != nullptr);
    ZData::VR::TrM::VRTracesStore* traces_store = vr_traces ? vr_traces->getTracesStore() : nullptr;
    Z_ASSERT((traces_store) != nullptr);
    // Series 1 reads trace 0; series 0 or a null mark gives -1, and then no trace is chosen.
    const int position = target_mark ? int(target_mark->getSeriesIdx()) - 1 : -1;
    // An index past the stored trace count leaves _trace_data null, which the assertion below
    // reports.
    if (traces_store && position >= 0 && position < traces_store->getTracesCount())
        _trace_data = traces_store->getTrace(position);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::TScanPoint SVRMarkSourceTrace::getPoint(int idx) const
{
    if (!_trace_data || _trace_data->isEmpty())
        return ZData::TScanPoint();
    const ZData::TScanPoints& points = _trace_data->getChannelData();
    // The list may be shorter than the announced count (a short file): never read past it.
    const int last = std::min(getPoints(), int(points.size())) - 1;
    if (last < 0)
        return ZData::TScanPoint();
    return points.at(std::max(0, std::min(idx, last)));
}

bool SVRMarkSourceTrace::isValidPointIdx(int idx) const
{
    if (!_trace_data || _trace_data->isEmpty())
        return false;
    // Compares against the announced count, not the stored list, and has no lower bound.
    return getPoints() > idx;
}

double SVRMarkSourceTrace::getStart() const
{
    // Each range getter returns 0.0 once the trace is gone.
    return _trace_data ? _trace_data->getStart().toMHz() : 0.0;
}

double SVRMarkSourceTrace::getStop() const
{
    return _trace_data ? _trace_data->getStop().toMHz() : 0.0;
}

double SVRMarkSourceTrace::getSpan() const
{
    return _trace_data ? _trace_data->getSpan().toMHz() : 0.0;
}

int SVRMarkSourceTrace::getPoints() const
{
    return _trace_data ? int(_trace_data->getPoints()) : 0;
}

} // namespace MarkSource
} // namespace VR
} // namespace ZChart
