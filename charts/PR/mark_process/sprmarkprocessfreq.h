#pragma once

// ZChart::PR::MarkProcess::SPRMarkProcessFreq — the readouts of a PR mark on a frequency chart (every type but DTF): the shared
// rules of charts/common/tmarkprocess.h.

#include "charts/PR/aprmarkprocess.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

class SPRMarkProcessFreq : public Abstract::TMarkProcessFreq<PRMarkTraits>
{
public:
    using TMarkProcessFreq::TMarkProcessFreq;
};

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
