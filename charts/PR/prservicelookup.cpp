#include "charts/PR/prservicelookup.h"

namespace ZChart {
namespace PR {

ZData::PR::SPRDataScan* findPRDataScan()
{
    return nullptr;
}

bool readScanSpanAndPoints(const ZData::PR::SPRDataScan* data_scan, double& span_hz, int& points)
{
    (void)data_scan;
    span_hz = 0.0;
    points = 0;
    return false;
}

} // namespace PR
} // namespace ZChart
