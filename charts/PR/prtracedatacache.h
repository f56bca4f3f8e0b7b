#pragma once

// Turns a stored PR trace into chart points of a PR chart view: one channel, one chart type, through
// the view's scan-data processor. It keeps no points and converts anew on every call, so a trace
// shows in whatever chart type the view has now. Whole-trace types (group delay, unwrapped phase,
// DTF) work on the trace's own points and spacing, not on the current scan range.

#include "charts/PR/prchartenums.h"
#include "core/services/PR/prtypes.h"

#include <QPointF>
#include <QPointer>
#include <QVector>

namespace ZData {
namespace PR {
namespace TrM {
class PRTraceData;
} // namespace TrM
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {

class PRChartScanDataProcessor;

class PRTraceDataCache
{
public:
    // Neither is owned; the view keeps the cache no longer than the trace.
    PRTraceDataCache(PRChartScanDataProcessor* ds_processor, ZData::PR::TrM::PRTraceData* trace_data);

    // The trace's points of the channel (S21 for S21, S11 for anything else) as chart points of the
    // type; on the Cartesian types but DTF, X is the frequency in MHz plus i * 1e-9 (strictly
    // increasing). Empty when the trace holds no point on the channel.
    QVector<QPointF> getChartPoints(ZData::PR::EPRScanChannels channel, EPRChartType type) const;

    ZData::PR::TrM::PRTraceData* getTraceData() const;

private:
    PRChartScanDataProcessor* _ds_processor;
    // The store deletes its traces; a trace gone reads as none.
    QPointer<ZData::PR::TrM::PRTraceData> _trace_data;
};

} // namespace PR
} // namespace ZChart
