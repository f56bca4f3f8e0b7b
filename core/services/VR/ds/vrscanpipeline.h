#pragma once

// The VR processing pipeline and its builder. Steps, in this fixed order, whichever are enabled in
// the post-processing flags (only the low byte is read):
//   CALIBRATION (1)  VRPSCalibration: the calibration service corrects the points
//   EL_DELAY    (2)  VRPSElDelay:     phase turned by the electrical delay
//   REF_RESIST  (4)  VRPSRefResist:   values renormalised to the reference resistance

#include "core/common/tscanpoint.h"
#include "core/services/VR/vrtypes.h"
#include "core/services/abstract/apipeline.h"
#include "core/services/abstract/apipelinebuilder.h"

namespace ZData {
namespace VR {
namespace DS {

class VRScanPipeline : public ZData::APipeline<ZData::TScanPoint>
{
public:
    VRScanPipeline() = default;
    ~VRScanPipeline() override = default;
};

class VRScanPipelineBuilder : public ZData::APipelineBuilder<VRScanPipeline>
{
public:
    VRScanPipelineBuilder& addCalibrationStep();
    VRScanPipelineBuilder& addElDelayStep();
    VRScanPipelineBuilder& addRefResistStep();

    // A new pipeline (bypass off) with the steps of the flags. The caller owns it.
    static VRScanPipeline* build(const quint16& flags);
};

} // namespace DS
} // namespace VR
} // namespace ZData
