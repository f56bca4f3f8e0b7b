#pragma once

// The VR "SMITH" and "POLAR" settings: the shared circular SWR class (limit circle and zoom).

#include "charts/common/config/chartconfigswrcircular.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigSWRCircular = ZChart::Config::ChartConfigSWRCircular;

} // namespace Config
} // namespace VR
} // namespace ZChart
