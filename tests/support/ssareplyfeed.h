#pragma once

// SSA spectra handed to the loaded SSA data scan as the instrument's 0xDA00 replies would arrive:
// the scan takes its next slice (takeNextSliceForReply) and processScanReply gets that slice's part
// of the spectrum, so the reply handling, accumulators, processor and signals run as in a sweep, with
// no link or queue and in the scan's own rotation order. Keep the scan paused (nothing is queued).
//
//   TolvexTest::SSAReplyFeed::sweep(4, [](ESSARangeNo r) { return spectrum(r); });

#include "core/common/tdevicereply.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QVector>

#include <functional>

namespace TolvexTest {
namespace SSAReplyFeed {

// A 0xDA00 reply holding the points (n float32 MHz, then n float32 levels, little-endian).
ZData::TDeviceReply scanReply(const QVector<ZData::SSA::DS::SSAScanPoint>& points);

// Answers slices until `ranges` different ranges each took one whole sweep (a slice that ends at
// the range's last point); a slice gets points [start, start + count) of spectrum(range). The scan
// stores only replies on its range's grid, as an instrument sends them: a range whose window does
// not hold its spectrum (one point per range point, evenly spaced) first gets its window set from
// the spectrum's first to its last point. False when the scan is not loaded or the sweeps did not
// complete (a spectrum with fewer points than its range, or uneven, is never stored).
bool sweep(int ranges, const std::function<QVector<ZData::SSA::DS::SSAScanPoint>(ZData::SSA::ESSARangeNo)>& spectrum);

} // namespace SSAReplyFeed
} // namespace TolvexTest
