/*
 * Serves a mark's points and sweep range from the VR data scan _vr_ds. Each getter returns an
 * empty point, 0.0 or 0 points when there is no data scan or it reports no scan range.
 */
#include "charts/VR/mark_source/svrmarksourcescan.h"

#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

namespace ZChart {
namespace VR {
namespace MarkSource {

SVRMarkSourceScan::SVRMarkSourceScan(ZVRMark* target_mark) : AVRMarkSource(target_mark) {}

ZData::TScanPoint SVRMarkSourceScan::getPoint(int idx) const
{
    // The index is passed on to the data scan unchecked.
    return _vr_ds ? _vr_ds->getProcessedPoint(idx) : ZData::TScanPoint();
}

bool SVRMarkSourceScan::isValidPointIdx(int idx) const
{
    // idx is range-checked before the quint16 cast, so 70000 is refused instead of wrapping to
    // 4464, and -1 is refused instead of becoming 65535.
    return _vr_ds && idx >= 0 && idx <= 0xFFFF && _vr_ds->isValidPointIdx(quint16(idx));
}

double SVRMarkSourceScan::getStart() const
{
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    // Frequencies are converted to MHz; each getter fetches the range again on every call.
    return range ? range->getStart().toMHz() : 0.0;
}

double SVRMarkSourceScan::getStop() const
{
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    return range ? range->getStop().toMHz() : 0.0;
}

double SVRMarkSourceScan::getSpan() const
{
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    return range ? range->getSpan().toMHz() : 0.0;
}

int SVRMarkSourceScan::getPoints() const
{
    const ZData::VR::DS::VRRangeSliced* range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    return range ? range->getPoints() : 0;
}

} // namespace MarkSource
} // namespace VR
} // namespace ZChart
