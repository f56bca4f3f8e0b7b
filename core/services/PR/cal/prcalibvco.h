#pragma once

#include "core/services/PR/cal/aprcalibdata.h"

#include <QDataStream>
#include <QtGlobal>

namespace ZData {
namespace PR {
namespace CAL {

// The instrument's two VCO tables carried with every PR calibration. The application stores them
// (device read-back, calibration files) and never interprets them.
class PRCalibVCO : public APRCalibData
{
public:
    static constexpr quint16 POINTS_CAPACITY = 3257;

    PRCalibVCO();

    void clear() override;
    void resetTransferCursor() override { _transfer_cursor = 0; }
    void clearData() override;

    // start = cursor; cursor = min(cursor + max, POINTS_CAPACITY); count = cursor - start.
    void advanceTransferCursor(quint16& start, quint16& count, quint16 max);
    bool isTransferDone() const { return _transfer_cursor >= POINTS_CAPACITY; }
    quint16 getTransferCursor() const { return _transfer_cursor; }

    // Reads count pairs (table 0 value, table 1 value) into entries start…; a part reaching past
    // the tables is reported and cut to them (the pairs beyond are left unread).
    void readPart(QDataStream& in, quint16 start, quint16 count);

    // Table 0 or 1; null for any other value.
    qint8* getTable(quint8 which);
    const qint8* getTable(quint8 which) const;

private:
    quint16 _transfer_cursor = 0;
    qint8 _table1[POINTS_CAPACITY];
    qint8 _table0[POINTS_CAPACITY];
};

} // namespace CAL
} // namespace PR
} // namespace ZData
