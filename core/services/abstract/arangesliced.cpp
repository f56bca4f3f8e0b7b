/*
 * Walks a sliced sweep window one slice at a time. getNextSlice moves the point index forward by
 * the effective slice size and fills the slice's frequencies; on the last slice it wraps to point
 * 0 and signals the end. The slice count is recomputed whenever the slice size or the points
 * change. A notifying window change resets the walk through resetOnRangeChange.
 */
#include "core/services/abstract/arangesliced.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using ZCommon::TFrequency;

namespace ZData {
namespace DS {

ARangeSliced::ARangeSliced(const QString& log_tag, const TFrequency& min, const TFrequency& max, int max_points,
                           quint16 max_slice_size, QObject* parent)
    : ARangeWindow(log_tag, min, max, max_points, parent),
      _max_slice_size(std::max<quint16>(max_slice_size, 1))
{
}

int ARangeSliced::effectiveSliceSize() const
{
    // For example, the default 0xFFFF with a cap of 100 gives 100, and a set size of 0 gives 1.
    return std::max<int>(std::min(_slice_size, _max_slice_size), 1);
}

void ARangeSliced::setSliceSize(quint16 size)
{
    _slice_size = size;
    updateSlicesCount();
}

void ARangeSliced::updateSlicesCount()
{
    // For example, 101 points at size 25 gives ceil(4.04) = 5 slices, and the last slice holds one
    // point.
    _slices_count = quint16(std::ceil(float(getPoints()) / float(effectiveSliceSize())));
}

void ARangeSliced::resetOnRangeChange()
{
    _point_index = 0;
    _last_point_index = 0;
    _has_data = false;
    _reached_end = false;
}

void ARangeSliced::onPointsChanged()
{
    updateSlicesCount();
}

QVector<quint64> ARangeSliced::getNextSlice()
{
    const int size = effectiveSliceSize();
    const int points = getPoints();
    _last_point_index = _point_index;
    int end = 0;
    // The unsigned compare decides whether a later slice remains. With 101 points at size 25, the
    // walk starts at 0, 25, 50 and 75, each handing out 25 points. From 100, 125 is not below 101,
    // so this is the end slice: count = min(101 - 100, 25) = 1.
    if (quint32(_point_index + size) < quint32(points)) {
        _point_index += size;
        end = _point_index;
    } else {
        _point_index = 0;
        _reached_end = true;
        emit signalReachedEnd();
        end = points;
    }
    // Never below 1, so even a window with 0 points hands out one frequency.
    const int count = std::max(std::min(end - _last_point_index, size), 1);
    const double step = getStep().toHz();
    const double first = getStart().toHz() + double(_last_point_index) * step;
    const double stop = getStop().toHz();
    _slice_frequencies.resize(count);
    for (int i = 0; i < count; ++i)
        _slice_frequencies[i] = TFrequency::fromHz(std::min(stop, first + double(i) * step)).toWholeHz();
    return _slice_frequencies;
}

void ARangeSliced::rewind(bool full)
{
    // A partial rewind keeps has-data and reached-end, so a pass in progress still counts as seen.
    emit signalUpdated();
    _point_index = 0;
    if (full) {
        _has_data = false;
        _reached_end = false;
        _last_point_index = 0;
    }
}

void ARangeSliced::revertToLastPointIndex()
{
    qWarning().noquote() << logTag()
                         << QStringLiteral(">> reverting from point index: %1 to last point index: %2")
                                .arg(_point_index)
                                .arg(_last_point_index);
    // The next getNextSlice starts from the slice handed out last. If that slice was the final
    // one, reached-end is set again when it is handed out.
    _point_index = _last_point_index;
    _slice_frequencies.clear();
    _reached_end = false;
}

} // namespace DS
} // namespace ZData
