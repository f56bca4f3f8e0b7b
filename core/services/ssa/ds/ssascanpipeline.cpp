/*
 * Builds a range-FIRST pipeline from the post-processing flags, adding the through-normalisation
 * step only when the CALIBRATION bit is set.
 */
#include "core/services/ssa/ds/ssascanpipeline.h"

#include "core/services/ssa/ds/ssapipelinesteps.h"

namespace ZData {
namespace SSA {
namespace DS {

SSAScanPipelineBuilder& SSAScanPipelineBuilder::addCalibrationStep()
{
    _product->addStep(new SSAPSCalibration());
    return *this;
}

SSAScanPipeline* SSAScanPipelineBuilder::build(const ESSAScanPP& flags)
{
    // A fresh local builder serves each call, so no builder state is shared between builds.
    SSAScanPipelineBuilder builder;
    builder.reset();
    if (hasFlag(flags, ESSAScanPP::CALIBRATION))
        builder.addCalibrationStep();
    return builder.getResult();
}

} // namespace DS
} // namespace SSA
} // namespace ZData
