#pragma once

#include "core/services/PR/cal/tprscangeometry.h"

#include <QString>
#include <QtGlobal>

namespace ZData {
namespace PR {
namespace CAL {

// The frequency range one part of a PR calibration was measured over: entry i of its standard
// arrays belongs to start_hz + i·step_hz.
struct TPRCalibRange
{
    quint64 start_hz = 0;
    quint64 stop_hz = 0;
    quint64 step_hz = 0; // (stop - start) / (points - 1), whole Hz; 0 below two points
    quint16 points = 0;
    // 0 not evaluated, 1 same range as the scan, 2 scan inside (or same with other points), 3 outside
    quint8 range_match = 0;
    quint16 transfer_cursor = 0; // points already read from the device

    void init(quint64 start, quint64 stop, quint16 point_count);
    // Frequencies and points to 0; the match and the cursor stay.
    void reset();
    bool isEmpty() const { return points == 0; }
    bool isTransferDone() const { return transfer_cursor >= points; }
    void resetCursor() { transfer_cursor = 0; }
    quint16 getCursor() const { return transfer_cursor; }
    void setCursor(quint16 cursor) { transfer_cursor = cursor; }

    // Nothing changes for an empty range.
    void updateRangeMatch(const TPRScanGeometry& scan);
    quint8 getRangeMatch() const { return range_match; }

    quint64 getStartHz() const { return start_hz; }
    quint64 getStopHz() const { return stop_hz; }
    quint64 getStepHz() const { return step_hz; }
    quint16 getPoints() const { return points; }

    // "start: %1, stop: %2, points: %3"
    QString toString() const;
};

} // namespace CAL
} // namespace PR
} // namespace ZData
