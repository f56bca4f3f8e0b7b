#pragma once

// One stored PR trace: a snapshot of a sweep kept in memory, or the contents of a trace file.
//
// A trace holds one point list per channel (list 0 S11, list 1 S21; one or two lists, set by
// setChannelsCount). Operations taking an EPRScanChannels clamp it to 1..2 and use list (value - 1),
// so both 0 and 1 address S11. A channel the trace holds no list for reads as an empty list that
// belongs to the trace: nothing ever reads outside the trace's data.
//
// Start, stop, points, bandwidth, reference resistance, file binding and names are the base's
// (ATraceData). Names read "<base> [ <channels> ]" with the channel text of getScanChannels().
//
// Traces are created without a parent; the traces store owns those handed to it.

#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"
#include "core/services/abstract/atracedata.h"

#include <QString>
#include <QVector>

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData : public ZData::TrM::ATraceData
{
    Q_OBJECT

public:
    static constexpr quint16 CHANNELS_NOT_SET = 0xFFFF;

    PRTraceData(quint32 points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop);
    ~PRTraceData() override = default;

    // Clamps n to 1..2 and replaces every list by n empty lists.
    void setChannelsCount(quint16 n);
    quint16 getChannelsCount() const { return _channels_count; }

    // The list of the channel (S21 for 2 and above, else S11).
    ZData::TScanPoints& getChannelData(EPRScanChannels channel);
    const ZData::TScanPoints& getChannelData(EPRScanChannels channel) const;
    // True when the trace has fewer channels than the channel's number, or the list is empty.
    bool isChannelEmpty(EPRScanChannels channel) const;
    // S11 for a one-list trace; for two lists S11_S21 when both hold points, S21 when only S21
    // does, otherwise S11.
    EPRScanChannels getScanChannels() const;

protected:
    // "<base> [ <channels> ]".
    QString traceName(const QString& base_name) const override;

private:
    int listIndexOf(EPRScanChannels channel) const;

    QVector<ZData::TScanPoints> _channel_data;
    quint16 _channels_count = CHANNELS_NOT_SET;
    // Handed out for a channel without a list; emptied on every such request.
    ZData::TScanPoints _no_list;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
