#pragma once

// The VR "LOSS" settings: the shared loss class with the loss type as EVRLossType. A type other than
// DB or DB_PER_METER, from the setter or a profile, is taken as DB.

#include "charts/VR/vrchartenums.h"
#include "charts/common/config/chartconfigloss.h"

namespace ZChart {
namespace VR {
namespace Config {

class VRConfigLoss : public ZChart::Config::ChartConfigLoss
{
public:
    explicit VRConfigLoss(QString name);

    void setLossType(EVRLossType type) { setLossTypeValue(quint16(type)); }
    EVRLossType getLossType() const { return EVRLossType(getLossTypeValue()); }
};

} // namespace Config
} // namespace VR
} // namespace ZChart
