/*
 * Finds the SSA trace source: the data scan of the app configurator's SSA preset, cast to
 * ISSATraceSource; null when there is no preset or the data scan is not one.
 */
#include "core/services/ssa/trm/issatracesource.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/abstract/asdatascan.h"

namespace ZData {
namespace SSA {
namespace TrM {

ISSATraceSource* findSSATraceSource()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    if (!preset)
        return nullptr;
    return dynamic_cast<ISSATraceSource*>(preset->getDataScan());
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
