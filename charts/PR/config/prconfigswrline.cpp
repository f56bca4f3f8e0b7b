/*
 * Adds the SWR line's grid step and reference level to the base SWR settings, storing both in a
 * group named after the configuration.
 */
#include "charts/PR/config/prconfigswrline.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigSWRLine::PRConfigSWRLine(QString name) : PRConfigSWR(std::move(name)) {}

void PRConfigSWRLine::saveSettings(ZCore::ZSettings& settings)
{
    PRConfigSWR::saveSettings(settings);
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void PRConfigSWRLine::restoreSettings(const ZCore::ZSettings& settings)
{
    PRConfigSWR::restoreSettings(settings);
    settings.beginGroup(getName());
    // An absent or empty group leaves both fields at their current values, since the read helpers
    // receive them by reference.
    if (!settings.isEmpty()) {
        readPositive(settings, QStringLiteral("grid_step"), _grid_step);
        readFinite(settings, QStringLiteral("ref_level"), _ref_level);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace PR
} // namespace ZChart
