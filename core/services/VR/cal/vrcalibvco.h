#pragma once

#include "core/services/VNA/cal/calibvco.h"

#include <QDataStream>
#include <QString>

namespace ZData {
namespace VR {
namespace CAL {

// The two VCO tables of a VR calibration (CalibVCO). Part counter 0 (count 1) counts the replies of
// a read, part counter 1 (count 2) the two per-table writes of one VCO part.
class VRCalibVCO : public VNA::CAL::CalibVCO
{
public:
    enum class EVCOType : quint8 {
        LO = 0,
        RF = 1,
    };

    VRCalibVCO() : VNA::CAL::CalibVCO(1, 2) {}

    // start_idx = cursor; the cursor moves part_size on (sum in 16 bits), at most to the capacity;
    // length = the entries moved.
    void nextTransferPart(quint16& start_idx, quint16& length, quint16 part_size)
    {
        advanceTransferCursor(start_idx, length, part_size);
    }

    using VNA::CAL::CalibVCO::getTable;
    qint8* getTable(EVCOType type) { return getTable(quint8(type)); }
    const qint8* getTable(EVCOType type) const { return getTable(quint8(type)); }

    using VNA::CAL::CalibVCO::writePart;
    void writePart(QDataStream& out, quint16 start_idx, quint16 length, EVCOType type) const
    {
        writePart(out, start_idx, length, quint8(type));
    }
};

} // namespace CAL
} // namespace VR
} // namespace ZData

namespace EnumPrinter {

// "EVCOType::LO", "EVCOType::RF"; any other value as its number, with the unknown-value warning.
QString toString(ZData::VR::CAL::VRCalibVCO::EVCOType type);

} // namespace EnumPrinter
