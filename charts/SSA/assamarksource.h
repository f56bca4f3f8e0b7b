#pragma once

// ZChart::SSA::ASSAMarkSource — where the points under an SSA marker come from: the live spectrum
// (SSSAMarkSourceScan), a stored trace (SSSAMarkSourceTrace) or the view's trace-holder curve
// (SSSAMarkSourceTraceHolder). The marker owns one and replaces it whenever its series changes.

#include "core/services/ssa/ds/ssascanpoint.h"

#include <QPointF>

namespace ZData {
namespace SSA {
class SSSADataScan;
}
} // namespace ZData

namespace ZChart {
namespace SSA {

class ZSSAChartView;
class ZSSAMark;

class ASSAMarkSource
{
public:
    // A missing marker, view or SSA data scan is an assertion.
    explicit ASSAMarkSource(ZSSAMark* target_mark);
    virtual ~ASSAMarkSource();
    ASSAMarkSource(const ASSAMarkSource&) = delete;
    ASSAMarkSource& operator=(const ASSAMarkSource&) = delete;

    // Frequency in MHz and level; a zero point where there is none.
    virtual ZData::SSA::DS::SSAScanPoint getPoint(int idx) = 0;
    virtual bool isValidPointIdx(int idx) = 0;
    virtual QPointF getChartPoint(int idx) = 0;
    virtual double getStartMHz() = 0;
    virtual double getStopMHz() = 0;
    virtual double getSpanMHz() = 0;
    virtual int getPointsCount() = 0;

protected:
    ZSSAChartView* _chart_view = nullptr;
    ZSSAMark* _target_mark = nullptr;
    ZData::SSA::SSSADataScan* _ssa_ds = nullptr;
};

} // namespace SSA
} // namespace ZChart
