#pragma once

// Turns a stored VR trace (S11) into chart points of a VR chart view's chart type through the view's
// scan-data processor. It keeps no points: every call converts the trace anew, so a change of chart
// type, configuration or reference impedance shows at the next call, and the trace itself is never
// changed (DTF works on a copy, at the trace's own time scale). When the trace declares more points
// than it holds, the points held are used.

#include "charts/VR/vrchartenums.h"

#include <QPointF>
#include <QPointer>
#include <QVector>

namespace ZData {
namespace VR {
namespace TrM {
class VRTraceData;
} // namespace TrM
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {

class VRChartScanDataProcessor;

class VRTraceDataCache
{
public:
    // Neither is owned; the view keeps the cache no longer than the trace.
    VRTraceDataCache(VRChartScanDataProcessor* ds_processor, ZData::VR::TrM::VRTraceData* trace_data);

    // The trace's points as chart points of the type; on the frequency charts X is MHz plus i * 1e-9
    // (strictly increasing). Empty for a trace without points.
    QVector<QPointF> getPoints(EVRChartType type) const;

    ZData::VR::TrM::VRTraceData* getTraceData() const;

private:
    VRChartScanDataProcessor* _ds_processor;
    // The store deletes its traces; a trace gone reads as none.
    QPointer<ZData::VR::TrM::VRTraceData> _trace_data;
};

} // namespace VR
} // namespace ZChart
