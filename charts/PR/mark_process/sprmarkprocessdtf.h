#pragma once

// ZChart::PR::MarkProcess::SPRMarkProcessDTF — the readouts of a PR mark on the DTF chart: the shared
// rules of charts/common/tmarkprocess.h.

#include "charts/PR/aprmarkprocess.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

class SPRMarkProcessDTF : public Abstract::TMarkProcessDTF<PRMarkTraits>
{
public:
    using TMarkProcessDTF::TMarkProcessDTF;
};

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
