#include "charts/PR/prservicelookup.h"

#include "core/services/PR/ds/prrangesliced.h"

namespace ZChart {
namespace PR {

ZData::PR::SPRDataScan* findPRDataScan()
{
    return nullptr;
}

ZData::PR::DS::PRRangeSliced* scanRangeOf(const ZData::PR::SPRDataScan* data_scan)
{
    (void)data_scan;
    return nullptr;
}

bool readScanRangeMHz(const ZData::PR::SPRDataScan* data_scan, double& start_mhz, double& stop_mhz, int& points)
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(data_scan);
    if (!range)
        return false;
    start_mhz = range->getStart().toMHz();
    stop_mhz = range->getStop().toMHz();
    points = range->getPoints();
    return true;
}

float effectiveRefResist(const ZData::PR::SPRDataScan* data_scan)
{
    (void)data_scan;
    return 50.0f;
}

} // namespace PR
} // namespace ZChart
