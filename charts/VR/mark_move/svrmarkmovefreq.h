#pragma once

// ZChart::VR::MarkMove::SVRMarkMoveFreq — moves a VR mark on a frequency chart (every type but DTF), in MHz: the shared
// rules of charts/common/tmarkmove.h.

#include "charts/VR/avrmarkmove.h"

namespace ZChart {
namespace VR {
namespace MarkMove {

class SVRMarkMoveFreq : public Abstract::TMarkMoveFreq<VRMarkTraits>
{
public:
    using TMarkMoveFreq::TMarkMoveFreq;
};

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
