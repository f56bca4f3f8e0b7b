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
    // When the pipeline's state and the size are those of the previous run, only the points of src
    // that differ from the previous src go through it (each step works point by point, so the
    // result is the same as running the whole range).
    void process(const QVector<ZData::TScanPoint>& src);

    EPRScanChannels getChannel() const { return _channel; }
    PRScanPipeline* getPipeline() const { return _scan_pipeline; }
    QVector<ZData::TScanPoint>& getProcessedPoints() { return _processed_points; }
    const QVector<ZData::TScanPoint>& getProcessedPoints() const { return _processed_points; }

private:
    EPRScanChannels _channel;
    PRScanPipeline* _scan_pipeline = nullptr;
    QVector<ZData::TScanPoint> _processed_points;
    QVector<ZData::TScanPoint> _last_src; // the source of the processed points
    QByteArray _last_state;               // the pipeline's state key of that run
    const PRScanPipeline* _last_pipeline = nullptr;
};

} // namespace DS
} // namespace PR
} // namespace ZData
