#pragma once

// The PR "SMITH" and "POLAR" settings: the shared circular SWR class.

#include "charts/common/config/chartconfigswrcircular.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigSWRCircular = ZChart::Config::ChartConfigSWRCircular;

} // namespace Config
} // namespace PR
} // namespace ZChart
