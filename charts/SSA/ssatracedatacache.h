#pragma once

// Turns a stored SSA trace (or the trace holder, whose data object is a trace as well) into chart
// points of an SSA chart view. It keeps no points: every call reads the trace anew, so the holder
// shows its buffer as it is now. Chart points are (frequency in MHz, level) widened to double, with
// point i's X raised by i * 1e-9 MHz so that two points of one frequency never share an X; the
// axes widen the X range by the same amount. A trace that has gone (the store destroyed it) gives
// no points.

#include "charts/SSA/ssachartenums.h"

#include <QPointF>
#include <QPointer>
#include <QVector>

namespace ZData {
namespace SSA {
namespace TrM {
class SSATraceData;
} // namespace TrM
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class SSAChartScanDataProcessor;

class SSATraceDataCache
{
public:
    // Neither is owned.
    SSATraceDataCache(SSAChartScanDataProcessor* ds_processor, ZData::SSA::TrM::SSATraceData* trace_data);

    // Empty for a trace without points (or none).
    QVector<QPointF> getPoints(ESSAChartType type) const;

    ZData::SSA::TrM::SSATraceData* getTraceData() const;

private:
    SSAChartScanDataProcessor* _ds_processor;
    QPointer<ZData::SSA::TrM::SSATraceData> _trace_data;
};

} // namespace SSA
} // namespace ZChart
