#pragma once

#include "core/services/VNA/cal/tscangeometry.h"

namespace ZData {
namespace PR {
namespace CAL {

// The scan frequencies the PR calibration lookup and range matches read.
using TPRScanGeometry = VNA::CAL::TScanGeometry;

} // namespace CAL
} // namespace PR
} // namespace ZData
