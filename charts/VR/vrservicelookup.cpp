/*
 * Reaches the VR data scan and traces services through the configurator's VNA_VR preset, and reads
 * span and point count from a scan range.
 */
#include "charts/VR/vrservicelookup.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"

namespace ZChart {
namespace VR {

ZData::VR::SVRDataScan* findVRDataScan()
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    if (!preset)
        return nullptr;
    // dynamic_cast returns null when the preset holds a data scan of another class, so callers get
    // null both for a missing preset and for a wrong type.
    return dynamic_cast<ZData::VR::SVRDataScan*>(preset->getDataScan());
}

ZData::VR::SVRTraces* findVRTraces()
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    if (!preset)
        return nullptr;
    return dynamic_cast<ZData::VR::SVRTraces*>(preset->getTraces());
}

bool readVRSweep(const ZData::VR::SVRDataScan* data_scan, double& span_hz, int& points)
{
    // Fetches the range at call time and defers to the range overload. The outputs are left
    // untouched when this returns false.
    return data_scan && readVRSweep(data_scan->getScanRange(), span_hz, points);
}

bool readVRSweep(const ZData::VR::DS::VRRangeSliced* range, double& span_hz, int& points)
{
    if (!range)
        return false;
    // The outputs are written only on this path.
    span_hz = range->getSpan().toHz();
    points = range->getPoints();
    return true;
}

} // namespace VR
} // namespace ZChart
