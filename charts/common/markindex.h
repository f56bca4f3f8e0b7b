#pragma once

// ZChart::MarkIndex — the index and position rules of the mark move strategies of the vector chart
// views (PR, VR): the nearest point index of a value (halves away from zero) clamped to the series,
// an index clamped to a point count, the relative position of a mark in its range (chaining), and
// the in-view test widened by the margins. Free of any view or mark.

#include <QPair>
#include <QPointF>

namespace ZChart {
namespace MarkIndex {

// The index clamped to [0, points - 1]; 0 without points.
int clampIdx(int idx, int points);
// Frequency charts: the nearest of `points` equally spaced points from start to stop (steps below
// 1e-9 count as 1e-9); 0 for fewer than two points or a value that is not finite.
int nearestFreqIdx(double value, double start, double stop, int points);
// DTF chart: the nearest of `points` points spaced (stop - start) / points from start; 0 without
// points, for a value that is not finite or a range that is not positive.
int nearestDtfIdx(double value, double start, double stop, int points);
// The nominal position of an index on a range (before any point is measured).
double nominalValue(double start, double span, int points, int idx);
// (value - start) / range; 0 for a zero or non-finite range.
double relativePos(double value, double start, double range);
double fromRelativePos(double rel_pos, double start, double range);
// The point lies within [xmin, xmax] × [ymin, ymax] widened by the margins (fractions of the spans).
bool isInArea(const QPointF& p, double xmin, double xmax, double ymin, double ymax, const QPair<double, double>& margins);
bool isInXRange(double x, double xmin, double xmax, double margin);

} // namespace MarkIndex
} // namespace ZChart
