/*
 * Keeps the distance-to-fault window in nanoseconds and converts to and from metres only in the
 * domain-unit setters and getters. Each nanosecond setter clamps its argument against tmax and
 * smin, then recomputes the other three of start, stop, centre and span so the header's invariants
 * hold. applyScanRange derives tmax and smin from a sweep, and updateLimits pulls that sweep
 * through the installed reader. Restoring must run updateLimits before setting start and stop, so
 * the window is clamped against the current sweep.
 */
#include "charts/common/config/chartconfigdtf.h"

#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ZChart {
namespace Config {

namespace {

// Rounding to 0.01 ns with a little slack, so that 200.000000000001 stays 200.00.
constexpr double ROUNDING_SLACK = 1e-7;

// Without the slack, 0.29 * 100 evaluates to 28.999999999999996 and would floor to 0.28. With the
// slack it floors to 29, giving 0.29.
double floorToHundredths(double ns)
{
    return std::floor(ns * 100.0 + ROUNDING_SLACK) / 100.0;
}

// The slack is subtracted before rounding up, so 2500.0000000001 hundredths ceils to 2500, giving
// 25.00 rather than 25.01.
double ceilToHundredths(double ns)
{
    return std::ceil(ns * 100.0 - ROUNDING_SLACK) / 100.0;
}

} // namespace

ChartConfigDTF::ChartConfigDTF(QString name) : ChartConfigBase(std::move(name)) {}

void ChartConfigDTF::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ChartConfigDTF::setDomainValue(quint16 domain)
{
    _domain = domain == DOMAIN_DISTANCE ? DOMAIN_DISTANCE : DOMAIN_TIME;
}

void ChartConfigDTF::setVelocityFactor(double factor)
{
    // isfinite also rejects NaN, which would otherwise slip past the `<= 0.0` test.
    if (!std::isfinite(factor) || factor <= 0.0) {
        qWarning().noquote() << getName()
                             << QStringLiteral(">> refused velocity factor %1, kept %2").arg(factor).arg(_velocity_factor);
        return;
    }
    _velocity_factor = factor;
}

double ChartConfigDTF::toNs(double value) const
{
    if (_domain != DOMAIN_DISTANCE)
        return value;
    // At a velocity factor of 0.66, 1 m becomes 1e9 / (0.66 * 299792458) ≈ 5.054 ns.
    return value * 1e9 / (_velocity_factor * SPEED_OF_LIGHT);
}

double ChartConfigDTF::fromNs(double ns) const
{
    if (_domain != DOMAIN_DISTANCE)
        return ns;
    return ns * _velocity_factor * SPEED_OF_LIGHT / 1e9;
}

// The conversion uses the velocity factor at the time of the call, so changing the factor later
// changes the metres reported but not the stored nanosecond window.
void ChartConfigDTF::setStart(double value) { setStartNs(toNs(value)); }
void ChartConfigDTF::setStop(double value) { setStopNs(toNs(value)); }
void ChartConfigDTF::setCenter(double value) { setCenterNs(toNs(value)); }
void ChartConfigDTF::setSpan(double value) { setSpanNs(toNs(value)); }
double ChartConfigDTF::getStart() const { return fromNs(_start); }
double ChartConfigDTF::getStop() const { return fromNs(_stop); }
double ChartConfigDTF::getCenter() const { return fromNs(_center); }
double ChartConfigDTF::getSpan() const { return fromNs(_span); }

void ChartConfigDTF::getLimits(double min_ns, double max_ns, double& min, double& max) const
{
    min = fromNs(min_ns);
    max = fromNs(max_ns);
}

void ChartConfigDTF::getStartLimits(double& min, double& max) const
{
    // Start may go no further than tmax - smin, so a window of at least smin always fits after it.
    getLimits(0.0, _max_time - _min_span, min, max);
}

void ChartConfigDTF::getStopLimits(double& min, double& max) const
{
    getLimits(_min_span, _max_time, min, max);
}

void ChartConfigDTF::getCenterLimits(double& min, double& max) const
{
    getLimits(_min_span / 2.0, _max_time - _min_span / 2.0, min, max);
}

void ChartConfigDTF::getSpanLimits(double& min, double& max) const
{
    getLimits(_min_span, _max_time, min, max);
}

namespace {

template <typename Getter>
void limitsToPointers(Getter getter, double* min, double* max)
{
    // Locals receive the limits so the reference form always has valid targets. Only the non-null
    // pointers are then written.
    double lo = 0.0;
    double hi = 0.0;
    getter(lo, hi);
    if (min)
        *min = lo;
    if (max)
        *max = hi;
}

} // namespace

void ChartConfigDTF::getStartLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getStartLimits(a, b); }, min, max);
}

