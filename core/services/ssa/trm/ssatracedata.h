#pragma once

// One stored SSA trace: a frozen spectrum of SSA points (frequency in MHz, level) with the range,
// bandwidth, file binding and name of ATraceData. The file's reference field ("# Hz S RI R ") is
// the base's reference resistance, 0 for every SSA trace.
//
// getData is the point list; the trace holder (SSATraceHolderData) overrides it to re-read the live
// hold curve. getPoints counts the list, whatever point count the trace was made with. An SSA trace
// has one curve: the channel arguments are ignored.

#include "core/services/abstract/atracedata.h"
#include "core/services/ssa/ds/ssascanpoint.h"

#include <QVector>

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceData : public ZData::TrM::ATraceData
{
    Q_OBJECT

public:
    SSATraceData(int points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop);
    ~SSATraceData() override = default;

    virtual QVector<DS::SSAScanPoint>& getData() { return _data; }
    QVector<DS::SSAScanPoint>& getChannelData(quint8 channel = 0);
    quint32 getPoints() const override { return quint32(_data.size()); }
    bool isChannelEmpty(quint8 channel = 0) const;

private:
    QVector<DS::SSAScanPoint> _data;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
