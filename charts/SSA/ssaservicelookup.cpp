/*
 * Finds each SSA service in the configurator's SSA preset with a dynamic_cast, so a service of
 * another class also yields null. It also derives the level's quantity and unit from the range,
 * the generator mode and the calibration flag, reading the texts from the TranslateRegistry
 * singleton on each call.
 */
#include "charts/SSA/ssaservicelookup.h"

#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/translateregistry.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/sssatraces.h"

namespace ZChart {
namespace SSA {

namespace {

const ZCore::AppConfigPreset* ssaPreset()
{
    // The preset is looked up again on every call, so each finder sees what the configurator holds
    // at that moment.
    return ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
}

} // namespace

ZData::SSA::SSSACalibration* findSSACalibration()
{
    const ZCore::AppConfigPreset* preset = ssaPreset();
    return preset ? dynamic_cast<ZData::SSA::SSSACalibration*>(preset->getCalibration()) : nullptr;
}

ZData::SSA::SSSADataScan* findSSADataScan()
{
    const ZCore::AppConfigPreset* preset = ssaPreset();
    return preset ? dynamic_cast<ZData::SSA::SSSADataScan*>(preset->getDataScan()) : nullptr;
}

ZData::SSA::SSSADeviceParams* findSSADeviceParams()
{
    const ZCore::AppConfigPreset* preset = ssaPreset();
    return preset ? dynamic_cast<ZData::SSA::SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
}

ZData::SSA::SSSATraces* findSSATraces()
{
    const ZCore::AppConfigPreset* preset = ssaPreset();
    return preset ? dynamic_cast<ZData::SSA::SSSATraces*>(preset->getTraces()) : nullptr;
}

SSALevelKind levelKind(ZData::SSA::ESSARangeNo range, quint8 generator_mode, bool calibrated)
{
    SSALevelKind kind;
    // The raw quint8 is compared, so any other value, unknown ones included, counts as power.
    kind.s21 = generator_mode == quint8(ZData::SSA::ESSAGeneratorMode::S21);
    // normalised implies s21; for example, range FIRST in S21 but uncalibrated gives (s21 true,
    // normalised false), which shows as S21 in dBm.
    kind.normalised = kind.s21 && calibrated && range == ZData::SSA::ESSARangeNo::FIRST;
    return kind;
}

QString levelQuantity(const SSALevelKind& kind)
{
    const ZCore::LM::TranslateRegistry& tr = ZCore::LM::TranslateRegistry::instance();
    return kind.s21 ? tr.axis_titles.s21 : tr.axis_titles.log_magnitude;
}

QString levelUnit(const SSALevelKind& kind)
{
    const ZCore::LM::TranslateRegistry& tr = ZCore::LM::TranslateRegistry::instance();
    return kind.normalised ? tr.units.decibel : tr.units.decibel_milli_watt;
}

} // namespace SSA
} // namespace ZChart
