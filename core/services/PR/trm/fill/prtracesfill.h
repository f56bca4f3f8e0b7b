#pragma once

// The part both fill strategies share: one channel of the current sweep into the trace's list.

#include "core/services/PR/prtypes.h"

namespace ZData {
namespace PR {

class SPRDataScan;

namespace TrM {

class PRTraceData;

namespace Fill {

// The data scan of the VNA_PR preset; null (with the assertion) when there is none.
SPRDataScan* presetDataScan();
// Copies the first min(trace points, processed count) processed points of the channel into the
// trace's list of that channel and gives them the scan range's frequencies. Without a data scan or
// a scan range the list stays empty.
void fillChannel(SPRDataScan* pr_ds, PRTraceData* trace, EPRScanChannels channel);

} // namespace Fill
} // namespace TrM
} // namespace PR
} // namespace ZData
