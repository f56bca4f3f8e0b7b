#pragma once

// The VR "SWR" settings: the shared SWR line class.

#include "charts/common/config/chartconfigswrline.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigSWRLine = ZChart::Config::ChartConfigSWRLine;

} // namespace Config
} // namespace VR
} // namespace ZChart
