#pragma once

// How a new SSA trace gets its points from the live data: a trace from a scan range's current
// points, the holder from the trace-holder buffer.

#include "core/services/ssa/ssatypes.h"

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceData;
class SSATraceHolderData;

class ISSATracesFillStrat
{
public:
    virtual ~ISSATracesFillStrat() = default;
    virtual void fill(SSATraceData* trace, ESSARangeNo range) = 0;
    virtual void fillHolder(SSATraceHolderData* holder) = 0;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
