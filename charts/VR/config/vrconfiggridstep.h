#pragma once

// The VR "LOG_MAG" (scale 1) and "LIN_MAG" (scale 1000) settings: the shared grid-step class.

#include "charts/common/config/chartconfiggridstep.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigGridStep = ZChart::Config::ChartConfigGridStep;

} // namespace Config
} // namespace VR
} // namespace ZChart
