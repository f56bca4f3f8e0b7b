#pragma once

// Fills a VR trace from the current sweep: the processed S11 points (at most the trace's point
// count, never past the sweep's points) with the scan range's frequencies.

#include "core/services/VR/trm/ivrtracesfillstrat.h"

namespace ZData {
namespace VR {
namespace TrM {
namespace Fill {

class VRTracesFillStratS11 : public IVRTracesFillStrat
{
public:
    ~VRTracesFillStratS11() override = default;
    void fill(VRTraceData* trace) override;
};

} // namespace Fill
} // namespace TrM
} // namespace VR
} // namespace ZData
