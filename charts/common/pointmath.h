#pragma once

// The arithmetic of the vector chart types (PR and VR), free of any view or service, so that the
// scan-data processors, the trace caches and the marks of both classes compute exactly the same
// numbers.
//
// Point conversions take one measured point and the display range [lo, hi] of the chart type. No
// non-finite value leaves them: +inf becomes hi, -inf and NaN become lo (a perfect match is -inf dB
// and is drawn at the bottom), and a non-finite Smith/polar point becomes the origin.
//
// Whole-trace rules (unwrapped phase, group delay, time-domain response, DTF peaks, min/max) work on
// whole series; their callers map non-finite results the same way.

#include "core/common/tscanpoint.h"

#include <QPair>
#include <QPointF>
#include <QVector>

#include <complex>

namespace ZChart {
namespace PointMath {

constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;
// Degrees per radian as the single-precision constant the charts have always used.
constexpr float RAD_TO_DEG = 57.29578f;
constexpr double SMITH_RADIUS_LIMIT = 0.99;
constexpr double SPEED_OF_LIGHT = 299792458.0;
// Blanking value of the peak search, below every DTF level.
constexpr double PEAK_BLANK = -999.0;
constexpr int DTF_PEAKS_COUNT = 10;

// NaN and -inf -> lo, +inf -> hi, anything else unchanged.
double finiteOr(double y, double lo, double hi);
// max(lo, min(hi, y)) (lo wins when lo > hi), with NaN -> lo.
double clampTo(double y, double lo, double hi);

float magnitude(const ZData::TScanPoint& point);

// Per-point conversions; X is the frequency in Hz except for Smith/polar.
QPointF logMag(const ZData::TScanPoint& point, double lo, double hi);
QPointF linMag(const ZData::TScanPoint& point, double lo, double hi);
QPointF phase(const ZData::TScanPoint& point, double lo, double hi);
QPointF swr(const ZData::TScanPoint& point, double lo, double hi);
QPointF smith(const ZData::TScanPoint& point);
// 10 log10 |z| in dB, or, per_metre, divided by cable_length (a length of 0 gives -inf or +inf, which
// lands on the range's end like any non-finite value).
QPointF loss(const ZData::TScanPoint& point, bool per_metre, double cable_length, double lo, double hi);
// Z = R (1 + z) / (1 - z); an infinite or undefined part when z = 1.
std::complex<float> impedance(const ZData::TScanPoint& point, float ref_resist);
QPointF impAbs(const ZData::TScanPoint& point, float ref_resist, double lo, double hi);
QPointF impRe(const ZData::TScanPoint& point, float ref_resist, double lo, double hi);
QPointF impIm(const ZData::TScanPoint& point, float ref_resist, double lo, double hi);

// Unwraps phases in radians in place: every jump of more than pi between neighbours is folded.
void unwrapPhase(QVector<double>& phases);
// X = frequency in Hz, Y = unwrapped phase in degrees.
void unwrappedPhaseDegrees(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out);
// X = frequency in Hz, Y = group delay in ns from the spacing of the given points. A zero spacing
// repeats the previous delay (0 at the start); the last point repeats its neighbour's; one point
// gives 0 ns and no point nothing.
void groupDelay(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out);

// The time the DTF X axis of these points spans: (n - 1) / (2 (f_last - f_first)) in ns; 0 when it
// cannot be computed (fewer than two points, no span).
double dtfTimeSpanNs(const QVector<ZData::TScanPoint>& points);
// Replaces the values by the time-domain response (inverse FFT scaled to 1/N, zero-padded to the next
// power of two Nfft) and lengthens the series to Nfft.
void transformDTF(QVector<ZData::TScanPoint>& points);
// out (resized to the points) = (T k / Nfft, 20 log10 |h_k|) clamped to [lo, hi]; |h_k| = 0 -> lo.
void dtfPoints(const QVector<ZData::TScanPoint>& transformed, double time_span, double lo, double hi,
               QVector<QPointF>& out);
// Indices of up to ten highest peaks of a DTF series inside the window [start, start + span) given
// in X units, each removing its neighbourhood of 7.5 % of the window. The series' own X step places
// the window, which is clamped into the points; the search stops when the window has no unblanked
// point left (fewer than ten entries, never an index outside the series). A step <= 0 finds nothing.
void findDTFPeaks(const QVector<QPointF>& points, double start, double span, QVector<int>& peaks);
// (index of the first smallest Y, index of the last largest Y); (0, 0) for fewer than two points.
void findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max);

// The Y range a data fit gives for lo..hi: upper = max(hi, 0); equal ends give [-1, 0] at 0 and
// [v - 1, v + 1] otherwise.
QPair<double, double> fitRange(double lo, double hi);
// The grid rule: [ref - h, ref + h] with h = (ticks - 1) * step / 2.
QPair<double, double> gridRange(double ref_level, double step, int ticks);
// The SWR rule: w = (ticks - 1) * step, lower = max(1, ref - w / 2), upper = lower + w; the new
// reference level is lower + w / 2.
QPair<double, double> swrRange(double ref_level, double step, int ticks, double* new_ref_level);

} // namespace PointMath
} // namespace ZChart
