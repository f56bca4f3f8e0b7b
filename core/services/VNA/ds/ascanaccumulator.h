#pragma once

// The points of one scan buffer of a vector class (PR channel, VR reflection) as the slices of a
// sweep arrive, and their average over the last sweeps when averaging is on.
//
// A ring of 100 rows (sweeps) x 1000 columns (points) is allocated once, so nothing is allocated
// while sweeps run; a sweep holds at most 1000 points and nothing is written past column 999. A
// sweep is complete when a slice reaches the scan range's point count (rangePoints(), the owning
// service's range); the averaged value of a point is the mean over the completed sweeps in the
// window (once the ring is full, over every row, the one being overwritten included).
//
// getOutput(): the averaged points when the bypass is off (no calibration standard being
// measured), averaging is on, at least one sweep has completed and the window is 2 or more; else
// the raw points (the latest value of every point). While averaging is off, row 0 follows the raw
// values, so it is the first sweep of the window once averaging is switched on.

#include "core/common/itaggable.h"
#include "core/common/tscanpoint.h"

#include <QVector>

#include <complex>
#include <vector>

namespace ZData {
namespace VNA {
namespace DS {

class AScanAccumulator : public ZCore::ITaggable
{
public:
    static constexpr int RING_ROWS = 100;
    static constexpr int RING_COLUMNS = 1000;

    AScanAccumulator();
    ~AScanAccumulator() override = default;

    // Stores count points of a slice from start_idx (the part beyond column 999, and beyond the
    // points given, is dropped).
    void addPoints(const QVector<ZData::TScanPoint>& points, quint16 start_idx, quint16 count);

    const QVector<ZData::TScanPoint>& getOutput() const;
    const QVector<ZData::TScanPoint>& getRawPoints() const { return _raw_points; }
    const QVector<ZData::TScanPoint>& getAveragedPoints() const { return _averaged_points; }

    // Window of n sweeps, clamped to 1..100; the averages are recomputed from the ring.
    void setWindowSize(quint16 n);
    quint16 getWindowSize() const { return _window; }
    // Switching off empties the averages; switching on starts a new fill with the next slice (the
    // averages start as the latest raw values).
    void setAveragingEnabled(bool on);
    bool isAveragingEnabled() const { return _averaging_enabled; }
    // While set, getOutput() hands out the raw points (a calibration standard is measured).
    void setBypass(bool on) { _bypass = on; }
    bool isBypass() const { return _bypass; }
    // Averaged points are handed out (averaging on, a sweep completed, window 2 or more, no bypass).
    bool isAveraging() const;
    // Empties the raw and averaged points and restarts the ring.
    void clear();

    quint16 getFilledRows() const { return _filled_rows; }

protected:
    // The owning service's range point count; -1 when it has no range (an assertion is logged).
    virtual int rangePoints() const = 0;

private:
    std::complex<float>& cell(int row, int column) { return _ring[size_t(row) * RING_COLUMNS + size_t(column)]; }
    std::complex<float> cell(int row, int column) const { return _ring[size_t(row) * RING_COLUMNS + size_t(column)]; }
    void resetRing();

    quint16 _window = 1;
    bool _averaging_enabled = false;
    bool _bypass = false;
    quint16 _write_row = 0;
    quint16 _next_row = 1;
    quint16 _filled_rows = 0;
    quint16 _filled_points = 0;
    std::vector<std::complex<float>> _ring;
    QVector<ZData::TScanPoint> _raw_points;
    QVector<ZData::TScanPoint> _averaged_points;
};

} // namespace DS
} // namespace VNA
} // namespace ZData
