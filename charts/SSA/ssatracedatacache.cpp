#include "charts/SSA/ssatracedatacache.h"

#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/ssa/trm/ssatracedata.h"

namespace ZChart {
namespace SSA {

namespace {

constexpr double X_SPREAD_MHZ = 1e-9;

} // namespace

SSATraceDataCache::SSATraceDataCache(SSAChartScanDataProcessor* ds_processor,
                                     ZData::SSA::TrM::SSATraceData* trace_data)
    : _ds_processor(ds_processor), _trace_data(trace_data)
{
    Z_ASSERT((_ds_processor) != nullptr);
    Z_ASSERT((_trace_data) != nullptr);
}

ZData::SSA::TrM::SSATraceData* SSATraceDataCache::getTraceData() const
{
    return _trace_data.data();
}

QVector<QPointF> SSATraceDataCache::getPoints(ESSAChartType type) const
{
    // SPECTRUM is the one chart type: the points are the same for every type the view may have.
    Q_UNUSED(type)
    if (!_trace_data)
        return {};
    const QVector<ZData::SSA::DS::SSAScanPoint>& points = _trace_data->getData();
    QVector<QPointF> out(points.size());
    for (int i = 0; i < points.size(); ++i)
        out[i] = QPointF(double(points.at(i).frequency), double(points.at(i).level));
    Utility::ZMath::scaleAndSpreadX(out, 1, X_SPREAD_MHZ);
    return out;
}

} // namespace SSA
} // namespace ZChart
