#pragma once

// The per-chart-type settings of the PR charts are the shared family of the vector chart classes.

#include "charts/common/config/chartconfigbase.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigBase = ZChart::Config::ChartConfigBase;

} // namespace Config
} // namespace PR
} // namespace ZChart
