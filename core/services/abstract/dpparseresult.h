#pragma once

// Shared pieces of the DP parsers.

#include "core/services/abstract/asdeviceparams.h"

#include <QStringRef>
#include <QVector>

namespace ZData {
namespace DP {

// A failed parse: the option code is not set.
inline TOptionParseResult parseFailed()
{
    return {EDeviceOptions(0), false};
}

inline TOptionParseResult parseSucceeded(EDeviceOptions option)
{
    return {option, true};
}

// RF port lists: each value read as a decimal 16-bit integer, its low 8 bits kept as a signed 8-bit
// index. Any unreadable value clears the list and fails.
inline bool parseRfPorts(const QVector<QStringRef>& values, QVector<qint8>& ports)
{
    ports.clear();
    for (const QStringRef& value : values) {
        bool ok = false;
        const short number = value.toShort(&ok, 10);
        if (!ok) {
            ports.clear();
            return false;
        }
        ports.append(static_cast<qint8>(static_cast<quint8>(static_cast<quint16>(number) & 0xFFu)));
    }
    return true;
}

} // namespace DP
} // namespace ZData
