#pragma once

// Types of the LINNET_TEST class: the three channels of its debug-data sweep.

#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData {
namespace DLT {

// The channels of one debug-data point, in the order the reply carries them. Every channel
// operation of the data scan reads TRANSMITTED for a value above 2.
enum class EDLTScanChannels : quint16 {
    REFLECTED = 0,
    INCIDENT = 1,
    TRANSMITTED = 2,
};

constexpr int DLT_CHANNELS_COUNT = 3;

// Buffer index of a channel: the value, limited to TRANSMITTED.
inline int channelIndex(EDLTScanChannels channel)
{
    return quint16(channel) > quint16(EDLTScanChannels::TRANSMITTED) ? int(EDLTScanChannels::TRANSMITTED)
                                                                      : int(channel);
}

} // namespace DLT
} // namespace ZData

namespace EnumPrinter {

// "Reflected", "Incident", "Transmitted"; any other value logs the unknown-value warning and prints
// its number.
QString toString(ZData::DLT::EDLTScanChannels channel);

} // namespace EnumPrinter

Q_DECLARE_METATYPE(ZData::DLT::EDLTScanChannels)
