#pragma once

// The SSA trace-holder file: the text of an SSA trace file (see ssatracetext.h) of the holder's
// curve at the moment of writing. A holder file is read back by the trace reader as a trace.

#include "core/common/iformatscanpointtext.h"

class QIODevice;

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceData;

namespace Formats {

class SSATracesHolderFormatStratS11Text : public ZCore::IFormatScanPointText
{
public:
    ~SSATracesHolderFormatStratS11Text() override = default;

    void write(SSATraceData* holder, QIODevice* device);

    // As the trace strategy's.
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    void readPoint(QTextStream& stream, ZData::TScanPoint& point) override;
};

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
