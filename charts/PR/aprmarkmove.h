#pragma once

// ZChart::PR::APRMarkMove — how a PR mark moves along the X axis: the shared move strategy
// (charts/common/tmarkmove.h) over the PR types. Implementations: MarkMove::SPRMarkMoveFreq (every
// chart type but DTF, in MHz) and MarkMove::SPRMarkMoveDTF (the DTF chart, in the unit of the DTF
// domain).

#include "charts/PR/prmarktraits.h"
#include "charts/common/tmarkmove.h"

namespace ZChart {
namespace PR {

class APRMarkMove : public Abstract::TMarkMove<PRMarkTraits>
{
public:
    using TMarkMove::TMarkMove;
};

} // namespace PR
} // namespace ZChart
