#pragma once

// The PR "SWR" settings: the shared SWR line class.

#include "charts/common/config/chartconfigswrline.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigSWRLine = ZChart::Config::ChartConfigSWRLine;

} // namespace Config
} // namespace PR
} // namespace ZChart
