#pragma once

#include "core/services/VNA/cal/acalibdata.h"

namespace ZData {
namespace PR {
namespace CAL {

// PR calibration data sets walk the replies of a read-back cycle with part counter 0.
using APRCalibData = VNA::CAL::ACalibData;

} // namespace CAL
} // namespace PR
} // namespace ZData
