#pragma once

// ZChart::VR::MarkSource::SVRMarkSourceScan — a mark on series 0 reads the VR data scan: its processed
// points and its scan range.

#include "charts/VR/avrmarksource.h"

namespace ZChart {
namespace VR {
namespace MarkSource {

class SVRMarkSourceScan : public AVRMarkSource
{
public:
    explicit SVRMarkSourceScan(ZVRMark* target_mark);

    ZData::TScanPoint getPoint(int idx) const override;
    // 0 <= idx < the processed point count of the sweep.
    bool isValidPointIdx(int idx) const override;
    double getStart() const override;
    double getStop() const override;
    double getSpan() const override;
    int getPoints() const override;
};

} // namespace MarkSource
} // namespace VR
} // namespace ZChart
