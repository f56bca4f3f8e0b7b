#pragma once

// The PR "LOG_MAG" (scale 1) and "LIN_MAG" (scale 1000) settings: the shared grid-step class.

#include "charts/common/config/chartconfiggridstep.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigGridStep = ZChart::Config::ChartConfigGridStep;

} // namespace Config
} // namespace PR
} // namespace ZChart
