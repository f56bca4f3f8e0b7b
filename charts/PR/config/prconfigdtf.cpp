#include "charts/PR/config/prconfigdtf.h"

#include "core/common/zassert.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "charts/PR/prservicelookup.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace ZChart {
namespace PR {
namespace Config {

namespace {

// Rounding to 0.01 ns with a little slack, so that 200.000000000001 stays 200.00.
constexpr double ROUNDING_SLACK = 1e-7;

double floorToHundredths(double ns)
{
    return std::floor(ns * 100.0 + ROUNDING_SLACK) / 100.0;
}

double ceilToHundredths(double ns)
{
    return std::ceil(ns * 100.0 - ROUNDING_SLACK) / 100.0;
}

} // namespace

PRConfigDTF::PRConfigDTF(QString name) : PRConfigBase(std::move(name))
{
    _pr_ds = findPRDataScan();
    Z_ASSERT((_pr_ds) != nullptr);
}

void PRConfigDTF::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRConfigDTF::setDomain(EPRDTFDomain domain)
{
    _domain = domain == EPRDTFDomain::DISTANCE ? EPRDTFDomain::DISTANCE : EPRDTFDomain::TIME;
}

void PRConfigDTF::setVelocityFactor(double factor)
{
    if (!std::isfinite(factor) || factor <= 0.0) {
        qWarning().noquote() << getName()
                             << QStringLiteral(">> refused velocity factor %1, kept %2").arg(factor).arg(_velocity_factor);
        return;
    }
    _velocity_factor = factor;
}

double PRConfigDTF::toNs(double value) const
{
    if (_domain != EPRDTFDomain::DISTANCE)
        return value;
    return value * 1e9 / (_velocity_factor * SPEED_OF_LIGHT);
}

double PRConfigDTF::fromNs(double ns) const
{
    if (_domain != EPRDTFDomain::DISTANCE)
        return ns;
    return ns * _velocity_factor * SPEED_OF_LIGHT / 1e9;
}

void PRConfigDTF::setStart(double value) { setStartNs(toNs(value)); }
void PRConfigDTF::setStop(double value) { setStopNs(toNs(value)); }
void PRConfigDTF::setCenter(double value) { setCenterNs(toNs(value)); }
void PRConfigDTF::setSpan(double value) { setSpanNs(toNs(value)); }
double PRConfigDTF::getStart() const { return fromNs(_start); }
double PRConfigDTF::getStop() const { return fromNs(_stop); }
double PRConfigDTF::getCenter() const { return fromNs(_center); }
double PRConfigDTF::getSpan() const { return fromNs(_span); }

void PRConfigDTF::getLimits(double min_ns, double max_ns, double& min, double& max) const
{
    min = fromNs(min_ns);
    max = fromNs(max_ns);
}

void PRConfigDTF::getStartLimits(double& min, double& max) const
{
    getLimits(0.0, _max_time - _min_span, min, max);
}

void PRConfigDTF::getStopLimits(double& min, double& max) const
{
    getLimits(_min_span, _max_time, min, max);
}

void PRConfigDTF::getCenterLimits(double& min, double& max) const
{
    getLimits(_min_span / 2.0, _max_time - _min_span / 2.0, min, max);
}

void PRConfigDTF::getSpanLimits(double& min, double& max) const
{
    getLimits(_min_span, _max_time, min, max);
}

namespace {

template <typename Getter>
void limitsToPointers(Getter getter, double* min, double* max)
{
    double lo = 0.0;
    double hi = 0.0;
    getter(lo, hi);
    if (min)
        *min = lo;
    if (max)
        *max = hi;
}

} // namespace

void PRConfigDTF::getStartLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getStartLimits(a, b); }, min, max);
}

void PRConfigDTF::getStopLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getStopLimits(a, b); }, min, max);
}

void PRConfigDTF::getCenterLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getCenterLimits(a, b); }, min, max);
}

void PRConfigDTF::getSpanLimits(double* min, double* max) const
{
    limitsToPointers([this](double& a, double& b) { getSpanLimits(a, b); }, min, max);
}

double PRConfigDTF::getMaxTime() const
{
    return fromNs(_max_time);
}

void PRConfigDTF::getFullRange(double& min, double& max) const
{
    getLimits(0.0, _max_time, min, max);
}

void PRConfigDTF::setStartNs(double ns)
{
    if (!std::isfinite(ns))
        return;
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

void PRConfigDTF::setStopNs(double ns)
{
    if (!std::isfinite(ns))
        return;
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

void PRConfigDTF::setCenterNs(double ns)
{
    if (!std::isfinite(ns))
        return;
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

void PRConfigDTF::setSpanNs(double ns)
{
    if (!std::isfinite(ns))
        return;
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

bool PRConfigDTF::applyScanRange(double span_hz, int points)
{
    if (!(span_hz > 0.0) || points < 2)
        return false;
    const double resolvable_ns = double(points - 1) / (2.0 * span_hz) * 1e9;
    _max_time = floorToHundredths(resolvable_ns);
    _min_span = ceilToHundredths(0.125 * _max_time);
    if (_span < _min_span)
        _span = _min_span;
    if (_start + _span > _max_time)
        _span = _max_time - _start;
    return true;
}

const ZData::PR::DS::PRRangeSliced* PRConfigDTF::getScanRange() const
{
    return _bound_range ? _bound_range : scanRangeOf(_pr_ds);
}

bool PRConfigDTF::updateLimits()
{
    const ZData::PR::DS::PRRangeSliced* range = getScanRange();
    if (!range)
        return false;
    return applyScanRange(range->getSpan().toHz(), range->getPoints());
}

void PRConfigDTF::resetWindow()
{
    if (!updateLimits())
        return;
    setStartNs(0.0);
    setSpanNs(_max_time);
}

void PRConfigDTF::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("domain"), quint16(_domain));
    settings.setValue(QStringLiteral("start"), _start);
    settings.setValue(QStringLiteral("stop"), _stop);
    settings.setValue(QStringLiteral("velocity_factor"), _velocity_factor);
    settings.endGroup();
}

void PRConfigDTF::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (settings.isEmpty()) {
        settings.endGroup();
        return;
    }
    quint16 domain = 0;
    if (!readU16(settings, QStringLiteral("domain"), domain))
        domain = 0;
    setDomain(EPRDTFDomain(domain));

    double factor = DEFAULT_RESTORED_VELOCITY_FACTOR;
    if (!readDouble(settings, QStringLiteral("velocity_factor"), factor) || !std::isfinite(factor) || factor <= 0.0)
        factor = DEFAULT_RESTORED_VELOCITY_FACTOR;
    _velocity_factor = factor;

    updateLimits();

    double start = 0.0;
    if (!readDouble(settings, QStringLiteral("start"), start) || !std::isfinite(start))
        start = 0.0;
    double stop = 1000.0;
    if (!readDouble(settings, QStringLiteral("stop"), stop) || !std::isfinite(stop))
        stop = 1000.0;
    setStartNs(start);
    setStopNs(stop);
    settings.endGroup();
}

} // namespace Config
} // namespace PR
} // namespace ZChart
