/*
 * Adds the circular chart's zoom to the SWR limit settings. Both save and restore run the base
 * part first, then add or read the zoom in the same named group. Restoring refuses a zoom that is
 * not finite or not above 0.
 */
#include "charts/common/config/chartconfigswrcircular.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace Config {

ChartConfigSWRCircular::ChartConfigSWRCircular(QString name) : ChartConfigSWR(std::move(name)) {}

void ChartConfigSWRCircular::saveSettings(ZCore::ZSettings& settings)
{
    // The base opens and closes the group itself, so it is entered again here afterwards. This
    // writes the zoom after the two limit keys.
    ChartConfigSWR::saveSettings(settings);
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("zoom_factor"), _zoom_factor);
    settings.endGroup();
}

void ChartConfigSWRCircular::restoreSettings(const ZCore::ZSettings& settings)
{
    ChartConfigSWR::restoreSettings(settings);
    settings.beginGroup(getName());
    // The group is checked for emptiness again here because the base has already closed its own
    // pass.
    if (!settings.isEmpty())
        readPositive(settings, QStringLiteral("zoom_factor"), _zoom_factor);
    settings.endGroup();
}

} // namespace Config
} // namespace ZChart
