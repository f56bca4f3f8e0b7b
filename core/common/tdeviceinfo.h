#pragma once

#include "core/common/enums.h"
#include "core/common/tversion.h"

#include <QString>
#include <QtGlobal>

namespace ZData {

// One entry of the supported-device table: the class that drives a device type and the lowest
// firmware with which that class runs properly. The default entry is (DEFAULT, 0.0.0).
class TDeviceClassInfo
{
public:
    TDeviceClassInfo() = default;
    TDeviceClassInfo(EDeviceClasses device_class, const ZCommon::TVersion& min_firmware);

    EDeviceClasses deviceClass() const { return _device_class; }
    void setDeviceClass(EDeviceClasses device_class) { _device_class = device_class; }
    const ZCommon::TVersion& minFirmware() const { return _min_firmware; }
    void setMinFirmware(const ZCommon::TVersion& version) { _min_firmware = version; }

    bool operator==(const TDeviceClassInfo& other) const
    {
        return _device_class == other._device_class && _min_firmware == other._min_firmware;
    }

private:
    EDeviceClasses _device_class = EDeviceClasses::DEFAULT;
    ZCommon::TVersion _min_firmware{0, 0, 0};
};

// The device manager's record of the connected instrument.
class TDeviceInfo
{
public:
    TDeviceInfo() = default;

    // Back to "nothing known" but keeps the id and the update marker.
    void reset();

    const QString& id() const { return _id; }
    void setId(const QString& id) { _id = id; }
    const ZCommon::TVersion& firmware() const { return _firmware; }
    void setFirmware(const ZCommon::TVersion& firmware) { _firmware = firmware; }
    const TDeviceClassInfo& classInfo() const { return _class_info; }
    void setClassInfo(const TDeviceClassInfo& info) { _class_info = info; }
    quint16 fulltype() const { return _fulltype; }
    // Stores the fulltype, derives type and state. The update marker survives only a switch into
    // the bootloader (value above 0x0FFF while the previous state was not BOOTLOADER).
    void setFulltype(quint16 value);
    quint16 type() const { return _type; }
    void setType(quint16 type) { _type = type; }
    EDeviceStates state() const { return _state; }
    void setState(EDeviceStates state) { _state = state; }
    bool updateMarker() const { return _update_marker; }
    void setUpdateMarker(bool marker) { _update_marker = marker; }

    // "\nID:      ...\nClass:   ...\nType:    ...\nState:   ...\nVersion: ...\n" for the log.
    QString toString() const;

private:
    QString _id;
    ZCommon::TVersion _firmware{0, 0, 0};
    TDeviceClassInfo _class_info;
    quint16 _fulltype = 0xFFFF;
    quint16 _type = 0xFFFF;
    EDeviceStates _state = EDeviceStates::UNDEFINED;
    bool _update_marker = false;
};

} // namespace ZData
