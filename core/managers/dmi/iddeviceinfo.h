#pragma once

// The identification record of one instrument found on a serial port: what a probe learnt from its
// id and firmware-version replies. A plain value, copied freely; it travels by value in the signals
// of the identification manager and is what the device connector lists.

#include "core/common/tversion.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData {
namespace DMI {

struct IDDeviceInfo
{
    // 1 once a probe processed both replies; the identification manager also uses it as the
    // "seen in the current cycle" mark of its removal sweep.
    quint16 identified = 0;
    // System name of the serial port the device answered on.
    QString port_name;
    // "%1-%2-%3": the three unsigned numbers of the device id.
    QString device_id;
    ZCommon::TVersion firmware_version{0, 0, 0};
    // ZData::EDeviceTypes value (low 12 bits of the reply fulltype); 0xFFFF when none.
    quint16 device_type = 0xFFFF;
    // ZData::EDeviceStates value: 0 main application, 1 bootloader, 0xFF undefined.
    quint8 device_state = 0xFF;
    // ZData::EDeviceClasses value of the device type; 0 (DEFAULT) when the type is not supported.
    quint32 device_class = 0;

    // State 1 for a fulltype above 0x0FFF, else 0; type = the low 12 bits.
    void setFullType(quint16 fulltype);
    // Everything but `identified` back to the values of an empty record.
    void reset();
    // "\nID:      …\nClass:   …\nType:    … [ 0x… ]\nState:   …\nVersion: …\n"
    QString toString() const;
};

} // namespace DMI
} // namespace ZData

Q_DECLARE_METATYPE(ZData::DMI::IDDeviceInfo)
