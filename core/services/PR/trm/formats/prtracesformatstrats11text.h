#pragma once

// The one-channel trace file: ".s1p" (channel 1, S11) and ".s21p" (channel 2, S21). Data lines are
// "<frequency Hz>\t<re>\t<im>". Reading takes columns 1 and 2; for S21 a line of five or more
// columns (a two-port line) gives columns 3 and 4. See prtracetext.h for the header and the rules
// shared with the two-port file.

#include "core/common/iformatscanpointtext.h"
#include "core/services/PR/trm/iprtracesformatstrat.h"

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {

class PRTracesFormatStratS11Text : public IPRTracesFormatStrat, public ZCore::IFormatScanPointText
{
public:
    // channel is clamped to 1..2.
    explicit PRTracesFormatStratS11Text(quint16 channel);
    ~PRTracesFormatStratS11Text() override = default;

    void save(PRTraceData* trace, QIODevice* device) override;
    PRTraceData* load(QIODevice* device) override;
    QVector<EPRScanChannels> getChannels() const override;
    // A two-list trace keeps only the list of this format's channel.
    void fitToFile(PRTraceData* trace) const override;

    // re, tab, im, "\n".
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency in Hz (rounded; 0 when negative or not finite), re, im, separated by white space.
    void readPoint(QTextStream& stream, ZData::TScanPoint& point) override;

    quint16 getChannel() const { return _channel; }

private:
    const quint16 _channel;
};

} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
