#pragma once

// ZChart::VR::AVRMarkMove — how a VR mark moves along the X axis: the shared move strategy
// (charts/common/tmarkmove.h) over the VR types. Implementations: MarkMove::SVRMarkMoveFreq (every
// chart type but DTF, in MHz) and MarkMove::SVRMarkMoveDTF (the DTF chart, in the unit of the DTF
// domain).

#include "charts/VR/vrmarktraits.h"
#include "charts/common/tmarkmove.h"

namespace ZChart {
namespace VR {

class AVRMarkMove : public Abstract::TMarkMove<VRMarkTraits>
{
public:
    using TMarkMove::TMarkMove;
};

} // namespace VR
} // namespace ZChart
