/*
 * Splits a reply's fulltype into state and type, returns the record's fields to their empty
 * values, and formats a multi-line description from the enum display names.
 */
#include "core/managers/dmi/iddeviceinfo.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"

namespace ZData {
namespace DMI {

void IDDeviceInfo::setFullType(quint16 fulltype)
{
    // 0x1005 is above 0x0FFF, giving state 1 and type 0x005; 0x0005 gives state 0 and the same
    // type.
    device_state = fulltype > 0x0FFFu ? 1 : 0;
    device_type = fulltype & 0x0FFFu;
}

void IDDeviceInfo::reset()
{
    port_name.clear();
    device_id.clear();
    firmware_version = ZCommon::TVersion(0, 0, 0);
    device_type = 0xFFFF;
    device_state = 0xFF;
    device_class = 0;
}

QString IDDeviceInfo::toString() const
{
    // The type appears both by display name and in hex, for example "… [ 0x5 ]".
    const QString type_text = EnumPrinter::toDisplayString(static_cast<EDeviceTypes>(device_type))
                              + QStringLiteral(" [ 0x") + QString::number(device_type, 16)
                              + QStringLiteral(" ]");
    return QStringLiteral("\nID:      %1\nClass:   %2\nType:    %3\nState:   %4\nVersion: %5\n")
        .arg(device_id,
             EnumPrinter::toDisplayString(static_cast<EDeviceClasses>(device_class)),
             type_text,
             EnumPrinter::toString(static_cast<EDeviceStates>(device_state)),
             firmware_version.toString());
}

} // namespace DMI
} // namespace ZData
