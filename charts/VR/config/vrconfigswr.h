#pragma once

// The VR SWR limit line settings: the shared SWR class.

#include "charts/common/config/chartconfigswr.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigSWR = ZChart::Config::ChartConfigSWR;

} // namespace Config
} // namespace VR
} // namespace ZChart
