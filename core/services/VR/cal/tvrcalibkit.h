#pragma once

#include "core/services/VNA/cal/tcalibkit.h"

namespace ZData {
namespace VR {
namespace CAL {

// The physical OPEN, SHORT and LOAD standards of a VR calibration (TCalibKit: groups "Short",
// "Open" and "Load"), in SI units.
struct TVRCalibKit : public VNA::CAL::TCalibKit
{
protected:
    QString kitTag() const override { return QStringLiteral("TVRCalibKit"); }
};

} // namespace CAL
} // namespace VR
} // namespace ZData
