#pragma once

// ZChart::VR::MarkSource::SVRMarkSourceTrace — a mark on series n >= 1 reads stored trace n - 1 of the
// VR traces store: its points and its own range. The trace is watched, so a mark whose trace went
// away reads as an empty source instead of touching freed memory.

#include "charts/VR/avrmarksource.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QPointer>

namespace ZChart {
namespace VR {
namespace MarkSource {

class SVRMarkSourceTrace : public AVRMarkSource
{
public:
    explicit SVRMarkSourceTrace(ZVRMark* target_mark);

    // The all-zero point when the trace holds no points; idx clamped to the points.
    ZData::TScanPoint getPoint(int idx) const override;
    // The trace holds points and idx is below its point count (a negative idx reads point 0).
    bool isValidPointIdx(int idx) const override;
    double getStart() const override;
    double getStop() const override;
    double getSpan() const override;
    int getPoints() const override;

    const ZData::VR::TrM::VRTraceData* getTraceData() const { return _trace_data; }

private:
    QPointer<ZData::VR::TrM::VRTraceData> _trace_data;
};

} // namespace MarkSource
} // namespace VR
} // namespace ZChart
