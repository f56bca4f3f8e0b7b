#include "charts/PR/config/prconfigloss.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigLoss::PRConfigLoss(QString name) : ChartConfigLoss(std::move(name), UnknownRestoredType::KEEP_CURRENT) {}

} // namespace Config
} // namespace PR
} // namespace ZChart
