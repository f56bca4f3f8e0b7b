/*
 * Writes the trace holder through the same text writer as a plain trace. Only writing is offered,
 * because a holder file is read back as an ordinary trace.
 */
#include "core/services/ssa/trm/formats/ssatracesholderformatstrats11text.h"

#include "core/services/ssa/trm/formats/ssatracetext.h"
#include "core/services/ssa/trm/ssatracedata.h"

#include <QTextStream>

namespace ZData {
namespace SSA {
namespace TrM {
namespace Formats {

void SSATracesHolderFormatStratS11Text::write(SSATraceData* holder, QIODevice* device)
{
    // writeSSATraceText calls getData before it writes the header. The holder therefore refreshes
    // its start, stop and count from the live buffer first, and the header and point lines come
    // from one snapshot.
    if (holder)
        writeSSATraceText(*holder, device, *this);
}

void SSATracesHolderFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    writeLevelText(stream, point);
}

void SSATracesHolderFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    readLevelText(stream, point);
}

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
