/*
 * Finds the SSA data scan by asking the configurator singleton for the SSA preset at each call, so
 * no pointer to it is cached.
 */
#include "core/services/ssa/trm/ssadatascanlookup.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/ssa/sssadatascan.h"

namespace ZData {
namespace SSA {
namespace TrM {

SSSADataScan* findSSADataScan()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    // Gives null when there is no preset, or when the preset's data scan is not an SSSADataScan.
    return preset ? dynamic_cast<SSSADataScan*>(preset->getDataScan()) : nullptr;
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
