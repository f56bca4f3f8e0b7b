/*
 * Converts a stored trace's measured points into chart points through the scan-data processor at
 * every call, keeping nothing between calls.
 */
#include "charts/VR/vrtracedatacache.h"

#include "charts/VR/vrchartscandataprocessor.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/VR/trm/vrtracedata.h"

namespace ZChart {
namespace VR {

VRTraceDataCache::VRTraceDataCache(VRChartScanDataProcessor* ds_processor, ZData::VR::TrM::VRTraceData* trace_data)
    : _ds_processor(ds_processor), _trace_data(trace_data)
{
    Z_ASSERT((_ds_processor) != nullptr);
    Z_ASSERT((_trace_data) != nullptr);
}

QVector<QPointF> VRTraceDataCache::getPoints(EVRChartType type) const
{
    // _trace_data is a QPointer, so a deleted trace reads as null here and yields an empty result.
    if (!_trace_data || !_ds_processor || _trace_data->isEmpty())
        return {};
    // A copy: DTF consumes it, and the stored trace stays as it is.
    QVector<ZData::TScanPoint> points = _trace_data->getChannelData();
    // Sized to match the input so convertPoints fills it index by index.
    QVector<QPointF> out(points.size());
    _ds_processor->convertPoints(points, out, type);
    // Circular and DTF charts keep the processor's X. Elsewhere X becomes MHz plus i·1e-9:
    // 2,000,000 Hz at index 3 gives 2.000000003, so equal frequencies still stay strictly
    // increasing.
    if (!isCircularChartType(type) && type != EVRChartType::DTF)
        Utility::ZMath::scaleAndSpreadX(out, 1000000, 1e-9);
    return out;
}

ZData::VR::TrM::VRTraceData* VRTraceDataCache::getTraceData() const
{
    return _trace_data;
}

} // namespace VR
} // namespace ZChart
