#pragma once

// The processing pipeline of SSA range FIRST and its builder. The chain is built from the data
// scan's post-processing flags (ESSAScanPP) whenever they change; bit 0 selects the
// through-normalisation step (SSAPSCalibration), the only step of the class; no other bit is read.
// While the pipeline is bypassed it only copies the points.

#include "core/services/abstract/apipeline.h"
#include "core/services/abstract/apipelinebuilder.h"
#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

namespace ZData {
namespace SSA {
namespace DS {

class SSAScanPipeline : public ZData::APipeline<SSAScanPoint>
{
public:
    SSAScanPipeline() = default;
    ~SSAScanPipeline() override = default;
};

class SSAScanPipelineBuilder : public ZData::APipelineBuilder<SSAScanPipeline>
{
public:
    // Adds a through-normalisation step to the product.
    SSAScanPipelineBuilder& addCalibrationStep();

    // A new pipeline (bypass off) with the steps of the flags. The caller owns it.
    static SSAScanPipeline* build(const ESSAScanPP& flags);
};

} // namespace DS
} // namespace SSA
} // namespace ZData
