#pragma once

// ZChart::VR::ZVRMarkState — the record of one marker of a VR chart view. Every ZVRMark owns one.
// The fields, their defaults and the movability rule are those of the shared mark record
// (charts/common/tmarkstate.h) over the VR mark enumerations.
//
// The mark, its strategies, the marks store and table and the mark toolbox read and write it.

#include "charts/VR/vrchartenums.h"
#include "charts/common/tmarkstate.h"

namespace ZChart {
namespace VR {

class ZVRMark;

class ZVRMarkState : public Abstract::TMarkState<ZVRMark, EVRMarkType, EVRMarkModType>
{
public:
    using TMarkState::TMarkState;
};

} // namespace VR
} // namespace ZChart
