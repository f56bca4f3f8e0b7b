#include "charts/PR/config/prconfigloss.h"

#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZChart {
namespace PR {
namespace Config {

PRConfigLoss::PRConfigLoss(QString name) : PRConfigBase(std::move(name)) {}

void PRConfigLoss::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void PRConfigLoss::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("domain"), quint16(_loss_type));
    settings.setValue(QStringLiteral("cable_length"), _cable_length);
    settings.endGroup();
}

void PRConfigLoss::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (!settings.isEmpty()) {
        quint16 type = 0;
        if (readU16(settings, QStringLiteral("domain"), type)) {
            if (type > quint16(EPRLossType::DB_PER_METER)) {
                qWarning().noquote() << getName() << ">> unknown loss type" << type << ", kept";
            } else {
                _loss_type = EPRLossType(type);
            }
        }
        readPositive(settings, QStringLiteral("cable_length"), _cable_length);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace PR
} // namespace ZChart
