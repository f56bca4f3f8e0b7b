/*
 * Saves and restores the SWR line chart's Y-axis grid step and reference level. The base class's
 * settings are handled first, then two keys in a group named after the object.
 */
#include "charts/common/config/chartconfigswrline.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace Config {

ChartConfigSWRLine::ChartConfigSWRLine(QString name) : ChartConfigSWR(std::move(name)) {}

void ChartConfigSWRLine::saveSettings(ZCore::ZSettings& settings)
{
    ChartConfigSWR::saveSettings(settings);
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void ChartConfigSWRLine::restoreSettings(const ZCore::ZSettings& settings)
{
    ChartConfigSWR::restoreSettings(settings);
    settings.beginGroup(getName());
    // When the group holds nothing, both fields keep their current values, which start at 2.0 and
    // 6.0.
    if (!settings.isEmpty()) {
        readPositive(settings, QStringLiteral("grid_step"), _grid_step);
        readFinite(settings, QStringLiteral("ref_level"), _ref_level);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
