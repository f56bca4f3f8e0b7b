#pragma once

// ZChart::PR::ZPRMarkState — the record of one marker of a PR chart view. Every ZPRMark owns one.
// The fields, their defaults and the movability rule are those of the shared mark record
// (charts/common/tmarkstate.h) over the PR mark enumerations.
//
// The mark, its strategies, the marks store and table and the mark toolbox read and write it.

#include "charts/PR/prchartenums.h"
#include "charts/common/tmarkstate.h"

namespace ZChart {
namespace PR {

class ZPRMark;

class ZPRMarkState : public Abstract::TMarkState<ZPRMark, EPRMarkType, EPRMarkModType>
{
public:
    using TMarkState::TMarkState;
};

} // namespace PR
} // namespace ZChart
