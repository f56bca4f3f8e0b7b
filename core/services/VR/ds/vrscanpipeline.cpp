/*
 * Builds a VR pipeline from the post-processing flags. Calibration, electrical delay and
 * reference-resistance steps are added in that fixed order, whichever flags are set. The result
 * belongs to the caller.
 */
#include "core/services/VR/ds/vrscanpipeline.h"

#include "core/services/VR/ds/vrpipelinesteps.h"

namespace ZData {
namespace VR {
namespace DS {

VRScanPipelineBuilder& VRScanPipelineBuilder::addCalibrationStep()
{
    _product->addStep(new VRPSCalibration());
    return *this;
}

VRScanPipelineBuilder& VRScanPipelineBuilder::addElDelayStep()
{
    _product->addStep(new VRPSElDelay());
    return *this;
}

VRScanPipelineBuilder& VRScanPipelineBuilder::addRefResistStep()
{
    _product->addStep(new VRPSRefResist());
    return *this;
}

VRScanPipeline* VRScanPipelineBuilder::build(const quint16& flags)
{
    // Bits above the low byte are dropped. Example: flags 0x0105 give 0x05, which adds the
    // calibration and reference-resistance steps but no delay step.
    const EVRScanPP word = EVRScanPP(flags & 0xFF);
    VRScanPipelineBuilder builder;
    // Starts a fresh product before any step is added.
    builder.reset();
    if (hasFlag(word, EVRScanPP::CALIBRATION))
        builder.addCalibrationStep();
    if (hasFlag(word, EVRScanPP::EL_DELAY))
        builder.addElDelayStep();
    if (hasFlag(word, EVRScanPP::REF_RESIST))
        builder.addRefResistStep();
    return builder.getResult();
}

} // namespace DS
} // namespace VR
} // namespace ZData
