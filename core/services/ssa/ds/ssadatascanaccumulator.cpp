/*
 * Holds the newest points of one SSA scan range: the constructor creates the range's
 * SSARangeSliced and the destructor deletes it, addPoints overwrites one stretch of points per
 * parsed slice, and clear empties them and bumps the revision that SSADataScanProcessor compares
 * to tell a new sweep from a stored slice.
 */
#include "core/services/ssa/ds/ssadatascanaccumulator.h"

#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"

#include <algorithm>

namespace ZData {
namespace SSA {
namespace DS {

SSADataScanAccumulator::SSADataScanAccumulator(SSSADataScan* ssa_ds, ESSARangeNo range_no)
    : _ssa_ds(ssa_ds), _range(nullptr), _range_no(range_no)
{
    Z_ASSERT((_ssa_ds) != nullptr);
    _range = new SSARangeSliced(range_no);
    _points.reserve(SSARangeSliced::MAX_POINTS);
}

SSADataScanAccumulator::~SSADataScanAccumulator()
{
    delete _range;
}

QString SSADataScanAccumulator::tag() const
{
    return QStringLiteral("SSADataScanAccumulator [ %1 ]").arg(EnumPrinter::toString(_range_no));
}

int SSADataScanAccumulator::addPoints(const QVector<SSAScanPoint>& points, quint16 offset, quint16 count)
{
    // The cap is the range's point count, or MAX_POINTS when the range has none, and never above
    // MAX_POINTS.
    const int limit = std::min(_range->getPoints() > 0 ? _range->getPoints() : SSARangeSliced::MAX_POINTS,
                               int(SSARangeSliced::MAX_POINTS));
    // For 500 points, offset 400 and count 200, n is 100; an offset equal to the points held
    // appends, so with 100 held offset 100 is stored and offset 101 is not.
    const int n = std::min({int(count), points.size(), limit - int(offset)});
    // A slice past the points held would leave a stretch no reply carried.
    if (n <= 0 || int(offset) > _points.size())
        return 0;
    if (_points.size() < offset + n)
        _points.resize(offset + n);
    std::copy(points.constBegin(), points.constBegin() + n, _points.begin() + offset);
    _has_data = true;
    return n;
}

void SSADataScanAccumulator::clear()
{
    _has_data = false;
    _points.clear();
    ++_revision;
}

} // namespace DS
} // namespace SSA
} // namespace ZData
