#pragma once

// How a new trace is filled from the current sweep of the PR data scan: which channel lists it gets
// and which processed points go into them (with the scan range's frequencies).

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData;

class IPRTracesFillStrat
{
public:
    virtual ~IPRTracesFillStrat() = default;
    virtual void fill(PRTraceData* trace) = 0;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
