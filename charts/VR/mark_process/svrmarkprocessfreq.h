#pragma once

// ZChart::VR::MarkProcess::SVRMarkProcessFreq — readouts of a mark on a frequency chart: the values of
// the measured point under the mark (own and against the reference mark, always on the view's scan
// channel) and the title line "<label>   <frequency> MHz".

#include "charts/VR/avrmarkprocess.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

class SVRMarkProcessFreq : public AVRMarkProcess
{
public:
    explicit SVRMarkProcessFreq(ZVRMark* target_mark);

    // With a reference mark and a measured own point: own frequency minus the reference's, in MHz.
    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;
};

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
