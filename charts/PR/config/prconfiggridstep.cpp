/*
 * Keeps the grid step and reference level of one chart type in the profile, under a group named
 * after the configuration, and keeps the scale given at construction.
 */
#include "charts/PR/config/prconfiggridstep.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigGridStep::PRConfigGridStep(QString name, double scale) : PRConfigBase(std::move(name)), _scale(scale) {}

void PRConfigGridStep::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // Writes no defaults; the members keep their initial values until a restore reads them.
    Q_UNUSED(settings)
}

void PRConfigGridStep::saveSettings(ZCore::ZSettings& settings)
{
    // Both keys sit in the configuration's own group, and endGroup returns to the caller's group.
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void PRConfigGridStep::restoreSettings(const ZCore::ZSettings& settings)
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
