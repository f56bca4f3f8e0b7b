/*
 * Builds the processing pipeline for one PR scan channel.
 */
#include "core/services/PR/ds/prdatascanprocessor.h"

namespace ZData {
namespace PR {
namespace DS {

PRDataScanProcessor::PRDataScanProcessor(EPRScanChannels channel)
    : _channel(quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21 : EPRScanChannels::S11)
{
}

PRScanPipeline* PRDataScanProcessor::rebuildPipeline(const EPRScanPP& flags)
{
    PRScanPipeline* pipeline = PRScanPipelineBuilder::build(flags);
    // The channel is set before the pipeline is handed over, because the calibration step reads it
    // from the pipeline.
    pipeline->setChannel(_channel);
    return setPipeline(pipeline);
}

} // namespace DS
} // namespace PR
} // namespace ZData
