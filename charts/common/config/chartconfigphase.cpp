/*
 * Saves and restores the phase chart's grid step and reference level, both in degrees, under the
 * object's group. Restoring keeps the current step when the stored one is not finite or not above
 * 0, and keeps the level when the stored one is not finite.
 */
#include "charts/common/config/chartconfigphase.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace Config {

ChartConfigPhase::ChartConfigPhase(QString name) : ChartConfigBase(std::move(name)) {}

void ChartConfigPhase::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ChartConfigPhase::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void ChartConfigPhase::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (!settings.isEmpty()) {
        // A stored step of 0 or -30 is refused, so the default 60 degrees, or the last step set,
        // stays.
        readPositive(settings, QStringLiteral("grid_step"), _grid_step);
        readFinite(settings, QStringLiteral("ref_level"), _ref_level);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