void ChartConfigDTF::getStopLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getStopLimits(a, b); }, min, max);
}

void ChartConfigDTF::getCenterLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getCenterLimits(a, b); }, min, max);
}

void ChartConfigDTF::getSpanLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getSpanLimits(a, b); }, min, max);
}

double ChartConfigDTF::getMaxTime() const
{
    return fromNs(_max_time);
}

void ChartConfigDTF::getFullRange(double& min, double& max) const
{
    getLimits(0.0, _max_time, min, max);
}

void ChartConfigDTF::setStartNs(double ns)
{
    if (!std::isfinite(ns))
        return;
    // With tmax 1000, smin 125 and window 0..250, setStartNs(600) passes the old stop, so the span
    // of 250 is kept and stop becomes 850. setStartNs(900) clamps to 875, and 875 + 250 exceeds
    // tmax, so the span shrinks to 125 and stop becomes 1000.
    _start = std::max(std::min(ns, _max_time - _min_span), 0.0);
    if (_start > _stop) {
        if (_start + _span > _max_time)
            _span = _max_time - _start;
    } else {
        _span = std::max(_min_span, _stop - _start);
    }
    _stop = _start + _span;
    _center = _start + _span / 2.0;
}

void ChartConfigDTF::setStopNs(double ns)
{
    if (!std::isfinite(ns))
        return;
    // When stop lands at or before start, the span is kept and start moves back, pinned at 0 if
    // needed. Otherwise the gap becomes the span, but it is widened to smin by moving start back:
    // with start 400, smin 125, setStopNs(450) gives start 325.
    _stop = std::max(std::min(ns, _max_time), _min_span);
    if (_start >= _stop) {
        _start = _stop - _span;
        if (_start < 0.0) {
            _span = _stop;
            _start = 0.0;
        }
    } else {
        _span = std::max(_min_span, _stop - _start);
        _start = _stop - _span;
    }
    _center = _stop - _span / 2.0;
}

void ChartConfigDTF::setCenterNs(double ns)
{
    if (!std::isfinite(ns))
        return;
    // The span is kept and the window moves around the new centre. For a window that would start
    // before 0, start is pinned at 0: centre 100 with span 250 gives 0..200. For one running past
    // tmax 1000, the span shrinks: centre 900 with span 250 gives 800..1000.
    _center = std::max(std::min(ns, _max_time - _min_span / 2.0), _min_span / 2.0);
    _start = _center - _span / 2.0;
    if (_start >= 0.0 && _start <= _max_time - _min_span) {
        _stop = _center + _span / 2.0;
        if (_stop > _max_time) {
            _span = 2.0 * (_max_time - _center);
            _start = _center - _span / 2.0;
            _stop = _center + _span / 2.0;
        }
    } else {
        _span = 2.0 * _center;
        _start = 0.0;
        _stop = 2.0 * _center;
    }
}

