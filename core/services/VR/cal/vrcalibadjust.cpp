/*
 * Builds the VR calibration adjust, tagged "VRCalibAdjust", and sets up its standards directory
 * from the given calibration store at construction.
 */
#include "core/services/VR/cal/vrcalibadjust.h"

#include "core/common/zassert.h"
#include "core/services/VR/cal/vrcalibstore.h"

namespace ZData {
namespace VR {
namespace CAL {

VRCalibAdjust::VRCalibAdjust(const VRCalibStore* calib_store) : VNA::CAL::CalibAdjust(QStringLiteral("VRCalibAdjust"))
{
    setUpStandardsDir(calib_store);
}

} // namespace CAL
} // namespace VR
} // namespace ZData
