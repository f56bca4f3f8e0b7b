#pragma once

#include <QString>
#include <QtGlobal>

namespace ZData {
namespace VR {
namespace CAL {

// Standards of a VR (one-port) calibration that hold measured data, as bit flags; a calibration's
// type is the OR of its measured standards (0: all factory data). Mixed masks (3, 5, 6) have no
// name of their own.
enum class EVRCalibrationType : quint8 {
    FACTORY = 0,
    OPEN = 1,
    SHORT = 2,
    LOAD = 4,
    FULL = 7,
};

} // namespace CAL
} // namespace VR
} // namespace ZData

namespace EnumPrinter {

// "EVRCalibrationType::<name>" for the five named values; any other value (3, 5, 6 included) as its
// number, with the unknown-value warning.
QString toString(ZData::VR::CAL::EVRCalibrationType type);

} // namespace EnumPrinter
