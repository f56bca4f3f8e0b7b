#pragma once

// ZChart::PR::APRMarkProcess — turns a PR mark's position into its readout texts through the view's
// readout processor (PRDataMarkProcessor): the shared process strategy
// (charts/common/tmarkprocess.h) over the PR types. Implementations: MarkProcess::SPRMarkProcessFreq
// (frequency charts) and MarkProcess::SPRMarkProcessDTF (the DTF chart).

#include "charts/PR/prmarktraits.h"
#include "charts/common/tmarkprocess.h"

namespace ZChart {
namespace PR {

class APRMarkProcess : public Abstract::TMarkProcess<PRMarkTraits>
{
public:
    using TMarkProcess::TMarkProcess;
};

} // namespace PR
} // namespace ZChart
