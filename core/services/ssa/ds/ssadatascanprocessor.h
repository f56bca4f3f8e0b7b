#pragma once

// The processed points of SSA range FIRST: runs the range's pipeline over the accumulator's points
// (whole, or only the changed points when the pipeline allows it). The data scan rebuilds the
// pipeline from its post-processing flags whenever they change; a rebuild keeps the bypass flag.
// An empty source keeps the previous processed points.

#include "core/services/abstract/tscanprocessor.h"
#include "core/services/ssa/ds/ssascanpipeline.h"

namespace ZData {
namespace SSA {
namespace DS {

class SSADataScanProcessor : public ZData::DS::TScanProcessor<SSAScanPipeline>
{
public:
    SSAScanPipeline* rebuildPipeline(const ESSAScanPP& flags) { return setPipeline(SSAScanPipelineBuilder::build(flags)); }
    void clearProcessed() { getProcessedPoints().clear(); }
};

} // namespace DS
} // namespace SSA
} // namespace ZData
