/*
 * Implements the VR ".s1p" text strategy by delegating to the shared one-port text helpers.
 * Writing hands over the trace and its point list. Reading builds a VRTraceData from the parsed
 * header and moves the parsed points into it.
 */
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"

#include "core/services/VNA/trm/vnaoneporttext.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QIODevice>
#include <QTextStream>

namespace ZData {
namespace VR {
namespace TrM {
namespace Formats {

namespace Text = ZData::VNA::TrM::Formats::Text;

void VRTracesFormatStratS11Text::write(VRTraceData* trace, QIODevice* device)
{
    if (!trace || !device)
        return;
    Text::writeOnePort(device, *trace, trace->getChannelData());
}

VRTraceData* VRTracesFormatStratS11Text::read(QIODevice* device)
{
    Text::TOnePortRead read = Text::readOnePort(device);
    VRTraceData* trace = Text::newTraceOf<VRTraceData>(read);
    // Moving the parsed points avoids copying the whole list; read.data is not used afterwards.
    trace->getChannelData() = std::move(read.data);
    return trace;
}

void VRTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    Text::writePointText(stream, point);
}

void VRTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    Text::readPointText(stream, point);
}

} // namespace Formats
} // namespace TrM
} // namespace VR
} // namespace ZData
