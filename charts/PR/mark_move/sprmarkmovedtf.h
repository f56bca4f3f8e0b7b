#pragma once

// ZChart::PR::MarkMove::SPRMarkMoveDTF — moves a PR mark on the DTF chart, in the unit of the DTF domain (ns or m): the shared
// rules of charts/common/tmarkmove.h.

#include "charts/PR/aprmarkmove.h"

namespace ZChart {
namespace PR {
namespace MarkMove {

class SPRMarkMoveDTF : public Abstract::TMarkMoveDTF<PRMarkTraits>
{
public:
    using TMarkMoveDTF::TMarkMoveDTF;
};

} // namespace MarkMove
} // namespace PR
} // namespace ZChart
