#pragma once

// Series helpers shared by the chart views of the vector classes (PR, VR) and the SSA view: the
// series colours, the nearest-point search behind a view's "value at position", the one-call point
// update of a series and the target-series rule when a stored trace goes.

#include <QColor>
#include <QPointF>
#include <QVector>
#include <QtGlobal>

namespace QtCharts {
class QAbstractSeries;
class QChart;
class QXYSeries;
} // namespace QtCharts

namespace ZChart {

// The seven series colours: 0 the live series (#38AD6B, opaque), 1..6 the stored traces with points
// in order (#2FACE8, #EB8817, #EC5EFF, #00E5BB, #8500E5, #FFFFFF, alpha 0.45).
const QVector<QColor>& seriesColors();

// The index of the point nearest to `value`: by plane distance when `planar` (Smith, polar), else by
// X distance. A later point wins only when strictly nearer; fewer than two points give 0.
int nearestPointIndex(const QVector<QPointF>& points, const QPointF& value, bool planar);

// Replaces all points of the series with one QXYSeries::replace (a single pointsReplaced, no
// clear first, no per-point signals).
void replaceSeriesPoints(QtCharts::QXYSeries* series, const QVector<QPointF>& points);

// Adds a series to the chart and lets the scene keep its drawing in a device-pixel cache: it is
// drawn again only when its points, axes, size or look change, not at every repaint of the view.
// The live series changes once per data notification, yet each notification repaints the view more
// than once (the changed region, a grab, the marks and readout panel over the plot).
void addCachedSeries(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series);

// A series whose points change seldom (a stored trace), added as addCachedSeries does: the live
// sweep repaints each view several times per sweep without drawing the stored traces again.
void addStaticSeries(QtCharts::QChart* chart, QtCharts::QAbstractSeries* series);

// The target series after stored trace `removed_trace` (series removed_trace + 1) goes: a target on
// that series or a later one moves down by one, never below 0; the live series and earlier traces stay.
quint16 targetAfterTraceRemoval(quint16 target, int removed_trace);

} // namespace ZChart
