/*
 * Prints a VCO table type as its qualified enumerator name; a value other than LO or RF goes to
 * the shared unknown-value printer.
 */
#include "core/services/VR/cal/vrcalibvco.h"

#include "core/common/enumprinterunknown.h"

namespace EnumPrinter {

QString toString(ZData::VR::CAL::VRCalibVCO::EVCOType type)
{
    using EVCOType = ZData::VR::CAL::VRCalibVCO::EVCOType;
    switch (type) {
    case EVCOType::LO:
        return QStringLiteral("EVCOType::LO");
    case EVCOType::RF:
        return QStringLiteral("EVCOType::RF");
    }
    return unknownValue(type);
}

} // namespace EnumPrinter
