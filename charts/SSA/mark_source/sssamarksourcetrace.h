#pragma once

// ZChart::SSA::MarkSource::SSSAMarkSourceTrace — a stored SSA trace under a marker: the entry
// (series - 1) of the SSA traces store, resolved once at construction. An entry that is not there
// is an assertion and leaves a source without points, which reads nothing.

#include "charts/SSA/assamarksource.h"

#include <QPointer>

namespace ZData {
namespace SSA {
namespace TrM {
class SSATraceData;
}
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {
namespace MarkSource {

class SSSAMarkSourceTrace : public ASSAMarkSource
{
public:
    explicit SSSAMarkSourceTrace(ZSSAMark* target_mark);

    ZData::SSA::DS::SSAScanPoint getPoint(int idx) override;
    bool isValidPointIdx(int idx) override;
    QPointF getChartPoint(int idx) override;
    double getStartMHz() override;
    double getStopMHz() override;
    double getSpanMHz() override;
    int getPointsCount() override;

private:
    // The store deletes its traces; a trace gone reads as none.
    QPointer<ZData::SSA::TrM::SSATraceData> _trace_data;
};

} // namespace MarkSource
} // namespace SSA
} // namespace ZChart
