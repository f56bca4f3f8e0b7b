/*
 * Implements the PR trace's channel lists. setChannelsCount sizes them, and each channel lookup
 * maps the channel value to a list index by clamping. The scan-channel value used in the trace's
 * name is derived from which lists hold points.
 */
#include "core/services/PR/trm/prtracedata.h"

#include "core/common/enumprinter.h"

#include <QtGlobal>

namespace ZData {
namespace PR {
namespace TrM {

PRTraceData::PRTraceData(quint32 points, const ZCommon::TFrequency& start,
                         const ZCommon::TFrequency& stop)
    : ATraceData(points, start, stop)
{
}

void PRTraceData::setChannelsCount(quint16 n)
{
    // Example: 0 becomes 1 and 3 becomes 2. Any points held before are discarded.
    _channels_count = qBound<quint16>(1, n, 2);
    _channel_data.clear();
    _channel_data.resize(_channels_count);
}

int PRTraceData::listIndexOf(EPRScanChannels channel) const
{
    // Example: S21 (2) maps to index 1, and a value of 0 or 1 maps to index 0.
    return qBound<int>(1, int(quint16(channel)), 2) - 1;
}

ZData::TScanPoints& PRTraceData::getChannelData(EPRScanChannels channel)
{
    const int idx = listIndexOf(channel);
    // A trace whose channel count was never set has no lists, so every channel falls through to
    // the scratch list.
    if (idx < _channel_data.size())
        return _channel_data[idx];
    // Clearing drops whatever an earlier caller wrote there, so a write to a channel without a
    // list is never kept.
    _no_list.clear();
    return _no_list;
}

const ZData::TScanPoints& PRTraceData::getChannelData(EPRScanChannels channel) const
{
    static const ZData::TScanPoints empty;
    const int idx = listIndexOf(channel);
    return idx < _channel_data.size() ? _channel_data.at(idx) : empty;
}

bool PRTraceData::isChannelEmpty(EPRScanChannels channel) const
{
    if (_channels_count < quint16(channel))
        return true;
    return getChannelData(channel).isEmpty();
}

EPRScanChannels PRTraceData::getScanChannels() const
{
    // With one list the channel text reads S11 even when that list is empty.
    if (_channels_count < 2 || _channel_data.size() < 2)
        return EPRScanChannels::S11;
    const bool has_s11 = !_channel_data.at(0).isEmpty();
    const bool has_s21 = !_channel_data.at(1).isEmpty();
    if (has_s21)
        return has_s11 ? EPRScanChannels::S11_S21 : EPRScanChannels::S21;
    return EPRScanChannels::S11;
}

QString PRTraceData::traceName(const QString& base_name) const
{
    return QStringLiteral("%1 [ %2 ]").arg(base_name, EnumPrinter::toString(getScanChannels()));
}

} // namespace TrM
} // namespace PR
} // namespace ZData
