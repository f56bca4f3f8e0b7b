/*
 * Binds the SSA data scan in create() and finds a series' extreme indexes by passing them to
 * PointMath::findMinMax.
 */
#include "charts/SSA/ssachartscandataprocessor.h"

#include "charts/SSA/ssaservicelookup.h"
#include "charts/common/pointmath.h"
#include "core/common/zassert.h"

namespace ZChart {
namespace SSA {

SSAChartScanDataProcessor::SSAChartScanDataProcessor(ZSSAChartView* chart_view) : _chart_view(chart_view)
{
    Z_ASSERT((_chart_view) != nullptr);
}

SSAChartScanDataProcessor::~SSAChartScanDataProcessor() = default;

bool SSAChartScanDataProcessor::create()
{
    _ssa_ds = findSSADataScan();
    Z_ASSERT((_ssa_ds) != nullptr);
    return _ssa_ds != nullptr;
}

QPair<int, int> SSAChartScanDataProcessor::getMinMaxIndexes(const QVector<QPointF>& points) const
{
    // Starts at (0, 0), so a pair that findMinMax leaves unfilled still names the first point.
    QPair<int, int> min_max(0, 0);
    PointMath::findMinMax(points, min_max);
    return min_max;
}

} // namespace SSA
} // namespace ZChart
