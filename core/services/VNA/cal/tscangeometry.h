#pragma once

#include <QtGlobal>

namespace ZData {
namespace VNA {
namespace CAL {

// The frequencies a sweep of a vector class measures: point m lies at start + m·step (Hz, doubles
// as the scan range holds them). The calibration lookup and the range matches read nothing else of
// the scan range.
struct TScanGeometry
{
    double start_hz = 0.0;
    double stop_hz = 0.0;
    double step_hz = 0.0;
    int points = 0;

    bool operator==(const TScanGeometry& other) const
    {
        return start_hz == other.start_hz && stop_hz == other.stop_hz && step_hz == other.step_hz
            && points == other.points;
    }
    bool operator!=(const TScanGeometry& other) const { return !(*this == other); }
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
