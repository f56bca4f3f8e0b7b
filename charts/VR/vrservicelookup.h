#pragma once

// How the VR chart layer reaches the VR services: through the configurator's VNA_VR preset. The
// services are not owned. The data scan builds a new scan range at every load, so callers ask for
// the range each time they need it and keep no pointer to it.

namespace ZData {
namespace VR {
class SVRDataScan;
class SVRTraces;
namespace DS {
class VRRangeSliced;
}
} // namespace VR
} // namespace ZData

namespace ZChart {
namespace VR {

// The VNA_VR preset's data scan, or null when there is none.
ZData::VR::SVRDataScan* findVRDataScan();

// The VNA_VR preset's traces service, or null when there is none.
ZData::VR::SVRTraces* findVRTraces();

// Span in Hz and point count of the data scan's current range; false without a data scan or range.
bool readVRSweep(const ZData::VR::SVRDataScan* data_scan, double& span_hz, int& points);

// Span in Hz and point count of a VR range; false without one.
bool readVRSweep(const ZData::VR::DS::VRRangeSliced* range, double& span_hz, int& points);

} // namespace VR
} // namespace ZChart
