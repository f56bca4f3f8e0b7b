#pragma once

#include "core/services/VNA/cal/tscangeometry.h"

#include <QString>
#include <QtGlobal>

namespace ZData {
namespace VNA {
namespace CAL {

// Entries each standard array of a calibration holds: a range holds at most this many points.
constexpr int STANDARD_POINTS_CAPACITY = 1000;

// The frequency range a calibration (or one part of it) was measured over: entry i of its standard
// arrays belongs to start_hz + i·step_hz.
struct TCalibRange
{
    quint64 start_hz = 0;
    quint64 stop_hz = 0;
    quint64 step_hz = 0; // (stop - start) / (points - 1), whole Hz; 0 below two points
    quint16 points = 0;
    // 0 not evaluated, 1 same range as the scan, 2 scan inside (or same with other points), 3 outside
    quint8 range_match = 0;
    quint16 transfer_cursor = 0; // points already moved to or from the device

    void init(quint64 start, quint64 stop, quint16 point_count);
    void updateStep();
    // Frequencies and points to 0; the match and the cursor stay.
    void reset();
    bool isEmpty() const { return points == 0; }
    bool isTransferDone() const { return transfer_cursor >= points; }
    void resetCursor() { transfer_cursor = 0; }
    quint16 getCursor() const { return transfer_cursor; }
    void setCursor(quint16 cursor) { transfer_cursor = cursor; }

    // Nothing changes for an empty range.
    void updateRangeMatch(const TScanGeometry& scan);
    quint8 getRangeMatch() const { return range_match; }
    void setRangeMatch(quint8 match) { range_match = match; }

    quint64 getStartHz() const { return start_hz; }
    quint64 getStopHz() const { return stop_hz; }
    quint64 getStepHz() const { return step_hz; }
    // The setters do not recompute the step.
    quint64 getStart() const { return start_hz; }
    void setStart(quint64 start) { start_hz = start; }
    quint64 getStop() const { return stop_hz; }
    void setStop(quint64 stop) { stop_hz = stop; }
    quint64 getStep() const { return step_hz; }
    void setStep(quint64 step) { step_hz = step; }
    quint16 getPoints() const { return points; }
    void setPoints(quint16 point_count) { points = point_count; }

    // "start: %1, stop: %2, points: %3"
    QString toString() const;
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
