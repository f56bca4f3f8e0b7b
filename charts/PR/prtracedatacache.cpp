/*
 * Converts one stored trace to chart points on demand. It copies the chosen channel's points, runs
 * them through the view's scan-data processor and rescales X for the Cartesian frequency types.
 */
#include "charts/PR/prtracedatacache.h"

#include "charts/PR/prchartscandataprocessor.h"
#include "core/common/modules/zmath.h"
#include "core/common/zassert.h"
#include "core/services/PR/trm/prtracedata.h"

using ZData::PR::EPRScanChannels;

namespace ZChart {
namespace PR {

PRTraceDataCache::PRTraceDataCache(PRChartScanDataProcessor* ds_processor, ZData::PR::TrM::PRTraceData* trace_data)
    : _ds_processor(ds_processor), _trace_data(trace_data)
{
    Z_ASSERT((_ds_processor) != nullptr);
    Z_ASSERT((_trace_data) != nullptr);
}

QVector<QPointF> PRTraceDataCache::getChartPoints(EPRScanChannels channel, EPRChartType type) const
{
    // Any channel other than S21 is read as S11.
    const EPRScanChannels c = channel == EPRScanChannels::S21 ? EPRScanChannels::S21 : EPRScanChannels::S11;
    if (!_trace_data || !_ds_processor || _trace_data->isChannelEmpty(c))
        return {};

    // A copy: the whole-trace transforms work in place and the stored trace stays as it is.
    QVector<ZData::TScanPoint> points = _trace_data->getChannelData(c);
    QVector<QPointF> out(points.size());
    _ds_processor->process(points, out, type);

    // SMITH and POLAR X is a plot coordinate and DTF X is time or distance, so only the frequency
    // charts are rescaled. For example, the point at index 3 taken at 100e6 Hz becomes 100 + 3e-9
    // MHz, which keeps X strictly increasing even when two points share a frequency.
    if (type != EPRChartType::SMITH && type != EPRChartType::POLAR && type != EPRChartType::DTF)
        Utility::ZMath::scaleAndSpreadX(out, 1000000, 1e-9);
    return out;
}

ZData::PR::TrM::PRTraceData* PRTraceDataCache::getTraceData() const
{
    return _trace_data;
}

} // namespace PR
} // namespace ZChart
