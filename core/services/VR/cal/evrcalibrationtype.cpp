/*
 * Prints a VR calibration type for logs, naming the five defined masks.
 */
#include "core/services/VR/cal/evrcalibrationtype.h"

#include "core/common/enumprinterunknown.h"

namespace EnumPrinter {

QString toString(ZData::VR::CAL::EVRCalibrationType type)
{
    using ZData::VR::CAL::EVRCalibrationType;
    switch (type) {
    case EVRCalibrationType::FACTORY:
        return QStringLiteral("EVRCalibrationType::FACTORY");
    case EVRCalibrationType::OPEN:
        return QStringLiteral("EVRCalibrationType::OPEN");
    case EVRCalibrationType::SHORT:
        return QStringLiteral("EVRCalibrationType::SHORT");
    case EVRCalibrationType::LOAD:
        return QStringLiteral("EVRCalibrationType::LOAD");
    case EVRCalibrationType::FULL:
        return QStringLiteral("EVRCalibrationType::FULL");
    }
    // Reached for any value without a case, such as OPEN|SHORT (3), which falls through to the
    // shared unknown-value printer.
    return unknownValue(type);
}

} // namespace EnumPrinter
