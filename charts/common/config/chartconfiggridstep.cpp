/*
 * Saves and restores the Y-axis grid step and reference level under the object's own group. The
 * scale is applied only when the step is read back, so the group holds the step exactly as it was
 * set. Restoring refuses a step that is not finite or not above 0, and a reference level that is
 * not finite.
 */
#include "charts/common/config/chartconfiggridstep.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace Config {

ChartConfigGridStep::ChartConfigGridStep(QString name, double scale) : ChartConfigBase(std::move(name)), _scale(scale) {}

void ChartConfigGridStep::generateDefaultSettings(ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
}

void ChartConfigGridStep::saveSettings(ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("grid_step"), _grid_step);
    settings.setValue(QStringLiteral("ref_level"), _ref_level);
    settings.endGroup();
}

void ChartConfigGridStep::restoreSettings(const ZCore::ZSettings& settings)
{
    settings.beginGroup(getName());
    if (!settings.isEmpty()) {
        // Uses the float form, since the step is held as a float. At scale 1000, a stored 100
        // reads back as 0.1.
        readPositive(settings, QStringLiteral("grid_step"), _grid_step);
        readFinite(settings, QStringLiteral("ref_level"), _ref_level);
    }
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
