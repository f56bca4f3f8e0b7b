#include "core/services/VR/svrcalibration.h"

#include "core/services/VR/svrdatascan.h"

namespace ZData {
namespace VR {

// The data scan hands out no scan range yet: until it does, applyCalibration(data, start, count)
// leaves the points as measured and the correction runs through the overload with a geometry.
bool SVRCalibration::scanGeometry(VNA::CAL::TScanGeometry& geometry) const
{
    Q_UNUSED(geometry)
    return false;
}

} // namespace VR
} // namespace ZData
