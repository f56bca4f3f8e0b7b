#pragma once

// The identification record of one probed device: what the identification probes fill in, what the
// device identification manager stores and signals, and what the device connector dialog shows.
// A plain value record, copied freely.

#include "core/common/tversion.h"

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData::DMI {

class IDDeviceInfo
{
public:
    // 1 once both replies of a probe were processed (the manager also uses it as its sweep mark).
    quint16 identified = 0;
    // The serial port name, or the network endpoint of a TCP probe.
    QString port_name;
    // "%1-%2-%3": the three unsigned numbers of the device-id reply.
    QString device_id;
    ZCommon::TVersion firmware_version{0, 0, 0};
    // ZData::EDeviceTypes: the low 12 bits of the reply's fulltype; 0xFFFF for none.
    quint16 device_type = 0xFFFF;
    // ZData::EDeviceStates: 1 (bootloader) when the fulltype is above 0x0FFF, else 0; 0xFF undefined.
    quint8 device_state = 0xFF;
    // ZData::EDeviceClasses of the type in the supported-device table; 0 (DEFAULT) when not listed.
    quint32 device_class = 0;

    // State 1 when fulltype > 0x0FFF, else 0; type = fulltype & 0x0FFF.
    void setFullType(quint16 fulltype);
    // Empties port name and id, version 0.0.0, type 0xFFFF, state 0xFF, class 0; keeps identified.
    void reset();
    // "\nID:      ...\nClass:   ...\nType:    ... [ 0x.. ]\nState:   ...\nVersion: ...\n".
    QString toString() const;
};

} // namespace ZData::DMI

Q_DECLARE_METATYPE(ZData::DMI::IDDeviceInfo)
