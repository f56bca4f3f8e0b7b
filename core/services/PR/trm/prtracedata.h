#pragma once

// One stored PR trace: a snapshot of a sweep kept in memory, or the contents of a trace file.
//
// A trace holds one point list per channel (list 0 S11, list 1 S21; one or two lists, set by
// setChannelsCount). Operations taking an EPRScanChannels clamp it to 1..2 and use list (value - 1),
// so both 0 and 1 address S11. A channel the trace holds no list for reads as an empty list that
// belongs to the trace: nothing ever reads outside the trace's data.
//
// The trace keeps the bandwidth and reference resistance it was made with (0 until set); trace
// files write them. A trace is bound to a file once it was read from or written to an existing
// file; it is then named after the file's base name, otherwise "mem_hh.mm.ss". Names read
// "<base> [ <channels> ]" with the channel text of getScanChannels().
//
// Traces are created without a parent; the traces store owns those handed to it.

#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QVector>

class QFile;

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData : public QObject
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

    void setStart(const ZCommon::TFrequency& start);
    void setStop(const ZCommon::TFrequency& stop);
    const ZCommon::TFrequency& getStart() const { return _start; }
    const ZCommon::TFrequency& getStop() const { return _stop; }
    const ZCommon::TFrequency& getSpan() const { return _span; }

    void setPoints(quint32 points) { _points = points; }
    quint32 getPoints() const { return _points; }
    void setBandwidth(quint32 bandwidth_hz) { _bandwidth = bandwidth_hz; }
    quint32 getBandwidth() const { return _bandwidth; }
    void setRefResist(quint16 ohm) { _ref_resist = ohm; }
    quint16 getRefResist() const { return _ref_resist; }

    // Binds the trace to the file, but only when the file exists; otherwise nothing changes.
    void setFile(const QFile& file);
    void setFile(const QString& path);
    QFileInfo getFileInfo() const { return _file; }
    // The bound file exists.
    bool isLoadedFromFile() const;
    // Absolute path of the bound file (asserts that there is one).
    QString getFilePath() const;

    // Name from the bound file's base name (asserts that there is one).
    void setNameFromFile();
    // "mem_" and the current local time "hh.mm.ss".
    void setMemoryName();
    const QString& getName() const { return _name; }

Q_SIGNALS:
    // Emitted by the traces service once this memory trace has been written to a file.
    void signalSavedMemoryFile();

private:
    int listIndexOf(EPRScanChannels channel) const;
    QString traceName(const QString& base_name) const;

    QVector<ZData::TScanPoints> _channel_data;
    ZCommon::TFrequency _start;
    ZCommon::TFrequency _stop;
    ZCommon::TFrequency _span;
    quint32 _points = 0;
    quint32 _bandwidth = 0;
    quint16 _ref_resist = 0;
    QFileInfo _file;
    QString _name;
    quint16 _channels_count = CHANNELS_NOT_SET;
    // Handed out for a channel without a list; emptied on every such request.
    ZData::TScanPoints _no_list;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
