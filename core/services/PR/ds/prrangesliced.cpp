#include "core/services/PR/ds/prrangesliced.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using ZCommon::TFrequency;

namespace ZData {
namespace PR {
namespace DS {

namespace {

constexpr double MIN_STEP_HZ = 0.001;

} // namespace

PRRangeSliced::PRRangeSliced()
    : QObject(nullptr),
      _min(TFrequency::fromHz(DEFAULT_MIN_HZ)),
      _max(TFrequency::fromHz(DEFAULT_MAX_HZ)),
      _max_span(TFrequency::fromHz(DEFAULT_MAX_HZ - DEFAULT_MIN_HZ))
{
}

TFrequency PRRangeSliced::clampToRange(const TFrequency& value) const
{
    if (value < _min)
        return _min;
    if (value > _max)
        return _max;
    return value;
}

void PRRangeSliced::updateStep()
{
    const double divisor = double(quint32(_points - 1));
    double step = _span.toHz() / divisor;
    if (std::isnan(step) || step < MIN_STEP_HZ)
        step = MIN_STEP_HZ;
    _step = TFrequency::fromHz(step);
}

void PRRangeSliced::updateSlicesCount()
{
    const quint16 size = std::min(_slice_size, MAX_SLICE_SIZE);
    _slices_count = quint16(std::ceil(float(_points) / float(size)));
}

void PRRangeSliced::notifyChanged(bool notify)
{
    if (!notify)
        return;
    emit signalUpdated();
    _point_index = 0;
    _last_point_index = 0;
    _has_data = false;
    _reached_end = false;
    emit signalRangeChanged();
}

void PRRangeSliced::setStart(const TFrequency& start, bool notify)
{
    _start = clampToRange(start);
    if (_start > _stop) {
        if (_start + _span > _max)
            _span = _max - _start;
        _stop = _start + _span;
        _center = TFrequency::fromHz(_start.toHz() + _span.toHz() * 0.5);
    } else {
        _span = std::min(_stop - _start, _max_span);
        _center = TFrequency::fromHz(_start.toHz() + _span.toHz() * 0.5);
        _stop = _start + _span;
    }
    updateStep();
    notifyChanged(notify);
}

void PRRangeSliced::setStop(const TFrequency& stop, bool notify)
{
    _stop = clampToRange(stop);
    if (_stop <= _start) {
        if (_stop - _span < _min)
            _span = _stop - _min;
        _start = _stop - _span;
    } else {
        _span = _stop - _start;
    }
    _center = TFrequency::fromHz(_stop.toHz() - _span.toHz() * 0.5);
    updateStep();
    notifyChanged(notify);
}

void PRRangeSliced::setCenter(const TFrequency& center, bool notify)
{
    _center = clampToRange(center);
    _start = TFrequency::fromHz(_center.toHz() - _span.toHz() * 0.5);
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

void PRRangeSliced::setSpan(const TFrequency& span, bool notify)
{
    _span = span;
    if (_span < TFrequency::zero())
        _span = TFrequency::zero();
    if (_span > _max_span)
        _span = _max_span;
    const double half = _span.toHz() * 0.5;
    _start = TFrequency::fromHz(_center.toHz() - half);
    if (_min <= _start && _start <= _max) {
        _stop = TFrequency::fromHz(_center.toHz() + half);
        if (_stop > _max) {
            _center = TFrequency::fromHz(_max.toHz() - half);
            _start = TFrequency::fromHz(_center.toHz() - half);
            _stop = TFrequency::fromHz(_center.toHz() + half);
        }
    } else {
        _center = TFrequency::fromHz(_min.toHz() + half);
        _start = TFrequency::fromHz(_center.toHz() - half);
        _stop = TFrequency::fromHz(_center.toHz() + half);
    }
    updateStep();
    notifyChanged(notify);
}

void PRRangeSliced::setPoints(int points, bool notify)
{
    _points = points < 3 ? 2 : std::min(points, MAX_POINTS);
    updateSlicesCount();
    updateStep();
    notifyChanged(notify);
}

void PRRangeSliced::setLimits(const TFrequency& min, const TFrequency& max)
{
    if (min > max) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> refusing limits, minimum %1 Hz is above maximum %2 Hz")
                                    .arg(min.toWholeHz())
                                    .arg(max.toWholeHz());
        return;
    }
    _min = min;
    _max = max;
    _max_span = _max - _min;
}

void PRRangeSliced::clampToLimits(bool notify)
{
    setStart(_start, false);
    setStop(_stop, notify);
}

void PRRangeSliced::getStartLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void PRRangeSliced::getStopLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void PRRangeSliced::getCenterLimits(TFrequency& min, TFrequency& max) const
{
    min = _min;
    max = _max;
}

void PRRangeSliced::getSpanLimits(TFrequency& min, TFrequency& max) const
{
    min = TFrequency::zero();
    max = _max_span;
}

void PRRangeSliced::updateSliceSize(EPRScanChannels channel)
{
    const qint32 limit = channel != EPRScanChannels::S11_S21 ? scan_points_limit : scan_points_limit_both;
    if (limit < 2) {
        // No PR instrument has reported its limits yet: the smallest requests any PR type accepts.
        _slice_size = channel != EPRScanChannels::S11_S21 ? FALLBACK_SLICE_SIZE : FALLBACK_SLICE_SIZE_BOTH;
    } else {
        _slice_size = quint16(std::min<quint32>(quint16(limit), 256u) - 1u);
    }
    updateSlicesCount();
}

QVector<quint64> PRRangeSliced::getNextSlice()
{
    const int size = std::min(_slice_size, MAX_SLICE_SIZE);
    _last_point_index = _point_index;
    int end = 0;
    if (quint32(_point_index + size) < quint32(_points)) {
        _point_index += size;
        end = _point_index;
    } else {
        _point_index = 0;
        _reached_end = true;
        emit signalReachedEnd();
        end = _points;
    }
    const int count = std::max(std::min(end - _last_point_index, size), 1);
    const double first = _start.toHz() + double(_last_point_index) * _step.toHz();
    const double stop = _stop.toHz();
    _slice_frequencies.resize(count);
    for (int i = 0; i < count; ++i)
        _slice_frequencies[i] = TFrequency::fromHz(std::min(stop, first + double(i) * _step.toHz())).toWholeHz();
    return _slice_frequencies;
}

void PRRangeSliced::rewind(bool full)
{
    emit signalUpdated();
    _point_index = 0;
    if (full) {
        _has_data = false;
        _reached_end = false;
        _last_point_index = 0;
    }
}

void PRRangeSliced::revertToLastPointIndex()
{
    qWarning().noquote() << tag()
                         << QStringLiteral(">> reverting from point index: %1 to last point index: %2")
                                .arg(_point_index)
                                .arg(_last_point_index);
    _point_index = _last_point_index;
    _slice_frequencies.clear();
    _reached_end = false;
}

void PRRangeSliced::getFrequencies(QVector<quint64>& out) const
{
    out.clear();
    out.resize(std::max(_points, 0));
    const double start = _start.toHz();
    const double stop = _stop.toHz();
    for (int i = 0; i < out.size(); ++i)
        out[i] = TFrequency::fromHz(std::min(stop, start + double(i) * _step.toHz())).toWholeHz();
}

bool PRRangeSliced::isZeroSpan() const
{
    return _span.toWholeHz() == 0;
}

} // namespace DS
} // namespace PR
} // namespace ZData
