#pragma once

// ZChart::PR::MarkSource::SPRMarkSourceTrace — a mark on series n >= 1 reads stored trace n - 1 of the
// PR traces store: its points and its own range. The trace is watched, so a mark whose trace went
// away reads as an empty source instead of touching freed memory.

#include "charts/PR/aprmarksource.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QPointer>

namespace ZChart {
namespace PR {
namespace MarkSource {

class SPRMarkSourceTrace : public APRMarkSource
{
public:
    explicit SPRMarkSourceTrace(ZPRMark* target_mark);

    // The all-zero point when the trace holds nothing for the channel; idx clamped to the points.
    ZData::TScanPoint getPoint(ZData::PR::EPRScanChannels channel, int idx) const override;
    // The trace holds the channel and idx is below its point count (a negative idx reads point 0).
    bool isValidPointIdx(ZData::PR::EPRScanChannels channel, int idx) const override;
    double getStart() const override;
    double getStop() const override;
    double getSpan() const override;
    int getPoints() const override;

    const ZData::PR::TrM::PRTraceData* getTraceData() const { return _trace_data; }

private:
    QPointer<ZData::PR::TrM::PRTraceData> _trace_data;
};

} // namespace MarkSource
} // namespace PR
} // namespace ZChart
