/*
 * Clamps the LINNET_TEST range's point count and its class-wide points per request, and copies the
 * points per request into the base range's slice size before every slice, so a change also reaches
 * ranges built earlier.
 */
#include "core/services/dltest/dltrangesliced.h"

#include <QDebug>

#include <algorithm>

namespace ZData {
namespace DLT {
namespace DS {

namespace {

quint16 s_points_per_request = 0;

} // namespace

DLTRangeSliced::DLTRangeSliced()
    : ARangeSliced(tag(), ZCommon::TFrequency(1000000, 1.0), ZCommon::TFrequency::fromHz(MAX_HZ), MAX_POINTS,
                   MAX_POINTS_PER_REQUEST)
{
    // The first slice already has the stored size.
    syncSliceSize();
}

void DLTRangeSliced::setPoints(quint32 points, bool notify)
{
    if (points > quint32(MAX_POINTS)) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> points amount %1 is above %2, using %2").arg(points).arg(MAX_POINTS);
        // Clamped before the int cast, so 20000 becomes 10000 and can never wrap to a negative
        // count.
        points = MAX_POINTS;
    }
    syncSliceSize();
    ARangeSliced::setPoints(int(points), notify);
}

QVector<quint64> DLTRangeSliced::getNextSlice()
{
    // The shared value may have been changed through the static setter since the last slice.
    syncSliceSize();
    return ARangeSliced::getNextSlice();
}

void DLTRangeSliced::syncSliceSize()
{
    // Before the first set the stored value is 0, which gives slices of one point.
    const quint16 size = std::max<quint16>(s_points_per_request, 1);
    if (getSliceSize() != size)
        setSliceSize(size);
}

void DLTRangeSliced::setPointsPerRequest(quint16 points_per_request)
{
    quint16 stored = points_per_request;
    // Example: 6000 stores 5461, whose reply of 65532 bytes still fits a 16-bit length, where 5462
    // points (65544 bytes) would not.
    if (points_per_request < 1)
        stored = 1;
    else if (points_per_request > MAX_POINTS_PER_REQUEST)
        stored = MAX_POINTS_PER_REQUEST;
    if (stored != points_per_request)
        qWarning().noquote() << tag()
                             << QStringLiteral(">> points per request %1 is outside 1..%2, using %3")
                                    .arg(points_per_request)
                                    .arg(MAX_POINTS_PER_REQUEST)
                                    .arg(stored);
    s_points_per_request = stored;
}

quint16 DLTRangeSliced::getPointsPerRequest()
{
    // The raw stored value, so 0 before the first set even though slices then use 1.
    return s_points_per_request;
}

} // namespace DS
} // namespace DLT
} // namespace ZData
