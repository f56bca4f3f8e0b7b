#pragma once

// ZChart::VR::MarkProcess::SVRMarkProcessDTF — the readouts of a VR mark on the DTF chart: the shared
// rules of charts/common/tmarkprocess.h.

#include "charts/VR/avrmarkprocess.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

class SVRMarkProcessDTF : public Abstract::TMarkProcessDTF<VRMarkTraits>
{
public:
    using TMarkProcessDTF::TMarkProcessDTF;
};

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
