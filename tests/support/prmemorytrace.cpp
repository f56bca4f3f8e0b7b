/*
 * Builds a heap-allocated PRTraceData sized by the S11 point count and fills in its fixed
 * settings, its S11 channel and its memory name.
 */
#include "tests/support/prmemorytrace.h"

namespace TolvexTest {

ZData::PR::TrM::PRTraceData* newMemoryTrace(const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop,
                                            const QVector<ZData::TScanPoint>& s11)
{
    auto* trace = new ZData::PR::TrM::PRTraceData(quint32(s11.size()), start, stop);
    trace->setChannelsCount(2);
    trace->setBandwidth(1000);
    trace->setRefResist(50);
    trace->getChannelData(ZData::PR::EPRScanChannels::S11) = s11;
    trace->setMemoryName();
    return trace;
}

} // namespace TolvexTest
