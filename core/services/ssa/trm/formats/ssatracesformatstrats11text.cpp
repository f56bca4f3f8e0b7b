/*
 * Connects the shared SSA trace-text routines to the trace format interface. write and read pass
 * the work to ssatracetext, and the point hooks supply the level text.
 */
#include "core/services/ssa/trm/formats/ssatracesformatstrats11text.h"

#include "core/services/ssa/trm/formats/ssatracetext.h"
#include "core/services/ssa/trm/ssatracedata.h"

#include <QTextStream>

namespace ZData {
namespace SSA {
namespace TrM {
namespace Formats {

void SSATracesFormatStratS11Text::write(SSATraceData* trace, QIODevice* device)
{
    // A null trace writes nothing, and the device is left untouched.
    if (trace)
        writeSSATraceText(*trace, device, *this);
}

SSATraceData* SSATracesFormatStratS11Text::read(QIODevice* device)
{
    return readSSATraceText(device);
}

// writeSSATraceText calls this after it has written the point's whole-Hz frequency and a tab.
void SSATracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    writeLevelText(stream, point);
}

void SSATracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    readLevelText(stream, point);
}

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
