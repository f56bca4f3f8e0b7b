/*
 * Builds PR scan pipelines: build() turns a post-processing flag word into a new pipeline through
 * a local builder. Steps go in a fixed order (calibration, electrical delay, reference
 * resistance), whatever the order of the set bits.
 */
#include "core/services/PR/ds/prscanpipeline.h"

#include "core/services/PR/ds/prpipelinesteps.h"

namespace ZData {
namespace PR {
namespace DS {

void PRScanPipeline::setChannel(EPRScanChannels channel)
{
    // Example: 0 and 1 store S11; 2 and any higher value store S21.
    _channel = quint16(channel) >= quint16(EPRScanChannels::S21) ? EPRScanChannels::S21 : EPRScanChannels::S11;
}

PRScanPipelineBuilder& PRScanPipelineBuilder::addCalibrationStep()
{
    _product->addStep(new PRPSCalibration());
    return *this;
}

PRScanPipelineBuilder& PRScanPipelineBuilder::addElDelayStep()
{
    _product->addStep(new PRPSElDelay());
    return *this;
}

PRScanPipelineBuilder& PRScanPipelineBuilder::addRefResistStep()
{
    _product->addStep(new PRPSRefResist());
    return *this;
}

// Flags 5 give calibration then reference resistance; flags 0 give a pipeline with no steps.
PRScanPipeline* PRScanPipelineBuilder::build(const EPRScanPP& flags)
{
    PRScanPipelineBuilder builder;
    builder.reset();
    if (hasFlag(flags, EPRScanPP::CALIBRATION))
        builder.addCalibrationStep();
    if (hasFlag(flags, EPRScanPP::EL_DELAY))
        builder.addElDelayStep();
    if (hasFlag(flags, EPRScanPP::REF_RESIST))
        builder.addRefResistStep();
    return builder.getResult();
}

} // namespace DS
} // namespace PR
} // namespace ZData
