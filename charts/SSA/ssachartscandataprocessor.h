#pragma once

// The scan-data processor of an SSA chart view: the positions of the lowest and the highest point
// of a series, which the view keeps per series for the marks that follow them. The view builds it
// once and calls create() right after (binds the SSA data scan).

#include "core/common/ifactorymethod.h"

#include <QPair>
#include <QPointF>
#include <QVector>

namespace ZData {
namespace SSA {
class SSSADataScan;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

class ZSSAChartView;

class SSAChartScanDataProcessor : public ZCore::IFactoryMethod
{
public:
    explicit SSAChartScanDataProcessor(ZSSAChartView* chart_view);
    ~SSAChartScanDataProcessor() override;
    SSAChartScanDataProcessor(const SSAChartScanDataProcessor&) = delete;
    SSAChartScanDataProcessor& operator=(const SSAChartScanDataProcessor&) = delete;

    bool create() override;

    // (index of the first lowest y, index of the last highest y); (0, 0) for fewer than two points.
    QPair<int, int> getMinMaxIndexes(const QVector<QPointF>& points) const;

private:
    ZSSAChartView* _chart_view;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
};

} // namespace SSA
} // namespace ZChart
