/*
 * Implements the holder's three modes over per-point buffers indexed like the sweep. holdExtreme
 * keeps _points and _held the same length as the sweep. holdAverage keeps per-point deques of
 * recent levels, a running sum and a count, and writes the mean into the same _points that
 * points() returns.
 */
#include "charts/SSA/ssaholderstate.h"

#include <cmath>

namespace ZChart {
namespace SSA {

int SSAHolderState::averageDepth(int depth_idx)
{
    static const int depths[AVERAGE_DEPTHS_COUNT] = {5, 10, 20};
    // Any index outside 0..2, negative ones included, gives 0, which holdAverage treats as no
    // averaging.
    return depth_idx >= 0 && depth_idx < AVERAGE_DEPTHS_COUNT ? depths[depth_idx] : 0;
}

void SSAHolderState::clear()
{
    _points.clear();
    _held.clear();
    _sums.clear();
    _counts.clear();
    _histories.clear();
}

void SSAHolderState::holdExtreme(const QVector<QPointF>& sweep, bool maximum)
{
    if (_points.size() != sweep.size() || _held.size() != sweep.size()) {
        _points = QVector<QPointF>(sweep.size());
        _held = QVector<bool>(sweep.size(), false);
    }
    for (int i = 0; i < sweep.size(); ++i) {
        const QPointF& point = sweep.at(i);
        if (!std::isfinite(point.y())) {
            if (!_held.at(i))
                _points[i] = point;
            continue;
        }
        const double held = _points.at(i).y();
        // Example for maximum: a held -40 is replaced by -35 but not by another -40, because the
        // comparison is strict.
        if (!_held.at(i) || (maximum ? point.y() > held : point.y() < held)) {
            _points[i] = point;
            _held[i] = true;
        }
    }
}

bool SSAHolderState::holdAverage(const QVector<QPointF>& sweep, int depth_idx)
{
    const int depth = averageDepth(depth_idx);
    if (depth == 0)
        return false;
    if (depth_idx != _average_idx) {
        _sums.clear();
        _counts.clear();
        _histories.clear();
        _average_idx = depth_idx;
    }
    const int n = sweep.size();
    _sums.resize(n);
    _counts.resize(n);
    _histories.resize(n);
    _points.resize(n);
    for (int i = 0; i < n; ++i) {
        std::deque<double>& history = _histories[i];
        const double level = sweep.at(i).y();
        if (std::isfinite(level)) {
            // Example at depth 5 with five levels stored: the oldest leaves the sum before the new
            // one enters, so the sum never covers more than five levels.
            if (int(history.size()) >= depth) {
                _sums[i] -= history.front();
                history.pop_front();
            }
            history.push_back(level);
            _sums[i] += level;
        }
        _counts[i] = int(history.size());
        _points[i] = QPointF(sweep.at(i).x(), _counts.at(i) < 1 ? 0.0 : _sums.at(i) / _counts.at(i));
    }
    return true;
}

} // namespace SSA
} // namespace ZChart
