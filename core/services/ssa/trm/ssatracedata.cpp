/*
 * Implements the single-curve SSA trace. The channel calls ignore their argument and use the one
 * point list.
 */
#include "core/services/ssa/trm/ssatracedata.h"

namespace ZData {
namespace SSA {
namespace TrM {

SSATraceData::SSATraceData(int points, const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop)
    : ATraceData(quint32(qMax(0, points)), start, stop)
{
}

QVector<DS::SSAScanPoint>& SSATraceData::getChannelData(quint8 channel)
{
    Q_UNUSED(channel)
    return _data;
}

bool SSATraceData::isChannelEmpty(quint8 channel) const
{
    Q_UNUSED(channel)
    return _data.isEmpty();
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
