#pragma once

// How the PR chart layer reaches the PR services: through the configurator's VNA_PR preset, once,
// when a component is constructed. The services are not owned.

namespace ZData {
namespace PR {
class SPRDataScan;
}
} // namespace ZData

namespace ZChart {
namespace PR {

// The VNA_PR preset's data scan, or null when there is none.
ZData::PR::SPRDataScan* findPRDataScan();

// The span in Hz and point count of the data scan's range; false without a data scan or range.
bool readScanSpanAndPoints(const ZData::PR::SPRDataScan* data_scan, double& span_hz, int& points);

} // namespace PR
} // namespace ZChart
