#include "charts/VR/config/vrconfigloss.h"

namespace ZChart {
namespace VR {
namespace Config {

VRConfigLoss::VRConfigLoss(QString name) : ChartConfigLoss(std::move(name), UnknownRestoredType::TAKE_AS_DB) {}

} // namespace Config
} // namespace VR
} // namespace ZChart