void ChartConfigDTF::setSpanNs(double ns)
{
    if (!std::isfinite(ns))
        return;
    // The centre is kept unless the window falls off an end, in which case it slides. Centre 100
    // with span 400 would start at -100, so the window becomes 0..400 with centre 200.
    _span = std::max(std::min(ns, _max_time), _min_span);
    _start = _center - _span / 2.0;
    if (_start >= 0.0 && _start <= _max_time - _min_span) {
        _stop = _center + _span / 2.0;
        if (_stop > _max_time) {
            _center = _max_time - _span / 2.0;
            _start = _center - _span / 2.0;
            _stop = _center + _span / 2.0;
        }
    } else {
        _center = _span / 2.0;
        _start = 0.0;
        _stop = _span;
    }
}

bool ChartConfigDTF::applyScanRange(double span_hz, int points)
{
    // Writing `!(span_hz > 0.0)` rejects NaN as well as zero and negative spans.
    if (!(span_hz > 0.0) || points < 2)
        return false;
    // For 201 points over 100 MHz: 200 / (2 * 1e8) s = 1000 ns. That gives tmax 1000.00, and smin
    // is 125.00.
    const double resolvable_ns = double(points - 1) / (2.0 * span_hz) * 1e9;
    _max_time = floorToHundredths(resolvable_ns);
    _min_span = ceilToHundredths(0.125 * _max_time);
    // Only the span is pulled into the new limits here. Start, stop and centre are left for the
    // setters that follow, in applyFullWindow or restoreSettings.
    if (_span < _min_span)
        _span = _min_span;
    if (_start + _span > _max_time)
        _span = _max_time - _start;
    return true;
}

bool ChartConfigDTF::updateLimits()
{
    double span_hz = 0.0;
    int points = 0;
    // The empty reader is tested first, because calling an empty std::function throws
    // bad_function_call.
    if (!_sweep_reader || !_sweep_reader(span_hz, points))
        return false;
    return applyScanRange(span_hz, points);
}

void ChartConfigDTF::applyFullWindow()
{
    if (!updateLimits())
        return;
    // Setting start first puts the centre at half the old span, which is at most tmax / 2.
    // setSpanNs(tmax) then starts at or below 0, which pins the window to exactly [0, tmax].
    setStartNs(0.0);
    setSpanNs(_max_time);
}

void ChartConfigDTF::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    // Centre and span are not saved because restore derives them from start and stop. The limits
    // are not saved because they follow from the sweep.
    settings.setValue(QStringLiteral("domain"), _domain);
    settings.setValue(QStringLiteral("start"), _start);
    settings.setValue(QStringLiteral("stop"), _stop);
    settings.setValue(QStringLiteral("velocity_factor"), _velocity_factor);
    settings.endGroup();
}

void ChartConfigDTF::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    // The group is still closed on the early return, so the settings' group nesting stays
    // balanced.
    if (settings.isEmpty()) {
        settings.endGroup();
        return;
    }
    quint16 domain = 0;
    if (!readU16(settings, QStringLiteral("domain"), domain))
        domain = 0;
    setDomainValue(domain);

    // Unlike setVelocityFactor, which keeps the current value, a missing or unusable factor here
    // falls back to 0.66.
    double factor = DEFAULT_RESTORED_VELOCITY_FACTOR;
    if (!readDouble(settings, QStringLiteral("velocity_factor"), factor) || !std::isfinite(factor) || factor <= 0.0)
        factor = DEFAULT_RESTORED_VELOCITY_FACTOR;
    _velocity_factor = factor;

    // Limits come from the sweep present now, so the saved window is clamped to what that sweep
    // resolves.
    updateLimits();

    double start = 0.0;
    if (!readDouble(settings, QStringLiteral("start"), start) || !std::isfinite(start))
        start = 0.0;
    double stop = 1000.0;
    if (!readDouble(settings, QStringLiteral("stop"), stop) || !std::isfinite(stop))
        stop = 1000.0;
    // Start is set before stop so the stop setter sees the restored start and the saved gap
    // returns. Saved values of 100 and 600 with tmax 1000 come back as start 100, stop 600, span
    // 500. Both values are nanoseconds whatever the domain.
    setStartNs(start);
    setStopNs(stop);
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
