#pragma once

// ZChart::PR::MarkSource::SPRMarkSourceScan — a mark on series 0 reads the PR data scan: its processed
// points and its scan range.

#include "charts/PR/aprmarksource.h"

namespace ZChart {
namespace PR {
namespace MarkSource {

class SPRMarkSourceScan : public APRMarkSource
{
public:
    explicit SPRMarkSourceScan(ZPRMark* target_mark);

    ZData::TScanPoint getPoint(ZData::PR::EPRScanChannels channel, int idx) const override;
    // idx, taken as unsigned, is below the channel's processed point count.
    bool isValidPointIdx(ZData::PR::EPRScanChannels channel, int idx) const override;
    double getStart() const override;
    double getStop() const override;
    double getSpan() const override;
    int getPoints() const override;
};

} // namespace MarkSource
} // namespace PR
} // namespace ZChart
