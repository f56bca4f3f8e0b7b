#pragma once

// ZChart::VR::MarkMove::SVRMarkMoveDTF — moves a VR mark on the DTF chart, in the unit of the DTF domain (ns or m): the shared
// rules of charts/common/tmarkmove.h.

#include "charts/VR/avrmarkmove.h"

namespace ZChart {
namespace VR {
namespace MarkMove {

class SVRMarkMoveDTF : public Abstract::TMarkMoveDTF<VRMarkTraits>
{
public:
    using TMarkMoveDTF::TMarkMoveDTF;
};

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
