/*
 * Serves a mark on series 0 from the PR data scan: points are the processed points of the chosen
 * channel, and the range comes from the scan's range. With no data scan, points are
 * default-constructed, no index is valid and every range figure is 0.
 */
#include "charts/PR/mark_source/sprmarksourcescan.h"

#include "charts/PR/prservicelookup.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"

namespace ZChart {
namespace PR {
namespace MarkSource {

SPRMarkSourceScan::SPRMarkSourceScan(ZPRMark* target_mark) : APRMarkSource(target_mark) {}

ZData::TScanPoint SPRMarkSourceScan::getPoint(ZData::PR::EPRScanChannels channel, int idx) const
{
    return _pr_ds ? _pr_ds->getProcessedPoint(channel, idx) : ZData::TScanPoint();
}

bool SPRMarkSourceScan::isValidPointIdx(ZData::PR::EPRScanChannels channel, int idx) const
{
    return _pr_ds && _pr_ds->isValidPointIdx(channel, idx);
}

double SPRMarkSourceScan::getStart() const
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(_pr_ds);
    // Range figures are converted to MHz, the unit the mark movers compute in.
    return range ? range->getStart().toMHz() : 0.0;
}

double SPRMarkSourceScan::getStop() const
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(_pr_ds);
    return range ? range->getStop().toMHz() : 0.0;
}

double SPRMarkSourceScan::getSpan() const
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(_pr_ds);
    return range ? range->getSpan().toMHz() : 0.0;
}

int SPRMarkSourceScan::getPoints() const
{
    const ZData::PR::DS::PRRangeSliced* range = scanRangeOf(_pr_ds);
    return range ? range->getPoints() : 0;
}

} // namespace MarkSource
} // namespace PR
} // namespace ZChart
