/*
 * Reads and writes the one-channel trace file for channel 1 or 2. The shared Text helpers handle
 * the header and the line parsing, and this class picks which list of the trace is written or
 * filled.
 */
#include "core/services/PR/trm/formats/prtracesformatstrats11text.h"

#include "core/services/PR/trm/formats/prtracetext.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QIODevice>
#include <QTextStream>

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {

PRTracesFormatStratS11Text::PRTracesFormatStratS11Text(quint16 channel)
    : _channel(qBound<quint16>(1, channel, 2))
{
}

QVector<EPRScanChannels> PRTracesFormatStratS11Text::getChannels() const
{
    return {EPRScanChannels(_channel)};
}

void PRTracesFormatStratS11Text::fitToFile(PRTraceData* trace) const
{
    // Only a two-list trace has another list to drop; a one-list trace already matches the file.
    if (!trace || trace->getChannelsCount() != 2)
        return;
    // Channel 1 keeps S11 and clears S21, and channel 2 does the reverse. The trace keeps two
    // lists; one of them is emptied.
    const EPRScanChannels other = _channel == 1 ? EPRScanChannels::S21 : EPRScanChannels::S11;
    trace->getChannelData(other).clear();
}

void PRTracesFormatStratS11Text::save(PRTraceData* trace, QIODevice* device)
{
    if (!trace || !device)
        return;
    Text::writeOnePort(device, *trace, trace->getChannelData(EPRScanChannels(_channel)));
}

PRTraceData* PRTracesFormatStratS11Text::load(QIODevice* device)
{
    Text::TOnePortRead read = Text::readOnePort(device, _channel == 2);
    PRTraceData* trace = Text::newTraceOf<PRTraceData>(read);
    // Must precede the move, because setChannelsCount empties every list; done afterwards it would
    // discard the points just read.
    trace->setChannelsCount(_channel);
    trace->getChannelData(EPRScanChannels(_channel)) = std::move(read.data);
    return trace;
}

void PRTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    Text::writePointText(stream, point);
}

void PRTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    Text::readPointText(stream, point);
}

} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
