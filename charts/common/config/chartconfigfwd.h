#pragma once

// Forward declarations of the shared per-chart-type settings family.

namespace ZChart {
namespace Config {

class ChartConfigBase;
class ChartConfigDTF;
class ChartConfigGridStep;
class ChartConfigLoss;
class ChartConfigPhase;
class ChartConfigSWR;
class ChartConfigSWRCircular;
class ChartConfigSWRLine;

} // namespace Config
} // namespace ZChart
