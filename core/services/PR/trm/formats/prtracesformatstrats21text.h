#pragma once

// The two-port trace file ".s2p": data lines of nine columns "<frequency Hz>\t<S11 re>\t<S11 im>\t
// <S21 re>\t<S21 im>\t<S12 re>\t<S12 im>\t<S22 re>\t<S22 im>"; S12 and S22 are written as zeros and
// ignored when read. Every option line applies to the data lines after it. See prtracetext.h for the
// header and the shared rules.

#include "core/common/iformatscanpointtext.h"
#include "core/services/PR/trm/iprtracesformatstrat.h"

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {

class PRTracesFormatStratS21Text : public IPRTracesFormatStrat, public ZCore::IFormatScanPointText
{
public:
    PRTracesFormatStratS21Text() = default;
    ~PRTracesFormatStratS21Text() override = default;

    void save(PRTraceData* trace, QIODevice* device) override;
    PRTraceData* load(QIODevice* device) override;
    QVector<EPRScanChannels> getChannels() const override;

    // re, tab, im (no line end).
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // re and im separated by white space; the frequency is left as it is.
    void readPoint(QTextStream& stream, ZData::TScanPoint& point) override;
};

} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
