/*
 * Pure arithmetic for placing chart marks: snapping a value to a sweep point index, clamping
 * indices, converting between values and fractions of a range, and testing whether a point lies
 * inside a widened view area.
 */
#include "charts/common/markindex.h"

#include <algorithm>
#include <cmath>

namespace ZChart {
namespace MarkIndex {

int clampIdx(int idx, int points)
{
    return points <= 0 ? 0 : std::max(0, std::min(idx, points - 1));
}

int nearestFreqIdx(double value, double start, double stop, int points)
{
    if (points <= 1 || !std::isfinite(value))
        return 0;
    // Example: start 1e6, stop 2e6 and 11 points give a step of 1e5, and the value 1.26e6 gives
    // 2.6, which rounds to index 3. The negated test also turns a NaN or negative step from stop
    // <= start into 1e-9.
    double step = (stop - start) / double(quint32(points - 1));
    if (!(step >= 1e-9))
        step = 1e-9;
    const double v = std::max(start, std::min(value, stop));
    const double i = std::round((v - start) / step);
    return int(std::max(0.0, std::min(i, double(points - 1))));
}

int nearestDtfIdx(double value, double start, double stop, int points)
{
    if (points <= 0 || !std::isfinite(value))
        return 0;
    // The span is divided by points rather than points - 1, so stop lies one step past the last
    // index and clamps to it. Example: 0 to 10 over 10 points gives step 1, and the value 10 gives
    // index 9.
    const double step = (stop - start) / points;
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    const double v = std::max(start, std::min(value, stop));
    const double i = std::round((v - start) / step);
    return int(std::max(0.0, std::min(i, double(points - 1))));
}

double nominalValue(double start, double span, int points, int idx)
{
    const double step = points > 1 ? span / double(points - 1) : 0.0;
    return start + step * std::max(0, idx);
}

double relativePos(double value, double start, double range)
{
    if (!(range != 0.0) || !std::isfinite(range))
        return 0.0;
    return (value - start) / range;
}

double fromRelativePos(double rel_pos, double start, double range)
{
    return range * rel_pos + start;
}

bool isInXRange(double x, double xmin, double xmax, double margin)
{
    const double dx = (xmax - xmin) * margin;
    // The negated test makes a NaN x count as inside the range.
    return !(x < xmin - dx || x > xmax + dx);
}

bool isInArea(const QPointF& p, double xmin, double xmax, double ymin, double ymax, const QPair<double, double>& margins)
{
    if (!isInXRange(p.x(), xmin, xmax, margins.first))
        return false;
    const double dy = (ymax - ymin) * margins.second;
    return ymin - dy <= p.y() && p.y() <= ymax + dy;
}

} // namespace MarkIndex
} // namespace ZChart
