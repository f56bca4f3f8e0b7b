/*
 * Saves and restores the SWR limit value and its on/off flag under the object's group. Both
 * circular and line variants build on this save and restore, and the constructor is protected so
 * only they can create it.
 */
#include "charts/common/config/chartconfigswr.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace Config {

ChartConfigSWR::ChartConfigSWR(QString name) : ChartConfigBase(std::move(name)) {}

void ChartConfigSWR::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ChartConfigSWR::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("limit_line_val"), _limit_value);
    // The flag is written as the number 1 or 0 rather than as a boolean.
    settings.setValue(QStringLiteral("is_limit_line_enabled"), quint16(_limit_enabled ? 1 : 0));
    settings.endGroup();
}

void ChartConfigSWR::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (!settings.isEmpty()) {
        readFinite(settings, QStringLiteral("limit_line_val"), _limit_value);
        quint16 enabled = 0;
        if (readU16(settings, QStringLiteral("is_limit_line_enabled"), enabled))
            _limit_enabled = enabled != 0;
    }
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
