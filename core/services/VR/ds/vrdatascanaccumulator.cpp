/*
 * Gives the shared accumulator the VR scan range's point count, the count at which a sweep is
 * complete.
 */
#include "core/services/VR/ds/vrdatascanaccumulator.h"

#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

namespace ZData {
namespace VR {
namespace DS {

VRDataScanAccumulator::VRDataScanAccumulator(SVRDataScan* vr_ds) : _vr_ds(vr_ds)
{
    Z_ASSERT((_vr_ds) != nullptr);
}

int VRDataScanAccumulator::rangePoints() const
{
    // Returns -1 when the data scan or its range is missing, after the assertion has reported it.
    VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    return scan_range ? scan_range->getPoints() : -1;
}

} // namespace DS
} // namespace VR
} // namespace ZData
