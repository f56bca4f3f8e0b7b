#pragma once

// Fills a two-channel trace (".s2p") from the current sweep: the processed S11 points into the S11
// list, the processed S21 points into the S21 list, both with the scan range's frequencies.

#include "core/services/PR/trm/iprtracesfillstrat.h"

namespace ZData {
namespace PR {
namespace TrM {
namespace Fill {

class PRTracesFillStratS21 : public IPRTracesFillStrat
{
public:
    PRTracesFillStratS21() = default;
    ~PRTracesFillStratS21() override = default;

    void fill(PRTraceData* trace) override;
};

} // namespace Fill
} // namespace TrM
} // namespace PR
} // namespace ZData
