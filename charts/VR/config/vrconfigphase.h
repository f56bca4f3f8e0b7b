#pragma once

// The VR "LIN_PHASE" settings: the shared phase class (degrees).

#include "charts/common/config/chartconfigphase.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigPhase = ZChart::Config::ChartConfigPhase;

} // namespace Config
} // namespace VR
} // namespace ZChart
