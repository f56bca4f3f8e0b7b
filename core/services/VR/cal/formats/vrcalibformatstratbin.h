#pragma once

// VR calibration files (Formats::Bin for the stream and the shared fields):
//   .cbinx  "CBINX", "VNA_VR", data version, device id, i8 bandwidth index, i8 type mask, i64 start,
//           i64 stop, i16 points, 1000 × (OPEN, SHORT, LOAD as f32 re, f32 im), 3257 VCO pairs
//           (i8 LO, i8 RF), kit name — read and written
//   .cbin   the same without the three leading strings and the kit name — read only
// The mask is kept as stored. A file for another device, of another format or module, one that
// ends before its last field or whose range holds more than 1000 points is refused.

#include "core/services/VR/cal/ivrcalibformatstrat.h"

#include <QString>

namespace ZData {
namespace VR {
namespace CAL {
namespace Formats {

class VRCalibFormatStratBin : public IVRCalibFormatStrat
{
public:
    bool write(QIODevice* device, const VRCalibData* data) override;
    VRCalibData* read(QIODevice* device) override;
    QString tag() const override { return QStringLiteral("VRCalibFormatStratBin"); }
};

class VRCalibFormatStratOldBin : public IVRCalibFormatStrat
{
public:
    // Always refused: the older format is read only.
    bool write(QIODevice* device, const VRCalibData* data) override;
    VRCalibData* read(QIODevice* device) override;
    QString tag() const override { return QStringLiteral("VRCalibFormatStratOldBin"); }
};

} // namespace Formats
} // namespace CAL
} // namespace VR
} // namespace ZData
