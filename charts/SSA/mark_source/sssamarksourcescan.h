#pragma once

// ZChart::SSA::MarkSource::SSSAMarkSourceScan — the live spectrum under a marker on series 0: the
// processed points of the view's scan range (data scan), positions on the view's live series, and
// the range's configured start, stop and point count for the frequency-to-index conversion.

#include "charts/SSA/assamarksource.h"

namespace ZChart {
namespace SSA {
namespace MarkSource {

class SSSAMarkSourceScan : public ASSAMarkSource
{
public:
    using ASSAMarkSource::ASSAMarkSource;

    ZData::SSA::DS::SSAScanPoint getPoint(int idx) override;
    bool isValidPointIdx(int idx) override;
    QPointF getChartPoint(int idx) override;
    double getStartMHz() override;
    double getStopMHz() override;
    double getSpanMHz() override;
    int getPointsCount() override;
};

} // namespace MarkSource
} // namespace SSA
} // namespace ZChart
