/*
 * Saves and restores the loss type (dB or dB per metre) and the cable length under the object's
 * group, with the type written under the key "domain". Setters always map an unknown type to 0.
 * Restoring follows the constructor's choice instead, either taking an unknown type as 0 or
 * keeping the current one.
 */
#include "charts/common/config/chartconfigloss.h"

#include "core/managers/stm/zsettings.h"

#include <QDebug>

namespace ZChart {
namespace Config {

ChartConfigLoss::ChartConfigLoss(QString name, UnknownRestoredType unknown)
    : ChartConfigBase(std::move(name)), _unknown(unknown)
{
}

void ChartConfigLoss::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ChartConfigLoss::setLossTypeValue(quint16 type)
{
    // This mapping ignores `_unknown`: the KEEP_CURRENT choice applies only to restored values.
    _loss_type = type == LOSS_DB_PER_METER ? LOSS_DB_PER_METER : LOSS_DB;
}

void ChartConfigLoss::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("domain"), _loss_type);
    settings.setValue(QStringLiteral("cable_length"), _cable_length);
    settings.endGroup();
}

void ChartConfigLoss::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (!settings.isEmpty()) {
        quint16 type = 0;
        // A missing or unconvertible key leaves the current type as it is, whatever `_unknown`
        // says.
        if (readU16(settings, QStringLiteral("domain"), type)) {
            // The value is unsigned, so this test admits exactly 0 and 1. For a profile holding 5,
            // KEEP_CURRENT keeps the prior type and TAKE_AS_DB sets 0.
            if (type <= LOSS_DB_PER_METER) {
                _loss_type = type;
            } else if (_unknown == UnknownRestoredType::KEEP_CURRENT) {
                qWarning().noquote() << getName() << ">> unknown loss type" << type << ", kept";
            } else {
                qWarning().noquote() << getName() << ">> unknown loss type" << type << ", taken as 0";
                _loss_type = LOSS_DB;
            }
        }
        // A length of 0, below 0 or not finite is refused with a warning, keeping the default of 1
        // m or the last value.
        readPositive(settings, QStringLiteral("cable_length"), _cable_length);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
