#pragma once

// The processed points of one PR scan channel: runs the channel's pipeline over the accumulator's
// output. The data scan keeps one for S11 (channel 1) and one for S21 (channel 2) and rebuilds both
// pipelines with the same flags whenever a post-processing flag changes; a rebuild keeps the
// bypass flag. Running the pipeline (whole or over the changed points) is the shared processor's.

#include "core/common/tscanpoint.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/services/PR/prtypes.h"
#include "core/services/abstract/tscanprocessor.h"

#include <QVector>

namespace ZData {
namespace PR {
namespace DS {

class PRDataScanProcessor : public ZData::DS::TScanProcessor<PRScanPipeline>
{
public:
    // Clamped to 1..2.
    explicit PRDataScanProcessor(EPRScanChannels channel);

    PRScanPipeline* rebuildPipeline(const EPRScanPP& flags);

    EPRScanChannels getChannel() const { return _channel; }

private:
    EPRScanChannels _channel;
};

} // namespace DS
} // namespace PR
} // namespace ZData
