/*
 * Holds two signed-byte tables of fixed capacity and moves them in parts through one shared
 * transfer cursor. advanceTransferCursor hands out the next [start, start + count) slice. readPart
 * fills both tables from interleaved pairs, and writePart emits the slice of one table.
 */
#include "core/services/VNA/cal/calibvco.h"

#include "core/common/zassert.h"

#include <algorithm>
#include <cstring>

namespace ZData {
namespace VNA {
namespace CAL {

CalibVCO::CalibVCO(quint32 counter0_count, quint32 counter1_count)
{
    _part_counters[0].setCount(counter0_count);
    _part_counters[1].setCount(counter1_count);
    // Zeroing here gives the arrays defined contents from the start.
    clearData();
}

void CalibVCO::clear()
{
    resetTransferCursor();
    clearData();
}

void CalibVCO::clearData()
{
    std::memset(_table0, 0, sizeof(_table0));
    std::memset(_table1, 0, sizeof(_table1));
}

void CalibVCO::advanceTransferCursor(quint16& start, quint16& count, quint16 part_size)
{
    start = _transfer_cursor;
    // Example: cursor 3200 and part size 100 give 3300, which is capped to 3257, so start is 3200
    // and count is 57; once the cursor reaches the capacity, count is 0.
    const quint16 moved = quint16(_transfer_cursor + part_size);
    _transfer_cursor = std::min<quint16>(moved, POINTS_CAPACITY);
    count = quint16(_transfer_cursor - start);
}

void CalibVCO::readPart(QDataStream& in, quint16 start_idx, quint16 length)
{
    Z_ASSERT((start_idx + length) <= POINTS_CAPACITY);
    const int end = int(start_idx) + int(length);
    for (int i = start_idx; i < end; ++i) {
        qint8 v0 = 0;
        qint8 v1 = 0;
        in >> v0 >> v1;
        if (i < POINTS_CAPACITY) {
            _table0[i] = v0;
            _table1[i] = v1;
        }
    }
}

void CalibVCO::writePart(QDataStream& out, quint16 start_idx, quint16 length, quint8 table) const
{
    const qint8* vco_arr = getTable(table);
    Z_ASSERT((vco_arr) != nullptr);
    if (!vco_arr)
        return;
    Z_ASSERT((start_idx + length) <= POINTS_CAPACITY);
    const int end = std::min<int>(int(start_idx) + int(length), POINTS_CAPACITY);
    for (int i = start_idx; i < end; ++i)
        out << vco_arr[i];
}

qint8* CalibVCO::getTable(quint8 which)
{
    if (which == 0)
        return _table0;
    if (which == 1)
        return _table1;
    return nullptr;
}

const qint8* CalibVCO::getTable(quint8 which) const
{
    // Shares the non-const selection; the table is only handed out as const.
    return const_cast<CalibVCO*>(this)->getTable(which);
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
