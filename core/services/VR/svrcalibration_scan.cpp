#include "core/services/VR/svrcalibration.h"

#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

namespace ZData {
namespace VR {

bool SVRCalibration::scanGeometry(VNA::CAL::TScanGeometry& geometry) const
{
    DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    geometry.start_hz = scan_range->getStart().toHz();
    geometry.stop_hz = scan_range->getStop().toHz();
    geometry.step_hz = scan_range->getStep().toHz();
    geometry.points = scan_range->getPoints();
    return true;
}

} // namespace VR
} // namespace ZData
