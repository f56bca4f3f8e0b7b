#pragma once

// Test access to the configurator singleton: swap a class's preset for one over test services and
// put the original back, or reset the active class.

#include "core/common/enums.h"

namespace ZCore {
class AppConfigPreset;
} // namespace ZCore

namespace TolvexTest {

class AppConfiguratorPeer
{
public:
    // Installs preset for device_class and returns the one it replaced (null if none); ownership of
    // both stays with the caller.
    static ZCore::AppConfigPreset* swapPreset(ZData::EDeviceClasses device_class,
                                              ZCore::AppConfigPreset* preset);

    static void setActiveDeviceClass(ZData::EDeviceClasses device_class);
};

} // namespace TolvexTest
