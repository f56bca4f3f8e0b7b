#pragma once

// ZChart::SSA::MarkProcess::SSSAMarkProcessFreq — the readout of every SSA marker, through the
// view's mark-data processor: the values under the marker, their difference to the reference
// marker's point (on the reference's own series), and the marker's entry of the readout table:
//
//   "<label><blanks><frequency> MHz"   23 characters while it fits (a delta marker shows its signed
//   <readout line(s)>                  offset from the reference instead of its frequency)
//   <blank line>

#include "charts/SSA/assamarkprocess.h"

namespace ZChart {
namespace SSA {
namespace MarkProcess {

class SSSAMarkProcessFreq : public ASSAMarkProcess
{
public:
    static constexpr int LINE_WIDTH = 23;

    using ASSAMarkProcess::ASSAMarkProcess;

    void updateDelta() override;
    QString getValueText() override;
    QString getDeltaText() override;
    QString getMarkText() override;

private:
    bool hasOwnPoint() const;
};

} // namespace MarkProcess
} // namespace SSA
} // namespace ZChart
