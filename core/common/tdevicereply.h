#pragma once

#include "core/common/tcommandheader.h"

#include <QByteArray>
#include <QMetaType>

namespace ZData {

// One decoded device reply: the header as received, exactly length() payload bytes and the four CRC
// bytes as they came off the wire. The framer owns the current reply; the device manager hands
// copies to the services.
struct TDeviceReply
{
    TCommandHeader header;
    QByteArray data;
    QByteArray crc;

    // Registers the type with the meta-type system under "ZData::TDeviceReply" so it can travel
    // through queued connections. Safe to call more than once.
    static int registerMetaType();
};

} // namespace ZData

Q_DECLARE_METATYPE(ZData::TDeviceReply)
