#pragma once

// A trace file format of the PR class: writes a trace to an open device and reads a new trace from
// one. The formatter (PRTracesFormatter) picks the format by the file's suffix, opens and commits
// the file, and refuses a save before anything is written when a channel the format writes holds
// no point (getChannels).

#include "core/services/PR/prtypes.h"

#include <QVector>

class QIODevice;

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData;

class IPRTracesFormatStrat
{
public:
    virtual ~IPRTracesFormatStrat() = default;

    // Writes the trace. As many data lines as the shortest written list holds, at most the trace's
    // point count; the header's point count states that number.
    virtual void save(PRTraceData* trace, QIODevice* device) = 0;
    // A new trace read from the device (never null; lines that do not fit are skipped). The caller
    // owns it.
    virtual PRTraceData* load(QIODevice* device) = 0;

    // The channels whose lists the format writes.
    virtual QVector<EPRScanChannels> getChannels() const = 0;
    // Called once the trace has been written to its file: the trace drops what the file does not
    // hold, so it matches the file it is bound to.
    virtual void fitToFile(PRTraceData* trace) const { (void)trace; }
};

} // namespace TrM
} // namespace PR
} // namespace ZData
