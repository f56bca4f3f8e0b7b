#pragma once

#include "core/services/PR/cal/tprcalibrange.h"
#include "core/services/VNA/cal/caliblookup.h"

namespace ZData {
namespace PR {
namespace CAL {

namespace PRCalibLookup = VNA::CAL::CalibLookup;

} // namespace CAL
} // namespace PR
} // namespace ZData
