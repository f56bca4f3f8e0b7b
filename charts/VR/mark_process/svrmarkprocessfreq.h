#pragma once

// ZChart::VR::MarkProcess::SVRMarkProcessFreq — the readouts of a VR mark on a frequency chart (every type but DTF): the shared
// rules of charts/common/tmarkprocess.h.

#include "charts/VR/avrmarkprocess.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

class SVRMarkProcessFreq : public Abstract::TMarkProcessFreq<VRMarkTraits>
{
public:
    using TMarkProcessFreq::TMarkProcessFreq;
};

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
