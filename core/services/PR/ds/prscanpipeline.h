#pragma once

// The PR processing pipeline of one scan channel and its builder. Steps, in this fixed order,
// whichever are enabled in the post-processing flags:
//   CALIBRATION (1)  PRPSCalibration: the calibration service corrects the points
//   EL_DELAY    (2)  PRPSElDelay:     phase turned by the electrical delay
//   REF_RESIST  (4)  PRPSRefResist:   values renormalised to the reference resistance

#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"
#include "core/services/abstract/apipeline.h"
#include "core/services/abstract/apipelinebuilder.h"

namespace ZData {
namespace PR {
namespace DS {

class PRScanPipeline : public ZData::APipeline<ZData::TScanPoint>
{
public:
    PRScanPipeline() = default;
    ~PRScanPipeline() override = default;

    // Stored clamped to 1..2 (0 becomes S11, above 2 becomes S21).
    void setChannel(EPRScanChannels channel);
    // 0xFFFF until set.
    EPRScanChannels getChannel() const { return _channel; }

private:
    EPRScanChannels _channel = EPRScanChannels(0xFFFF);
};

class PRScanPipelineBuilder : public ZData::APipelineBuilder<PRScanPipeline>
{
public:
    PRScanPipelineBuilder& addCalibrationStep();
    PRScanPipelineBuilder& addElDelayStep();
    PRScanPipelineBuilder& addRefResistStep();

    // A new pipeline (channel unset, bypass off) with the steps of the flags; other bits are
    // ignored. The caller owns it.
    static PRScanPipeline* build(const EPRScanPP& flags);
};

} // namespace DS
} // namespace PR
} // namespace ZData
