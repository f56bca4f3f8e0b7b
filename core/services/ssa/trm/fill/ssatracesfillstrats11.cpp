#include "core/services/ssa/trm/fill/ssatracesfillstrats11.h"

#include "core/common/zassert.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/trm/ssadatascanlookup.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"

namespace ZData {
namespace SSA {
namespace TrM {
namespace Fill {

void SSATracesFillStratS11::fill(SSATraceData* trace, ESSARangeNo range)
{
    if (!trace)
        return;
    SSSADataScan* ssa_ds = findSSADataScan();
    Z_ASSERT((ssa_ds) != nullptr);
    if (!ssa_ds)
        return;
    const DS::SSARangeSliced* scan_range = ssa_ds->getScanRange(range);
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    ssa_ds->copyProcessedPoints(range, &trace->getData());
}

void SSATracesFillStratS11::fillHolder(SSATraceHolderData* holder)
{
    // The holder finds the data scan itself (and asserts when there is none).
    if (holder)
        holder->getData();
}

} // namespace Fill
} // namespace TrM
} // namespace SSA
} // namespace ZData
