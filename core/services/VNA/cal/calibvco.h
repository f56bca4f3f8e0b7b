#pragma once

#include "core/services/VNA/cal/acalibdata.h"

#include <QDataStream>
#include <QtGlobal>

namespace ZData {
namespace VNA {
namespace CAL {

// The instrument's two VCO tables carried with every calibration of the vector classes (table 0 is
// the LO table, table 1 the RF table). The application stores, copies, saves and sends them and
// never interprets them.
class CalibVCO : public ACalibData
{
public:
    static constexpr quint16 POINTS_CAPACITY = 3257;

    // The counts of part counters 0 and 1.
    CalibVCO(quint32 counter0_count, quint32 counter1_count);

    void clear() override;
    void resetTransferCursor() override { _transfer_cursor = 0; }
    void clearData() override;

    // start = cursor; cursor = min(cursor + part_size, POINTS_CAPACITY) (sum in 16 bits);
    // count = cursor - start.
    void advanceTransferCursor(quint16& start, quint16& count, quint16 part_size);
    bool isTransferDone() const { return _transfer_cursor >= POINTS_CAPACITY; }
    quint16 getTransferCursor() const { return _transfer_cursor; }
    quint16 getCursor() const { return _transfer_cursor; }
    void setCursor(quint16 cursor) { _transfer_cursor = cursor; }

    // Reads count pairs (table 0 value, table 1 value) into entries start…; pairs past the tables
    // are reported, read from the stream and dropped, so the stream stays aligned.
    void readPart(QDataStream& in, quint16 start, quint16 count);
    // Writes entries start … start + count - 1 of one table, one signed byte each (entries past the
    // table are reported and not written). A table other than 0 or 1 writes nothing.
    void writePart(QDataStream& out, quint16 start, quint16 count, quint8 table) const;

    // Table 0 or 1; null for any other value.
    qint8* getTable(quint8 which);
    const qint8* getTable(quint8 which) const;

private:
    quint16 _transfer_cursor = 0;
    qint8 _table1[POINTS_CAPACITY];
    qint8 _table0[POINTS_CAPACITY];
};

} // namespace CAL
} // namespace VNA
} // namespace ZData
