/*
 * Keeps the grid step and reference level of the phase chart in the profile, under a group named
 * after the configuration.
 */
#include "charts/PR/config/prconfigphase.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigPhase::PRConfigPhase(QString name) : PRConfigBase(std::move(name)) {}

void PRConfigPhase::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // Writes no defaults; the members keep their initial values until a restore reads them.
    Q_UNUSED(settings)
}

void PRConfigPhase::saveSettings(ZCore::ZSettings& settings)
{
    // Both keys sit in the configuration's own group, and endGroup returns to the caller's group.
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void PRConfigPhase::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    // An empty group, as for a chart type the profile has never saved, leaves both members
    // unchanged.
    if (!settings.isEmpty()) {
        readPositive(settings, QStringLiteral("grid_step"), _grid_step);
        readFinite(settings, QStringLiteral("ref_level"), _ref_level);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace PR
} // namespace ZChart
