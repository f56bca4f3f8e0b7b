#pragma once

// The processed points of one PR scan channel: runs the channel's pipeline over the accumulator's
// output. The data scan keeps one for S11 (channel 1) and one for S21 (channel 2) and rebuilds both
// pipelines with the same flags whenever a post-processing flag changes; a rebuild keeps the
// bypass flag.

#include "core/common/tscanpoint.h"
#include "core/services/PR/prtypes.h"

#include <QVector>

namespace ZData {
namespace PR {
namespace DS {

class PRScanPipeline;

class PRDataScanProcessor
{
public:
    // Clamped to 1..2.
    explicit PRDataScanProcessor(EPRScanChannels channel);
    ~PRDataScanProcessor();
    PRDataScanProcessor(const PRDataScanProcessor&) = delete;
    PRDataScanProcessor& operator=(const PRDataScanProcessor&) = delete;

    PRScanPipeline* rebuildPipeline(const EPRScanPP& flags);
    // The pipeline over src into the processed points; an empty src keeps the previous result.
    void process(const QVector<ZData::TScanPoint>& src);

    EPRScanChannels getChannel() const { return _channel; }
    PRScanPipeline* getPipeline() const { return _scan_pipeline; }
    QVector<ZData::TScanPoint>& getProcessedPoints() { return _processed_points; }
    const QVector<ZData::TScanPoint>& getProcessedPoints() const { return _processed_points; }

private:
    EPRScanChannels _channel;
    PRScanPipeline* _scan_pipeline = nullptr;
    QVector<ZData::TScanPoint> _processed_points;
};

} // namespace DS
} // namespace PR
} // namespace ZData
