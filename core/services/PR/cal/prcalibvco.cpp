/*
 * Holds a PR calibration's two VCO tables as per-point signed bytes and fills them part by part
 * from a reply stream. A transfer cursor tracks how far the running read-back has come.
 */
#include "core/services/PR/cal/prcalibvco.h"

#include "core/common/zassert.h"

#include <algorithm>
#include <cstring>

namespace ZData {
namespace PR {
namespace CAL {

PRCalibVCO::PRCalibVCO()
{
    // The part counter covers the two tables of one read-back cycle.
    _part_counter.setCount(2);
    clearData();
}

void PRCalibVCO::clear()
{
    resetTransferCursor();
    clearData();
}

void PRCalibVCO::clearData()
{
    std::memset(_table0, 0, sizeof(_table0));
    std::memset(_table1, 0, sizeof(_table1));
}

// Hands out the next part and moves the cursor past it. Once the cursor sits at POINTS_CAPACITY,
// start equals the capacity and count is 0, which ends the walk.
void PRCalibVCO::advanceTransferCursor(quint16& start, quint16& count, quint16 max)
{
    start = _transfer_cursor;
    const quint16 moved = quint16(_transfer_cursor + max);
    _transfer_cursor = std::min<quint16>(moved, POINTS_CAPACITY);
    count = quint16(_transfer_cursor - start);
}

// Each point arrives as a pair of signed bytes: first the table-0 value, then the table-1 value.
void PRCalibVCO::readPart(QDataStream& in, quint16 start_idx, quint16 length)
{
    Z_ASSERT((start_idx + length) <= POINTS_CAPACITY);
    // The clamp keeps writes inside the tables even when the assertion above does not stop the
    // run.
    const int end = std::min<int>(int(start_idx) + int(length), POINTS_CAPACITY);
    for (int i = start_idx; i < end; ++i) {
        qint8 v0 = 0;
        qint8 v1 = 0;
        in >> v0 >> v1;
        _table0[i] = v0;
        _table1[i] = v1;
    }
}

qint8* PRCalibVCO::getTable(quint8 which)
{
    if (which == 0)
        return _table0;
    if (which == 1)
        return _table1;
    // Any table number other than 0 or 1 gives null.
    return nullptr;
}

const qint8* PRCalibVCO::getTable(quint8 which) const
{
    return const_cast<PRCalibVCO*>(this)->getTable(which);
}

} // namespace CAL
} // namespace PR
} // namespace ZData
