#pragma once

// The trace holder: the one SSA trace whose curve is the live hold curve (minimum, maximum or
// average over sweeps) that the chart views compute into the data scan's trace-holder buffer. It
// keeps no frozen copy: getData re-reads the buffer and takes its range from it (start and stop at
// the first and last buffered frequencies, the point count at the buffer's length). An empty
// buffer, or no data scan, gives an empty list and leaves the last range as it was.
//
// Its range fields are its own: the values it was constructed with are never seen. The span moves
// only through setSpan (setStart and setStop ignore their value and set the span from the own
// range). The holder keeps no name. getChannelData stays empty.

#include "core/services/ssa/trm/ssatracedata.h"

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceHolderData : public SSATraceData
{
    Q_OBJECT

public:
    SSATraceHolderData(int points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop);
    ~SSATraceHolderData() override = default;

    void setMemoryName() override {}
    QVector<DS::SSAScanPoint>& getData() override;
    void setStart(const ZCommon::TFrequency& start) override;
    void setStop(const ZCommon::TFrequency& stop) override;
    const ZCommon::TFrequency& getStart() const override { return _h_start; }
    const ZCommon::TFrequency& getStop() const override { return _h_stop; }
    void setSpan(const ZCommon::TFrequency& span) override { _h_span = span; }
    const ZCommon::TFrequency& getSpan() const override { return _h_span; }
    void setPoints(quint32 points) override { _h_points_count = points; }
    quint32 getPoints() const override { return _h_points_count; }

private:
    QVector<DS::SSAScanPoint> _h_points;
    ZCommon::TFrequency _h_start;
    ZCommon::TFrequency _h_stop;
    ZCommon::TFrequency _h_span;
    quint32 _h_points_count = 0;
    // Handed out while the buffer is empty; cleared at every such call.
    QVector<DS::SSAScanPoint> _h_empty;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
