/*
 * Implements the holder's live refresh. Each getData copies the data scan's trace-holder buffer
 * and recomputes the count, start and stop from it. The start and stop setters only reset the span
 * from those refreshed fields.
 */
#include "core/services/ssa/trm/ssatraceholderdata.h"

#include "core/common/zassert.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/trm/ssadatascanlookup.h"

namespace ZData {
namespace SSA {
namespace TrM {

SSATraceHolderData::SSATraceHolderData(int points, const ZCommon::TFrequency& start,
                                       const ZCommon::TFrequency& stop)
    : SSATraceData(points, start, stop)
{
}

QVector<DS::SSAScanPoint>& SSATraceHolderData::getData()
{
    SSSADataScan* ssa_ds = findSSADataScan();
    Z_ASSERT((ssa_ds) != nullptr);
    const QVector<DS::SSAScanPoint>* buffer = ssa_ds ? &ssa_ds->getTraceHolderData() : nullptr;
    if (!buffer || buffer->isEmpty()) {
        // Cleared at every such call, so an empty list that a caller changed earlier is handed out
        // empty again.
        _h_empty.clear();
        return _h_empty;
    }
    _h_points = *buffer;
    // The count is set to the buffer's length. It is not the count the holder was constructed
    // with.
    setPoints(quint32(_h_points.size()));
    // Converts MHz to Hz. For example, a first point at 100.5 MHz gives 100500000 Hz.
    _h_start = ZCommon::TFrequency::fromHz(double(_h_points.first().frequency) * 1000000.0);
    _h_stop = ZCommon::TFrequency::fromHz(double(_h_points.last().frequency) * 1000000.0);
    return _h_points;
}

void SSATraceHolderData::setStart(const ZCommon::TFrequency& start)
{
    Q_UNUSED(start)
    setSpan(_h_stop - _h_start);
}

void SSATraceHolderData::setStop(const ZCommon::TFrequency& stop)
{
    Q_UNUSED(stop)
    setSpan(_h_stop - _h_start);
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
