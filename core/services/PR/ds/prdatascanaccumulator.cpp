/*
 * Supplies the shared scan accumulator with the PR scan range's point count.
 */
#include "core/services/PR/ds/prdatascanaccumulator.h"

#include "core/common/zassert.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"

namespace ZData {
namespace PR {
namespace DS {

PRDataScanAccumulator::PRDataScanAccumulator(SPRDataScan* pr_ds) : _pr_ds(pr_ds)
{
    Z_ASSERT((_pr_ds) != nullptr);
}

int PRDataScanAccumulator::rangePoints() const
{
    PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    // Returns -1 when there is no scan range.
    return scan_range ? scan_range->getPoints() : -1;
}

} // namespace DS
} // namespace PR
} // namespace ZData
