#pragma once

// ZChart::VR::AVRMarkProcess — turns a VR mark's position into its readout texts through the view's
// readout processor (VRDataMarkProcessor): the shared process strategy
// (charts/common/tmarkprocess.h) over the VR types. Implementations: MarkProcess::SVRMarkProcessFreq
// (frequency charts) and MarkProcess::SVRMarkProcessDTF (the DTF chart).

#include "charts/VR/vrmarktraits.h"
#include "charts/common/tmarkprocess.h"

namespace ZChart {
namespace VR {

class AVRMarkProcess : public Abstract::TMarkProcess<VRMarkTraits>
{
public:
    using TMarkProcess::TMarkProcess;
};

} // namespace VR
} // namespace ZChart
