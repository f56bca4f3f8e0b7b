#pragma once

// The processed points of SSA range FIRST: runs the range's pipeline over the accumulator's points
// (whole, or only the changed points when the pipeline allows it). The data scan rebuilds the
// pipeline from its post-processing flags whenever they change; a rebuild keeps the bypass flag.
// An empty source keeps the previous processed points.
//
// After a reply the data scan knows which points changed: processSlice runs only the stored slice
// when the pipeline, its state key, the accumulator's revision and the size are those of the
// previous processSlice, else the whole range; the result is the same as a whole run.

#include "core/services/abstract/tscanprocessor.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssascanpipeline.h"

namespace ZData {
namespace SSA {
namespace DS {

class SSADataScanProcessor : public ZData::DS::TScanProcessor<SSAScanPipeline>
{
public:
    SSAScanPipeline* rebuildPipeline(const ESSAScanPP& flags) { return setPipeline(SSAScanPipelineBuilder::build(flags)); }
    void clearProcessed() { getProcessedPoints().clear(); }

    // The accumulator's points after it stored [start, start + count) (see above).
    void processSlice(const SSADataScanAccumulator& accumulator, int start, int count);

private:
    const SSAScanPipeline* _slice_pipeline = nullptr;
    QByteArray _slice_state;
    quint32 _slice_revision = 0;
    int _slice_size = 0;
};

} // namespace DS
} // namespace SSA
} // namespace ZData
