#pragma once

// The processed points of the VR sweep: runs the VR pipeline over the accumulator's output. The data
// scan rebuilds the pipeline from its post-processing flags whenever one changes; a rebuild keeps
// the bypass flag (set while a calibration standard is measured).

#include "core/services/VR/ds/vrscanpipeline.h"
#include "core/services/abstract/tscanprocessor.h"

namespace ZData {
namespace VR {
namespace DS {

class VRDataScanProcessor : public ZData::DS::TScanProcessor<VRScanPipeline>
{
public:
    VRScanPipeline* rebuildPipeline(const quint16& flags) { return setPipeline(VRScanPipelineBuilder::build(flags)); }
};

} // namespace DS
} // namespace VR
} // namespace ZData
