/*
 * Implements the device record. reset() returns firmware, class entry, type and state to their
 * unknown values. setFulltype() splits a raw fulltype into type and state with the header's bit
 * rules. toString() formats the record for the log.
 */
#include "core/common/tdeviceinfo.h"

#include "core/common/enumprinter.h"
#include "core/common/tcommandheader.h"

namespace ZData {

TDeviceClassInfo::TDeviceClassInfo(EDeviceClasses device_class,
                                   const ZCommon::TVersion& min_firmware)
    : _device_class(device_class), _min_firmware(min_firmware)
{
}

void TDeviceInfo::reset()
{
    _firmware = ZCommon::TVersion(0, 0, 0);
    _class_info = TDeviceClassInfo();
    _fulltype = 0xFFFF;
    _type = 0xFFFF;
    _state = EDeviceStates::UNDEFINED;
}

void TDeviceInfo::setFulltype(quint16 value)
{
    const bool bootloader = TCommandHeader::isBootloader(value);
    _fulltype = value;
    _type = TCommandHeader::typeOf(value);
    // Example: with the marker set and state MAINAPP, value 0x1003 keeps the marker and sets state
    // BOOTLOADER. A second 0x1003 then clears it, because the state is already BOOTLOADER, and any
    // value up to 0x0FFF clears it too.
    _update_marker = bootloader && _update_marker && _state != EDeviceStates::BOOTLOADER;
    _state = bootloader ? EDeviceStates::BOOTLOADER : EDeviceStates::MAINAPP;
}

QString TDeviceInfo::toString() const
{
    const QString type_text = EnumPrinter::toDisplayString(static_cast<EDeviceTypes>(_type))
                              + QStringLiteral(" [ 0x") + QString::number(_type, 16)
                              + QStringLiteral(" ]");
    return QStringLiteral("\nID:      %1\nClass:   %2\nType:    %3\nState:   %4\nVersion: %5\n")
        .arg(_id, EnumPrinter::toDisplayString(_class_info.deviceClass()), type_text,
             EnumPrinter::toString(_state), _firmware.toString());
}

} // namespace ZData
