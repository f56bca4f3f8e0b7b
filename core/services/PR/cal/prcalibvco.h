#pragma once

#include "core/services/VNA/cal/calibvco.h"

namespace ZData {
namespace PR {
namespace CAL {

// The VCO tables of a PR calibration; part counter 0 counts the two tables of a read-back cycle.
class PRCalibVCO : public VNA::CAL::CalibVCO
{
public:
    PRCalibVCO() : VNA::CAL::CalibVCO(2, 0) {}
};

} // namespace CAL
} // namespace PR
} // namespace ZData
