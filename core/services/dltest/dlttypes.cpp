/*
 * Turns the LINNET_TEST scan channels into text for logs and messages.
 */
#include "core/services/dltest/dlttypes.h"

#include "core/common/enumprinterunknown.h"

namespace EnumPrinter {

QString toString(ZData::DLT::EDLTScanChannels channel)
{
    using ZData::DLT::EDLTScanChannels;
    switch (channel) {
    case EDLTScanChannels::REFLECTED:
        return QStringLiteral("Reflected");
    case EDLTScanChannels::INCIDENT:
        return QStringLiteral("Incident");
    case EDLTScanChannels::TRANSMITTED:
        return QStringLiteral("Transmitted");
    }
    // With no default in the switch, a new enumerator left out draws a compiler warning; values
    // outside the enum reach this line.
    return unknownValue(channel);
}

} // namespace EnumPrinter
