#pragma once

// The PR SWR limit line settings: the shared SWR class.

#include "charts/common/config/chartconfigswr.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigSWR = ZChart::Config::ChartConfigSWR;

} // namespace Config
} // namespace PR
} // namespace ZChart
