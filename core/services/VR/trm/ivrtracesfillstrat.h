#pragma once

// How a new VR trace is filled from the current sweep of the VR data scan.

namespace ZData {
namespace VR {
namespace TrM {

class VRTraceData;

class IVRTracesFillStrat
{
public:
    virtual ~IVRTracesFillStrat() = default;
    virtual void fill(VRTraceData* trace) = 0;
};

} // namespace TrM
} // namespace VR
} // namespace ZData
