#pragma once

// How the PR chart layer reaches the PR services: through the configurator's VNA_PR preset, once,
// when a component is constructed. The services are not owned. Every read of the data scan that
// must tolerate its absence goes through here.

namespace ZData {
namespace PR {
class SPRDataScan;
class SPRTraces;
namespace DS {
class PRRangeSliced;
}
} // namespace PR
} // namespace ZData

namespace ZChart {
namespace PR {

// The VNA_PR preset's data scan, or null when there is none.
ZData::PR::SPRDataScan* findPRDataScan();

// The VNA_PR preset's traces service, or null when there is none.
ZData::PR::SPRTraces* findPRTraces();

// The data scan's range; null without a data scan.
ZData::PR::DS::PRRangeSliced* scanRangeOf(const ZData::PR::SPRDataScan* data_scan);

// Start and stop in MHz and point count of the data scan's range; false without one.
bool readScanRangeMHz(const ZData::PR::SPRDataScan* data_scan, double& start_mhz, double& stop_mhz, int& points);

// The reference resistance for display: the data scan's effective value, 50 ohm without one.
float effectiveRefResist(const ZData::PR::SPRDataScan* data_scan);

} // namespace PR
} // namespace ZChart
