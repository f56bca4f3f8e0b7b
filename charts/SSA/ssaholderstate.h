#pragma once

// The trace holder of one SSA chart view: the curve that minimum hold, maximum hold or averaging
// over the last 5, 10 or 20 sweeps makes of the stream of sweeps, one point per sweep point (X in
// MHz, Y the held level). Pure arithmetic, no chart and no service: the view feeds it the sweeps,
// draws the result and hands it to the data scan's holder buffer.
//
// Minimum / maximum: a sweep with another point count restarts every point from that sweep. Each
// point starts from its first finite level; until it has one, its held point is the sweep's own
// point. A level that is not finite never replaces a held one; an equal level keeps the older point.
// No start value (the lowest or highest double) ever shows in the result.
//
// Averaging: per point, the finite levels of the last `depth` sweeps (a NaN or infinite level is not
// recorded, so it cannot spoil the running sum); the point reads their mean, 0 while it has none.
// The sum is kept incrementally. A new depth restarts the histories; a sweep with another point count
// keeps the histories of the points it still has.

#include <QPointF>
#include <QVector>

#include <deque>

namespace ZChart {
namespace SSA {

class SSAHolderState
{
public:
    // Depth indexes 0, 1, 2: the last 5, 10, 20 sweeps.
    static constexpr int AVERAGE_DEPTHS_COUNT = 3;
    static int averageDepth(int depth_idx);

    // Empties every buffer, the averaging histories included.
    void clear();
    // Empties the result only (the holder switched off): averaging at the same depth continues.
    void clearResult() { _points.clear(); }

    void holdMinimum(const QVector<QPointF>& sweep) { holdExtreme(sweep, false); }
    void holdMaximum(const QVector<QPointF>& sweep) { holdExtreme(sweep, true); }
    // False (nothing changed) for a depth index of 3 or more.
    bool holdAverage(const QVector<QPointF>& sweep, int depth_idx);

    const QVector<QPointF>& points() const { return _points; }
    int averageIdx() const { return _average_idx; }

private:
    void holdExtreme(const QVector<QPointF>& sweep, bool maximum);

    QVector<QPointF> _points;
    // Minimum / maximum: the point holds a finite level.
    QVector<bool> _held;
    QVector<double> _sums;
    QVector<int> _counts;
    QVector<std::deque<double>> _histories;
    int _average_idx = -1;
};

} // namespace SSA
} // namespace ZChart
