#pragma once

// How the SSA chart layer reaches the SSA services (through the configurator's SSA preset, not
// owned; null when the preset lacks one of the class's type) and the one rule for the level an SSA
// view shows:
//   - its quantity follows the tracking generator: "S21" while it runs in S21, else "Power";
//   - its unit is dB exactly when the data are through-normalised: the view shows range FIRST, the
//     generator runs in S21 and the through calibration is present (only then does the data scan's
//     pipeline normalise); in every other case the unit is dBm over the power limits.
// The axes, the chart title and the mark readouts all take their texts from here.

#include "core/services/ssa/ssatypes.h"

#include <QString>

namespace ZData {
namespace SSA {
class SSSACalibration;
class SSSADataScan;
class SSSADeviceParams;
class SSSATraces;
} // namespace SSA
} // namespace ZData

namespace ZChart {
namespace SSA {

ZData::SSA::SSSACalibration* findSSACalibration();
ZData::SSA::SSSADataScan* findSSADataScan();
ZData::SSA::SSSADeviceParams* findSSADeviceParams();
ZData::SSA::SSSATraces* findSSATraces();

struct SSALevelKind
{
    bool s21 = false;        // the generator runs in S21
    bool normalised = false; // the levels are dB relative to the through measurement
};

SSALevelKind levelKind(ZData::SSA::ESSARangeNo range, quint8 generator_mode, bool calibrated);
// "S21" or "Power" in the loaded language.
QString levelQuantity(const SSALevelKind& kind);
// "dB" or "dBm" in the loaded language.
QString levelUnit(const SSALevelKind& kind);

} // namespace SSA
} // namespace ZChart
