#pragma once

// ZChart::SSA::ASSAMarkProcess — how an SSA marker turns its point into readout texts and a delta
// marker into its offset from the reference, through the view's mark-data processor. The marker owns
// one (SSSAMarkProcessFreq) and replaces it with its type or the view's chart type.

#include <QString>

namespace ZChart {
namespace SSA {

class SSADataMarkProcessor;
class ZSSAChartView;
class ZSSAMark;

class ASSAMarkProcess
{
public:
    // A missing marker, view or mark-data processor is an assertion.
    explicit ASSAMarkProcess(ZSSAMark* target_mark);
    virtual ~ASSAMarkProcess();
    ASSAMarkProcess(const ASSAMarkProcess&) = delete;
    ASSAMarkProcess& operator=(const ASSAMarkProcess&) = delete;

    // The state's value: own frequency minus the reference's, in MHz.
    virtual void updateDelta() = 0;
    virtual QString getValueText() = 0;
    virtual QString getDeltaText() = 0;
    // The marker's whole entry of the readout table.
    virtual QString getMarkText() = 0;

protected:
    ZSSAChartView* _chart_view = nullptr;
    ZSSAMark* _target_mark = nullptr;
    SSADataMarkProcessor* _mark_processor = nullptr;
};

} // namespace SSA
} // namespace ZChart
