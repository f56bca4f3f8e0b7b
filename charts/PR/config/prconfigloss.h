#pragma once

// The "LOSS" settings: loss in dB or in dB per metre of a cable of the given length. The group keeps
// the key "domain" for the loss type, as older profiles have it.

#include "charts/PR/config/prconfigbase.h"
#include "charts/PR/prchartenums.h"
#include "core/common/isettingsrestorable.h"

namespace ZChart {
namespace PR {
namespace Config {

class PRConfigLoss : public PRConfigBase, public ZCore::IComponentSettings
{
public:
    explicit PRConfigLoss(QString name);

    void generateDefaultSettings(ZCore::ZSettings& settings) override;
    void saveSettings(ZCore::ZSettings& settings) override;
    void restoreSettings(const ZCore::ZSettings& settings) override;

    void setLossType(EPRLossType type) { _loss_type = type; }
    EPRLossType getLossType() const { return _loss_type; }
    void setCableLength(double metres) { _cable_length = metres; }
    double getCableLength() const { return _cable_length; }

private:
    EPRLossType _loss_type = EPRLossType::DB;
    double _cable_length = 1.0;
};

} // namespace Config
} // namespace PR
} // namespace ZChart
