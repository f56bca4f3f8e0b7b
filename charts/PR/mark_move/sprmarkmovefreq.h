#pragma once

// ZChart::PR::MarkMove::SPRMarkMoveFreq — moves a PR mark on a frequency chart (every type but DTF), in MHz: the shared
// rules of charts/common/tmarkmove.h.

#include "charts/PR/aprmarkmove.h"

namespace ZChart {
namespace PR {
namespace MarkMove {

class SPRMarkMoveFreq : public Abstract::TMarkMoveFreq<PRMarkTraits>
{
public:
    using TMarkMoveFreq::TMarkMoveFreq;
};

} // namespace MarkMove
} // namespace PR
} // namespace ZChart
