/*
 * Describes the frequency span one calibration part was measured over and grades how well it fits
 * the current scan.
 */
#include "core/services/PR/cal/tprcalibrange.h"

namespace ZData {
namespace PR {
namespace CAL {

void TPRCalibRange::init(quint64 start, quint64 stop, quint16 point_count)
{
    start_hz = start;
    stop_hz = stop;
    points = point_count;
    // Integer step. For example, 1 MHz to 11 MHz with 11 points gives a step of 10,000,000 / 10 =
    // 1 MHz. Fewer than 2 points, or stop below start, gives a step of 0.
    step_hz = (point_count >= 2 && stop >= start) ? (stop - start) / quint64(point_count - 1) : 0;
}

void TPRCalibRange::reset()
{
    start_hz = 0;
    stop_hz = 0;
    step_hz = 0;
    points = 0;
}

void TPRCalibRange::updateRangeMatch(const TPRScanGeometry& scan)
{
    // An empty range leaves range_match unchanged.
    if (points == 0)
        return;
    // Scan frequencies are doubles: zero or negative values become 0, and fractional hertz are
    // truncated.
    const quint64 scan_start = scan.start_hz > 0.0 ? quint64(scan.start_hz) : 0;
    const quint64 scan_stop = scan.stop_hz > 0.0 ? quint64(scan.stop_hz) : 0;
    // Yields 1 when bounds and point count are equal and 2 when the bounds are equal but the
    // counts differ. A range that starts later or stops earlier than the scan yields 3, and a
    // range enclosing the scan yields 2.
    if (start_hz == scan_start && stop_hz == scan_stop)
        range_match = (int(points) == scan.points) ? 1 : 2;
    else if (start_hz > scan_start || stop_hz < scan_stop)
        range_match = 3;
    else
        range_match = 2;
}

QString TPRCalibRange::toString() const
{
    return QStringLiteral("start: %1, stop: %2, points: %3").arg(start_hz).arg(stop_hz).arg(points);
}

} // namespace CAL
} // namespace PR
} // namespace ZData
