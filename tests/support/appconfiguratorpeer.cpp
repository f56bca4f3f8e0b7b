/*
 * Reaches into the AppConfigurator singleton's private preset map and active device class, so
 * tests can put in presets of their own, restore the old ones and switch the active class.
 */
#include "tests/support/appconfiguratorpeer.h"

#include "core/configurator/appconfigurator.h"

namespace TolvexTest {

ZCore::AppConfigPreset* AppConfiguratorPeer::swapPreset(ZData::EDeviceClasses device_class,
                                                        ZCore::AppConfigPreset* preset)
{
    auto& presets = ZCore::AppConfigurator::instance()._presets;
    ZCore::AppConfigPreset* old = presets.value(device_class, nullptr);
    // A null preset removes the entry, so passing back a null old value restores the state with no
    // preset for that class.
    if (preset)
        presets.insert(device_class, preset);
    else
        presets.remove(device_class);
    return old;
}

void AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses device_class)
{
    ZCore::AppConfigurator::instance()._active_device_class = device_class;
}

} // namespace TolvexTest
