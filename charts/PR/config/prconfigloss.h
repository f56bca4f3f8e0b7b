#pragma once

// The PR "LOSS" settings: the shared loss class with the loss type as EPRLossType. A profile's
// unknown loss type keeps the current one (with a warning); the setter stores the type as given.

#include "charts/PR/prchartenums.h"
#include "charts/common/config/chartconfigloss.h"

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigLoss : public ZChart::Config::ChartConfigLoss
{
public:
    explicit PRConfigLoss(QString name);

    void setLossType(EPRLossType type) { storeLossTypeValue(quint16(type)); }
    EPRLossType getLossType() const { return EPRLossType(getLossTypeValue()); }
};

} // namespace Config
} // namespace PR
} // namespace ZChart
