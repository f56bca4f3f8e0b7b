#pragma once

#include "core/services/VNA/cal/tcalibrange.h"

#include <QVector>
#include <QtGlobal>

#include <complex>

namespace ZData {
namespace VNA {
namespace CAL {

// Reads a calibration array at a frequency of the scan: the one lookup of the error correction and
// of copying a standard between calibrations of different ranges.
namespace CalibLookup {

// Entries the array of a range holds (its points, at most the array capacity).
int heldPoints(const TCalibRange& range);

// Frequency of scan point m, single precision as the correction uses it:
// (single)(m · step) + (single)start.
inline float scanFrequency(const TScanGeometry& scan, int m)
{
    return float(double(m) * scan.step_hz) + float(scan.start_hz);
}

// True when the range equals the scan range (start and stop in whole Hz and the point count): the
// entries are then used by index.
bool isSameRange(const TCalibRange& range, const TScanGeometry& scan);

// The value at f. Below the range the first entry, at or above its stop the last one; between two
// entries the linear blend, unless a band edge lies between them (then the entry on f's side of the
// last such edge). Never reads past the held entries; a range of one point or step 0 gives entry 0.
std::complex<float> valueAt(const std::complex<float>* entries, const TCalibRange& range, float f,
                            const QVector<quint64>& band_edges);

// Entry used for scan point m when the ranges are the same (kept within the held entries).
inline int sameRangeIndex(const TCalibRange& range, int m)
{
    const int held = heldPoints(range);
    return m < held ? m : held - 1;
}

} // namespace CalibLookup

} // namespace CAL
} // namespace VNA
} // namespace ZData
