#include "charts/VR/vrservicelookup.h"

#include "core/services/VR/ds/vrrangesliced.h"

#include <QtGlobal>

namespace ZChart {
namespace VR {

// The VR class has no data scan of its own yet: the VNA_VR preset runs the null services.
ZData::VR::SVRDataScan* findVRDataScan()
{
    return nullptr;
}

bool readVRSweep(const ZData::VR::SVRDataScan* data_scan, double& span_hz, int& points)
{
    Q_UNUSED(data_scan)
    Q_UNUSED(span_hz)
    Q_UNUSED(points)
    return false;
}

bool readVRSweep(const ZData::VR::DS::VRRangeSliced* range, double& span_hz, int& points)
{
    if (!range)
        return false;
    span_hz = range->getSpan().toHz();
    points = range->getPoints();
    return true;
}

} // namespace VR
} // namespace ZChart
