/*
 * Turns measured complex scan points into chart coordinates and runs the whole-series steps of the
 * vector charts: unwrapped phase, group delay, the time-domain transform, peak and extreme search,
 * and the Y range rules. Each per-point converter builds on the private decibels and frequency
 * helpers and ends in clampTo or finiteOr, so no NaN or infinity reaches a series.
 * unwrappedPhaseDegrees and groupDelay both pass phasesOf through unwrapPhase. The time-domain
 * steps chain: transformDTF replaces the values, dtfPoints turns them into (time, dB) points over
 * a span such as dtfTimeSpanNs gives, and findDTFPeaks searches those points.
 */
#include "charts/common/pointmath.h"

#include "core/common/modules/zmath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZChart {
namespace PointMath {

namespace {

constexpr double NEG_INF = -std::numeric_limits<double>::infinity();

// 20 log10 (or 10 log10) of a single-precision magnitude; -inf for 0 (and for NaN, which fails m > 0).
double decibels(float m, double factor)
{
    return m > 0.0f ? factor * std::log10(double(m)) : NEG_INF;
}

double frequency(const ZData::TScanPoint& point)
{
    return double(point.frequency_hz);
}

} // namespace

// Unlike clampTo, a finite value outside [lo, hi] passes through unchanged; only non-finite values
// are mapped to an end.
double finiteOr(double y, double lo, double hi)
{
    if (std::isnan(y))
        return lo;
    if (std::isinf(y))
        return y > 0 ? hi : lo;
    return y;
}

// +inf lands on hi and -inf on lo through the min and max; only NaN needs its own test, because
// comparisons with NaN are false.
double clampTo(double y, double lo, double hi)
{
    if (std::isnan(y))
        return lo;
    return std::max(lo, std::min(hi, y));
}

float magnitude(const ZData::TScanPoint& point)
{
    return std::abs(point.value);
}

QPointF logMag(const ZData::TScanPoint& point, double lo, double hi)
{
    // Example: |z| = 0.1 gives 20 log10 0.1 = -20 dB; z = 0 gives -inf, which clampTo puts at lo.
    return {frequency(point), clampTo(decibels(magnitude(point), 20.0), lo, hi)};
}

QPointF linMag(const ZData::TScanPoint& point, double lo, double hi)
{
    return {frequency(point), clampTo(double(magnitude(point)), lo, hi)};
}

QPointF phase(const ZData::TScanPoint& point, double lo, double hi)
{
    // std::arg gives radians in (-pi, pi], so before clamping the value lies in about (-180, 180]
    // degrees.
    const float degrees = std::arg(point.value) * RAD_TO_DEG;
    return {frequency(point), clampTo(double(degrees), lo, hi)};
}

QPointF swr(const ZData::TScanPoint& point, double lo, double hi)
{
    const float m = magnitude(point);
    // hi is the default, so |z| >= 1 (including +inf) is drawn at the top; only 0 <= |z| < 1 is
    // computed, e.g. |z| = 0.5 gives (1.5) / (0.5) = 3.
    double y = hi;
    if (std::isnan(m))
        y = lo;
    else if (m < 1.0f)
        y = (1.0 + double(m)) / (1.0 - double(m));
    return {frequency(point), clampTo(y, lo, hi)};
}

QPointF smith(const ZData::TScanPoint& point)
{
    // The radius is held to [0, SMITH_RADIUS_LIMIT]; a NaN magnitude passes both min and max
    // unchanged and is caught by the finiteness test below.
    float r = std::min(magnitude(point), float(SMITH_RADIUS_LIMIT));
    r = std::max(r, 0.0f);
    const float a = std::arg(point.value);
    const double x = double(r * std::cos(a));
    const double y = double(r * std::sin(a));
    if (!std::isfinite(x) || !std::isfinite(y))
        return {0.0, 0.0};
    return {x, y};
}

QPointF loss(const ZData::TScanPoint& point, bool per_metre, double cable_length, double lo, double hi)
{
    const float m = magnitude(point);
    // Example: |z| = 0.1 gives -10 dB; per metre over a 5 m cable that is -2 dB/m. Zero magnitude
    // keeps -inf and skips the division.
    double y = decibels(m, 10.0);
    if (m > 0.0f) {
        // The division runs in single precision after a round trip through float, so the result
        // matches float arithmetic rather than full double precision.
        float value = float(y);
        if (per_metre)
            value = float(double(value) / cable_length);
        y = value;
    }
    return {frequency(point), finiteOr(y, lo, hi)};
}

std::complex<float> impedance(const ZData::TScanPoint& point, float ref_resist)
{
    const std::complex<float> z = point.value;
    // Example with R = 50: z = 0 gives 50 + 0j, z = 0.5 gives 50 * 1.5 / 0.5 = 150 + 0j.
    const std::complex<float> numerator(ref_resist * (1.0f + z.real()), ref_resist * z.imag());
    const std::complex<float> denominator(1.0f - z.real(), -z.imag());
    return numerator / denominator;
}

QPointF impAbs(const ZData::TScanPoint& point, float ref_resist, double lo, double hi)
{
    return {frequency(point), finiteOr(double(std::abs(impedance(point, ref_resist))), lo, hi)};
}

QPointF impRe(const ZData::TScanPoint& point, float ref_resist, double lo, double hi)
{
    return {frequency(point), finiteOr(double(impedance(point, ref_resist).real()), lo, hi)};
}

QPointF impIm(const ZData::TScanPoint& point, float ref_resist, double lo, double hi)
{
    return {frequency(point), finiteOr(double(impedance(point, ref_resist).imag()), lo, hi)};
}

void unwrapPhase(QVector<double>& phases)
{
    const int n = phases.size();
    if (n < 2)
        return;
    // Differences are taken between the original neighbours; p[i + 1] then gains the sum of the
    // corrections of differences 0..i.
    double original = phases[0];
    double running = 0.0;
    // Worked case: phases 3.0 then -3.0 give d = -6.0, which wraps to e of about 0.283, so the
    // correction is 2 pi and the second phase becomes about 3.283.
    for (int i = 0; i + 1 < n; ++i) {
        const double next = phases[i + 1];
        const double d = next - original;
        // Folds d into [-pi, pi) by subtracting whole turns.
        double e = d + PI - std::floor((d + PI) / TWO_PI) * TWO_PI - PI;
        // A jump of exactly +pi would fold to -pi; this keeps it at +pi so that a positive step
        // stays positive.
        if (Utility::ZMath::fuzzyCompare(e, -PI, 1e-6) && d > 0)
            e = PI;
        double correction = e - d;
        // Steps smaller than pi in size are taken as real phase change and are left alone.
        if (std::fabs(d) < PI)
            correction = 0.0;
        running += correction;
        // The running sum carries every earlier correction, so each later point is shifted by all
        // the turns added before it.
        phases[i + 1] = next + running;
        original = next;
    }
}

namespace {

// Raw phases in radians, one per point, in (-pi, pi] before unwrapping.
QVector<double> phasesOf(const QVector<ZData::TScanPoint>& points)
{
    QVector<double> phases(points.size());
    for (int i = 0; i < points.size(); ++i)
        phases[i] = double(std::arg(points[i].value));
    return phases;
}

} // namespace

// out is cleared and resized to exactly the input size, so it keeps no stale points from an
// earlier call.
void unwrappedPhaseDegrees(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out)
{
    QVector<double> phases = phasesOf(points);
    unwrapPhase(phases);
    out.clear();
    out.resize(points.size());
    for (int i = 0; i < points.size(); ++i)
        out[i] = QPointF(frequency(points[i]), phases[i] * double(RAD_TO_DEG));
}

void groupDelay(const QVector<ZData::TScanPoint>& points, QVector<QPointF>& out)
{
    const int n = points.size();
    out.clear();
    out.resize(n);
    if (n == 0)
        return;
    QVector<double> phases = phasesOf(points);
    unwrapPhase(phases);
    QVector<double> delays(n, 0.0);
    // Each delay is a forward difference to the next point and is stored at the left point of the
    // pair.
    for (int i = 0; i + 1 < n; ++i) {
        const double df = frequency(points[i + 1]) - frequency(points[i]);
        const double dphi = (phases[i + 1] - phases[i]) * double(RAD_TO_DEG);
        // Degrees per Hz times -1/360 gives seconds (turns per Hz, negated), and 1e9 turns that
        // into ns. Example: a drop of 36 degrees over 1 MHz gives 100 ns.
        if (df != 0.0)
            delays[i] = (dphi / df) * (-0.002777777777777778) * 1e9;
        else
            delays[i] = i > 0 ? delays[i - 1] : 0.0;
    }
    // The last point has no forward neighbour, so it copies the delay of the point before it.
    if (n >= 2)
        delays[n - 1] = delays[n - 2];
    for (int i = 0; i < n; ++i)
        out[i] = QPointF(frequency(points[i]), delays[i]);
}

double dtfTimeSpanNs(const QVector<ZData::TScanPoint>& points)
{
    const int n = points.size();
    if (n < 2)
        return 0.0;
    const double span_hz = frequency(points.last()) - frequency(points.first());
    if (!(span_hz > 0.0))
        return 0.0;
    // Example: 201 points over 100 MHz give 200 / (2 * 1e8) s, that is 1000 ns.
    return double(n - 1) / (2.0 * span_hz) * 1e9;
}

void transformDTF(QVector<ZData::TScanPoint>& points)
{
    const int n = points.size();
    if (n == 0)
        return;
    Utility::ZMath::ComplexVector values(n);
    for (int i = 0; i < n; ++i)
        values[i] = points[i].value;
    // The transform may return more values than it received; the series then takes the new length
    // and the tail points keep the fields of default scan points apart from the values written
    // below.
    Utility::ZMath::ifft(values, true);
    const int nfft = values.size();
    points.resize(nfft);
    // Rescales by the length ratio; e.g. 100 points returned as 128 values are multiplied by 1.28.
    const float scale = float(nfft) / float(n);
    for (int k = 0; k < nfft; ++k)
        points[k].value = std::complex<float>(values[k].real() * scale, values[k].imag() * scale);
}

void dtfPoints(const QVector<ZData::TScanPoint>& transformed, double time_span, double lo, double hi,
               QVector<QPointF>& out)
{
    const int nfft = transformed.size();
    out.resize(nfft);
    for (int k = 0; k < nfft; ++k) {
        const double y = decibels(magnitude(transformed[k]), 20.0);
        // X is the fraction k / nfft of the time span, so point 0 is at time 0 and the last point
        // falls just short of time_span.
        out[k] = QPointF(time_span * k / nfft, clampTo(y, lo, hi));
    }
}

void findDTFPeaks(const QVector<QPointF>& points, double start, double span, QVector<int>& peaks)
{
    peaks.clear();
    const int size = points.size();
    if (size < 2)
        return;
    // The X step is taken from the first two points alone, so the series is expected to have even
    // spacing.
    const double dx = points[1].x() - points[0].x();
    if (!(dx > 0.0) || !std::isfinite(start) || !std::isfinite(span))
        return;
    // The window is converted to point indices by truncation, then clamped so that first + len
    // never passes the end of the series.
    const double first_raw = std::trunc(start / dx);
    const double len_raw = std::trunc(span / dx);
    const int first = int(std::max(0.0, std::min(double(size), first_raw)));
    const int len = int(std::max(0.0, std::min(double(size - first), len_raw)));
    // The blanking half-width is 7.5 % of the unclamped window length; e.g. a 200-point window
    // blanks 15 points on each side of a peak.
    const int h = int(std::trunc(std::max(0.0, len_raw) * 0.075));

    QVector<bool> blanked(len, false);
    int left = len;
    // left counts unblanked points, so each pass finds one; an empty window (len 0) ends the
    // search at once.
    while (peaks.size() < DTF_PEAKS_COUNT && left > 0) {
        int u = -1;
        for (int i = 0; i < len; ++i) {
            if (blanked[i])
                continue;
            // Strict > keeps the first of equal maxima.
            if (u < 0 || points[first + i].y() > points[first + u].y())
                u = i;
        }
        peaks.append(first + u);
        // The blanked neighbourhood is clipped to the window; the peak itself is always inside it,
        // so every pass blanks at least one point.
        const int from = std::max(0, std::min(len, u - h));
        const int to = std::min(u + h + 1, len);
        for (int i = from; i < to; ++i) {
            if (!blanked[i]) {
                blanked[i] = true;
                --left;
            }
        }
    }
}

void findMinMax(const QVector<QPointF>& points, QPair<int, int>& min_max)
{
    min_max = qMakePair(0, 0);
    const int n = points.size();
    if (n < 2)
        return;
    int min_idx = 0;
    int max_idx = 0;
    for (int i = 1; i < n; ++i) {
        const double y = points[i].y();
        // Strict < keeps the first smallest value, while >= below moves to the last largest one.
        if (y < points[min_idx].y())
            min_idx = i;
        if (y >= points[max_idx].y())
            max_idx = i;
    }
    min_max = qMakePair(min_idx, max_idx);
}

QPair<double, double> fitRange(double lo, double hi)
{
    // The upper end is never below zero. Example: lo = -3, hi = -1 gives [-3, 0].
    const double upper = hi < 0.0 ? 0.0 : hi;
    // Equal ends would leave an empty axis: 0 becomes [-1, 0] and 5 becomes [4, 6].
    if (Utility::ZMath::fuzzyCompare(lo, upper, 1e-6)) {
        if (Utility::ZMath::fuzzyCompare(upper, 0.0, 1e-6))
            return qMakePair(-1.0, 0.0);
        return qMakePair(upper - 1.0, upper + 1.0);
    }
    return qMakePair(lo, upper);
}

QPair<double, double> gridRange(double ref_level, double step, int ticks)
{
    // Example: reference 0, step 10 and 11 ticks give h = 50 and the range [-50, 50].
    const double h = (ticks - 1) * step * 0.5;
    return qMakePair(ref_level - h, ref_level + h);
}

QPair<double, double> swrRange(double ref_level, double step, int ticks, double* new_ref_level)
{
    const double w = (ticks - 1) * step;
    // SWR cannot go below 1. Example: reference 1.5, step 0.5 and 11 ticks give w = 5; 1.5 - 2.5
    // is below 1, so the range is [1, 6] and the new reference is 3.5.
    const double lower = ref_level - w / 2.0 < 1.0 ? 1.0 : ref_level - w / 2.0;
    if (new_ref_level)
        *new_ref_level = lower + w / 2.0;
    return qMakePair(lower, lower + w);
}

} // namespace PointMath
} // namespace ZChart
