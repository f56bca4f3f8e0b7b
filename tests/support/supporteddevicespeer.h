#pragma once

// Test access to the device manager's supported-device table. No product type maps to the
// LINNET_TEST class, so tests that attach a simulated test-class instrument add a row of their own
// for a type no product uses, and remove it again. Call it after MDevice::init(), which fills the
// table.

#include "core/common/enums.h"
#include "core/common/tversion.h"

namespace TolvexTest {

class SupportedDevicesPeer
{
public:
    // A type no product uses, mapped to LINNET_TEST by addTestClassRow().
    static constexpr quint16 TEST_CLASS_TYPE = 0x0DA0;

    // Maps type to the class with the lowest firmware version min_firmware (replacing any row).
    static void addRow(quint16 type, ZData::EDeviceClasses device_class, const ZCommon::TVersion& min_firmware);
    static void addTestClassRow() { addRow(TEST_CLASS_TYPE, ZData::EDeviceClasses::LINNET_TEST, ZCommon::TVersion(1, 0, 0)); }
    static void removeRow(quint16 type);
};

} // namespace TolvexTest
