#pragma once

// Fills SSA traces from the SSA data scan: a trace with the range's current points (range FIRST:
// the processed spectrum; the others: their accumulated points), in MHz and level as they are; the
// holder by one refresh from the trace-holder buffer.

#include "core/services/ssa/trm/issatracesfillstrat.h"

namespace ZData {
namespace SSA {
namespace TrM {
namespace Fill {

class SSATracesFillStratS11 : public ISSATracesFillStrat
{
public:
    ~SSATracesFillStratS11() override = default;
    void fill(SSATraceData* trace, ESSARangeNo range) override;
    void fillHolder(SSATraceHolderData* holder) override;
};

} // namespace Fill
} // namespace TrM
} // namespace SSA
} // namespace ZData
