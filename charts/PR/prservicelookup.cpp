/*
 * Finds the PR data scan and traces services through the configurator's VNA_PR preset, and reads
 * the data scan's range and reference resistance. Each function returns null, false or a fixed
 * default when any link in that chain is missing.
 */
#include "charts/PR/prservicelookup.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"

namespace ZChart {
namespace PR {

ZData::PR::SPRDataScan* findPRDataScan()
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    if (!preset)
        return nullptr;
    // dynamic_cast gives null when the preset's data scan is not an SPRDataScan, so callers see
    // the same null as when there is no preset.
    return dynamic_cast<ZData::PR::SPRDataScan*>(preset->getDataScan());
}

ZData::PR::SPRTraces* findPRTraces()
{
    const ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    if (!preset)
        return nullptr;
    return dynamic_cast<ZData::PR::SPRTraces*>(preset->getTraces());
}

ZData::PR::DS::PRRangeSliced* scanRangeOf(const ZData::PR::SPRDataScan* data_scan)
{
    return data_scan ? data_scan->getScanRange() : nullptr;
}

bool readScanRangeMHz(const ZData::PR::SPRDataScan* data_scan, double& start_mhz, double& stop_mhz, int& points)
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(data_scan);
    if (!range)
        return false;
    // The outputs are written only on success; on false they keep the caller's values.
    start_mhz = range->getStart().toMHz();
    stop_mhz = range->getStop().toMHz();
    points = range->getPoints();
    return true;
}

float effectiveRefResist(const ZData::PR::SPRDataScan* data_scan)
{
    return data_scan ? data_scan->getEffectiveRefResist() : 50.0f;
}

} // namespace PR
} // namespace ZChart
