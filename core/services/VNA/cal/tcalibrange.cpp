/*
 * Keeps a calibration range's step consistent with its bounds and point count, and rates in
 * range_match how the range covers a scan's frequencies.
 */
#include "core/services/VNA/cal/tcalibrange.h"

namespace ZData {
namespace VNA {
namespace CAL {

void TCalibRange::init(quint64 start, quint64 stop, quint16 point_count)
{
    start_hz = start;
    stop_hz = stop;
    points = point_count;
    updateStep();
}

void TCalibRange::updateStep()
{
    // Whole-Hz division: 0 to 5 Hz over 3 points gives a step of 2, so the last entry (4 Hz) falls
    // short of stop.
    step_hz = (points >= 2 && stop_hz >= start_hz) ? (stop_hz - start_hz) / quint64(points - 1) : 0;
}

void TCalibRange::reset()
{
    start_hz = 0;
    stop_hz = 0;
    step_hz = 0;
    points = 0;
}

void TCalibRange::updateRangeMatch(const TScanGeometry& scan)
{
    if (points == 0)
        return;
    // Scan bounds are cut to whole Hz (negative ones to 0) before comparing; a calibration that
    // starts later or stops earlier than the scan rates 3.
    const quint64 scan_start = scan.start_hz > 0.0 ? quint64(scan.start_hz) : 0;
    const quint64 scan_stop = scan.stop_hz > 0.0 ? quint64(scan.stop_hz) : 0;
    if (start_hz == scan_start && stop_hz == scan_stop)
        range_match = (int(points) == scan.points) ? 1 : 2;
    else if (start_hz > scan_start || stop_hz < scan_stop)
        range_match = 3;
    else
        range_match = 2;
}

QString TCalibRange::toString() const
{
    return QStringLiteral("start: %1, stop: %2, points: %3").arg(start_hz).arg(stop_hz).arg(points);
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
