#pragma once

// The PR "LIN_PHASE" settings of the PHASE chart: the shared phase class.

#include "charts/common/config/chartconfigphase.h"

namespace ZChart {
namespace PR {
namespace Config {

using PRConfigPhase = ZChart::Config::ChartConfigPhase;

} // namespace Config
} // namespace PR
} // namespace ZChart
