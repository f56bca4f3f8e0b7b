#pragma once

// The per-chart-type settings of the VR charts are the shared family of the vector chart classes; the impedance chart types use the base alone (a range holder).

#include "charts/common/config/chartconfigbase.h"

namespace ZChart {
namespace VR {
namespace Config {

using VRConfigBase = ZChart::Config::ChartConfigBase;

} // namespace Config
} // namespace VR
} // namespace ZChart
