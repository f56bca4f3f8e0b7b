#include "core/services/PR/ds/prdatascanprocessor.h"

#include "core/common/zassert.h"
#include "core/services/PR/ds/prscanpipeline.h"

namespace ZData {
namespace PR {
namespace DS {

PRDataScanProcessor::PRDataScanProcessor(EPRScanChannels channel)
    : _channel(quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21 : EPRScanChannels::S11)
{
}

PRDataScanProcessor::~PRDataScanProcessor()
{
    delete _scan_pipeline;
}

PRScanPipeline* PRDataScanProcessor::rebuildPipeline(const EPRScanPP& flags)
{
    const bool bypass = _scan_pipeline ? _scan_pipeline->isBypass() : false;
    delete _scan_pipeline;
    _scan_pipeline = PRScanPipelineBuilder::build(flags);
    _scan_pipeline->setChannel(_channel);
    _scan_pipeline->setBypass(bypass);
    return _scan_pipeline;
}

void PRDataScanProcessor::process(const QVector<ZData::TScanPoint>& src)
{
    Z_ASSERT((_scan_pipeline) != nullptr);
    if (_scan_pipeline)
        _scan_pipeline->execute(src, _processed_points);
}

} // namespace DS
} // namespace PR
} // namespace ZData
