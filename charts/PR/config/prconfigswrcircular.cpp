/*
 * Adds a zoom factor to the SWR settings for the circular charts, stored in the same named group
 * as the base class's keys.
 */
#include "charts/PR/config/prconfigswrcircular.h"

#include "core/managers/stm/zsettings.h"

namespace ZChart {
namespace PR {
namespace Config {

PRConfigSWRCircular::PRConfigSWRCircular(QString name) : PRConfigSWR(std::move(name)) {}

void PRConfigSWRCircular::saveSettings(ZCore::ZSettings& settings)
{
    // The base class writes its keys first; the group is then opened again to add the zoom factor.
    PRConfigSWR::saveSettings(settings);
    settings.beginGroup(getName());
    settings.setValue(QStringLiteral("zoom_factor"), _zoom_factor);
    settings.endGroup();
}

void PRConfigSWRCircular::restoreSettings(const ZCore::ZSettings& settings)
{
    PRConfigSWR::restoreSettings(settings);
    settings.beginGroup(getName());
    // The zoom factor is read only from a non-empty group, after the base class has restored its
    // own keys.
    if (!settings.isEmpty())
        readPositive(settings, QStringLiteral("zoom_factor"), _zoom_factor);
    settings.endGroup();
}

} // namespace Config
} // namespace PR
} // namespace ZChart
