#pragma once

#include "core/services/PR/cal/tprscangeometry.h"
#include "core/services/VNA/cal/tcalibrange.h"

namespace ZData {
namespace PR {
namespace CAL {

// The frequency range one part of a PR calibration was measured over.
using TPRCalibRange = VNA::CAL::TCalibRange;

} // namespace CAL
} // namespace PR
} // namespace ZData
