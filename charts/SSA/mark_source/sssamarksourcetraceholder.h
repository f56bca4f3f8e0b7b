#pragma once

// ZChart::SSA::MarkSource::SSSAMarkSourceTraceHolder — the trace holder under a marker: this view's
// own holder curve (its SSA points), not the shared holder buffer; start, stop and span 0 while the
// curve is empty.

#include "charts/SSA/assamarksource.h"

namespace ZChart {
namespace SSA {
namespace MarkSource {

class SSSAMarkSourceTraceHolder : public ASSAMarkSource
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

private:
    int count() const;
};

} // namespace MarkSource
} // namespace SSA
} // namespace ZChart
