/*
 * Implements the frequency window's setters, which clamp into the limits and keep start, stop,
 * center and span consistent. Each setter ends with updateStep and then the optional notification.
 * setPoints calls the subclass hook first, so a slice count sees the new points before anyone is
 * notified.
 */
#include "core/services/abstract/arangewindow.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using ZCommon::TFrequency;

namespace ZData {
namespace DS {

ARangeWindow::ARangeWindow(const QString& log_tag, const TFrequency& min, const TFrequency& max, int max_points,
                           QObject* parent)
    : QObject(parent),
      _log_tag(log_tag),
      _max_points(std::max(max_points, MIN_POINTS)),
      _min(min),
      _max(max),
      _max_span(max - min)
{
}

TFrequency ARangeWindow::clampToLimitsValue(const TFrequency& value) const
{
    if (value < _min)
        return _min;
    if (value > _max)
        return _max;
    return value;
}

void ARangeWindow::updateStep()
{
    // points - 1 as an unsigned value: a window whose points were never set divides by 2^32 - 1.
    const double divisor = double(quint32(_points - 1));
    double step = _span.toHz() / divisor;
    // For example, a 1 MHz span over 101 points gives a 10 kHz step. A zero span gives 0, which is
    // raised to 0.001 Hz.
    if (std::isnan(step) || step < MIN_STEP_HZ)
        step = MIN_STEP_HZ;
    _step = TFrequency::fromHz(step);
}

void ARangeWindow::notifyChanged(bool notify)
{
    if (!notify)
        return;
    // The subclass resets between the two signals, so listeners of signalRangeChanged see the
    // rewound state.
    emit signalUpdated();
    resetOnRangeChange();
    emit signalRangeChanged();
}

void ARangeWindow::setStart(const TFrequency& start, bool notify)
{
    _start = clampToLimitsValue(start);
    // For example, with limits 0–100 MHz, stop 50 and span 20, setStart(90) cuts the span to 10,
    // so the stop becomes 100 and the center 95.
    if (_start > _stop) {
        if (_start + _span > _max)
            _span = _max - _start;
        _stop = _start + _span;
        _center = TFrequency::fromHz(_start.toHz() + _span.toHz() * 0.5);
    } else {
        // A start below the stop takes the gap as the span, capped at the max span, and moves the
        // stop to match.
        _span = std::min(_stop - _start, _max_span);
        _center = TFrequency::fromHz(_start.toHz() + _span.toHz() * 0.5);
        _stop = _start + _span;
    }
    updateStep();
    notifyChanged(notify);
}

void ARangeWindow::setStop(const TFrequency& stop, bool notify)
{
    _stop = clampToLimitsValue(stop);
    // For example, with min 10, start 40 and span 20, setStop(20) finds 20 − 20 below 10. The span
    // becomes 10 and the start 10.
    if (_stop <= _start) {
        if (_stop - _span < _min)
            _span = _stop - _min;
        _start = _stop - _span;
    } else {
        _span = _stop - _start;
    }
    // Both branches derive the center from the stop.
    _center = TFrequency::fromHz(_stop.toHz() - _span.toHz() * 0.5);
    updateStep();
    notifyChanged(notify);
}

void ARangeWindow::setCenter(const TFrequency& center, bool notify)
{
    _center = clampToLimitsValue(center);
    _start = TFrequency::fromHz(_center.toHz() - _span.toHz() * 0.5);
    // For example, with limits 0–100, span 40 and center 90, the stop at 110 exceeds 100, so the
    // span shrinks to 20 (80–100). With center 10, the start would be −10, so the else branch
    // gives span 20 (0–20).
    if (_min <= _start && _start <= _max) {
        _stop = TFrequency::fromHz(_center.toHz() + _span.toHz() * 0.5);
        if (_stop > _max) {
            _span = TFrequency::fromHz(2.0 * (_max.toHz() - _center.toHz()));
            _start = TFrequency::fromHz(_center.toHz() - _span.toHz() * 0.5);
            _stop = TFrequency::fromHz(_center.toHz() + _span.toHz() * 0.5);
        }
    } else {
        _span = TFrequency::fromHz(2.0 * (_center.toHz() - _min.toHz()));
        _start = TFrequency::fromHz(_center.toHz() - _span.toHz() * 0.5);
        _stop = TFrequency::fromHz(_center.toHz() + _span.toHz() * 0.5);
    }
    updateStep();
    notifyChanged(notify);
}

void ARangeWindow::setSpan(const TFrequency& span, bool notify)
{
    _span = span;
    // The span is clamped to [0, max span] before positioning, so it is never shrunk again below.
    if (_span < TFrequency::zero())
        _span = TFrequency::zero();
    if (_span > _max_span)
        _span = _max_span;
    const double half = _span.toHz() * 0.5;
    _start = TFrequency::fromHz(_center.toHz() - half);
    if (_min <= _start && _start <= _max) {
        _stop = TFrequency::fromHz(_center.toHz() + half);
        if (_stop > _max) {
            // The center moves so that the stop lands exactly on the maximum.
            _center = TFrequency::fromHz(_max.toHz() - half);
            _start = TFrequency::fromHz(_center.toHz() - half);
            _stop = TFrequency::fromHz(_center.toHz() + half);
        }
    } else {
        // A start below the minimum puts the start on the minimum and the center half a span above
        // it.
        _center = TFrequency::fromHz(_min.toHz() + half);
        _start = TFrequency::fromHz(_center.toHz() - half);
        _stop = TFrequency::fromHz(_center.toHz() + half);
    }
    updateStep();
    notifyChanged(notify);
}

void ARangeWindow::setPoints(int points, bool notify)
{
    // Any value up to 2, including 0 and negatives, stores MIN_POINTS.
    _points = points <= MIN_POINTS ? MIN_POINTS : std::min(points, _max_points);
    onPointsChanged();
    updateStep();
    notifyChanged(notify);
}

void ARangeWindow::setLimits(const TFrequency& min, const TFrequency& max)
{
    // A refused pair leaves the previous limits and max span in place.
    if (min > max) {
        qWarning().noquote() << _log_tag
                             << QStringLiteral(">> refusing limits, minimum %1 Hz is above maximum %2 Hz")
                                    .arg(min.toWholeHz())
                                    .arg(max.toWholeHz());
        return;
    }
    _min = min;
    _max = max;
    _max_span = _max - _min;
}

void ARangeWindow::clampToLimits(bool notify)
{
    // Only the stop call may notify, so one clamp produces at most one notification.
    setStart(_start, false);
    setStop(_stop, notify);
}

void ARangeWindow::getStartLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void ARangeWindow::getStopLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void ARangeWindow::getCenterLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void ARangeWindow::getSpanLimits(TFrequency& min, TFrequency& max) const
{
    min = TFrequency::zero();
    max = _max_span;
}

TFrequency ARangeWindow::clampSpan(const TFrequency& from, const TFrequency& to) const
{
    return std::min(to - from, _max_span);
}

void ARangeWindow::getFrequencies(QVector<quint64>& out) const
{
    out.clear();
    // Points of 0 (never set) or below give an empty vector.
    out.resize(std::max(_points, 0));
    const double start = _start.toHz();
    const double stop = _stop.toHz();
    for (int i = 0; i < out.size(); ++i)
        out[i] = TFrequency::fromHz(std::min(stop, start + double(i) * _step.toHz())).toWholeHz();
}

bool ARangeWindow::isZeroSpan() const
{
    // The check is on whole Hz, so a fractional span that rounds to 0 counts as zero span.
    return _span.toWholeHz() == 0;
}

} // namespace DS
} // namespace ZData
