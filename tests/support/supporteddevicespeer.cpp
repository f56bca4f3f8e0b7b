/*
 * Lets tests add or remove rows in the device manager's supported-device table by writing straight
 * into its `_supported_devices` map, keyed by product type.
 */
#include "tests/support/supporteddevicespeer.h"

#include "core/managers/dm/mdevice.h"

namespace TolvexTest {

void SupportedDevicesPeer::addRow(quint16 type, ZData::EDeviceClasses device_class, const ZCommon::TVersion& min_firmware)
{
    ZData::MDevice::instance()._supported_devices.insert(type, ZData::TDeviceClassInfo(device_class, min_firmware));
}

void SupportedDevicesPeer::removeRow(quint16 type)
{
    ZData::MDevice::instance()._supported_devices.remove(type);
}

} // namespace TolvexTest
