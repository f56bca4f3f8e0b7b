/*
 * Maps a scan frequency onto a stored calibration array. When the stored and scanned ranges agree
 * it goes by index; otherwise it uses clamped linear interpolation, and band edges stop a blend
 * from reaching across them.
 */
#include "core/services/VNA/cal/caliblookup.h"

#include <algorithm>

namespace ZData {
namespace VNA {
namespace CAL {
namespace CalibLookup {

int heldPoints(const TCalibRange& range)
{
    return std::min<int>(range.points, STANDARD_POINTS_CAPACITY);
}

bool isSameRange(const TCalibRange& range, const TScanGeometry& scan)
{
    // Scan bounds are truncated to whole Hz and a non-positive one becomes 0, so a start of
    // 1000000.7 Hz compares as 1000000.
    const quint64 scan_start = scan.start_hz > 0.0 ? quint64(scan.start_hz) : 0;
    const quint64 scan_stop = scan.stop_hz > 0.0 ? quint64(scan.stop_hz) : 0;
    return range.start_hz == scan_start && range.stop_hz == scan_stop && int(range.points) == scan.points;
}

std::complex<float> valueAt(const std::complex<float>* entries, const TCalibRange& range, float f,
                            const QVector<quint64>& band_edges)
{
    const int held = heldPoints(range);
    if (held <= 0)
        return {0.0f, 0.0f};
    if (held == 1 || range.step_hz == 0)
        return entries[0];

    const float start_f = float(range.start_hz);
    const float stop_f = float(range.stop_hz);
    if (start_f < f && f < stop_f) {
        const float step_f = float(range.step_hz);
        const float kf = (f - start_f) / step_f;
        // k stays within [0, held - 2], so k + 1 is always a held entry.
        const int k_max = held - 2;
        int k = (kf >= float(k_max)) ? k_max : int(quint16(kf));
        if (k > k_max)
            k = k_max;
        const quint64 x_k = range.start_hz + quint64(k) * range.step_hz;
        const quint64 x_k1 = x_k + range.step_hz;

        int edge_entry = -1;
        for (const quint64 edge : band_edges) {
            // Only the last listed edge inside [x_k, x_k1] decides: with an edge at 1250, f 1250
            // takes entry k and f 1260 takes entry k + 1.
            if (x_k <= edge && edge <= x_k1)
                edge_entry = (f <= float(edge)) ? k : k + 1;
        }
        if (edge_entry >= 0)
            return entries[edge_entry];

        // Worked case: start 1000, step 100 and f 1250 give kf 2.5, k 2, x_k 1200, p 50 and q 50,
        // which is the even mix of entries 2 and 3. The clamp keeps float rounding from
        // extrapolating past either entry.
        float p = f - float(x_k);
        p = std::min(std::max(p, 0.0f), step_f);
        const float q = step_f - p;
        const std::complex<float>& a = entries[k];
        const std::complex<float>& b = entries[k + 1];
        return {(a.real() * q + b.real() * p) / step_f, (a.imag() * q + b.imag() * p) / step_f};
    }
    if (f >= stop_f)
        return entries[held - 1];
    return entries[0];
}

} // namespace CalibLookup
} // namespace CAL
} // namespace VNA
} // namespace ZData
