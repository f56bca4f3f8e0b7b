/*
 * Builds the PR DTF configuration: it finds the PR data scan once and gives the shared DTF class a
 * reader for the current sweep.
 */
#include "charts/PR/config/prconfigdtf.h"

#include "charts/PR/prservicelookup.h"
#include "core/common/zassert.h"
#include "core/services/PR/ds/prrangesliced.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigDTF::PRConfigDTF(QString name) : ChartConfigDTF(std::move(name))
{
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
    // The reader returns false when no range is available and leaves span and points untouched;
    // otherwise it fills the span in Hz and the point count from the bound or data-scan range.
    setSweepReader([this](double& span_hz, int& points) {
        const ZData::PR::DS::PRRangeSliced* range = getScanRange();
        if (!range)
            return false;
        span_hz = range->getSpan().toHz();
        points = range->getPoints();
        return true;
    });
}

const ZData::PR::DS::PRRangeSliced* PRConfigDTF::getScanRange() const
{
    // A bound range wins; without one, the data scan's range is looked up again on each call.
    return _bound_range ? _bound_range : scanRangeOf(_pr_ds);
}

} // namespace Config
} // namespace PR
} // namespace ZChart
