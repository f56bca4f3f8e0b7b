#pragma once

// The SSA trace file (see ssatracetext.h), written and read for the traces formatter.

#include "core/common/iformatscanpointtext.h"
#include "core/services/ssa/trm/issatracesformatstrat.h"

namespace ZData {
namespace SSA {
namespace TrM {
namespace Formats {

class SSATracesFormatStratS11Text : public ISSATracesFormatStrat, public ZCore::IFormatScanPointText
{
public:
    ~SSATracesFormatStratS11Text() override = default;

    void write(SSATraceData* trace, QIODevice* device) override;
    SSATraceData* read(QIODevice* device) override;

    // The level (re, six decimals), tab, "\n".
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency in Hz and level, separated by white space.
    void readPoint(QTextStream& stream, ZData::TScanPoint& point) override;
};

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
