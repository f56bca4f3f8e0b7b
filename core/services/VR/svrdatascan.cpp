#include "core/services/VR/svrdatascan.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/svrcalibration.h"

namespace ZData {
namespace VR {

void SVRDataScan::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_calib = preset ? qobject_cast<SVRCalibration*>(preset->getCalibration()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
}

} // namespace VR
} // namespace ZData
