#pragma once

// ZChart::PR::MarkProcess::SPRMarkProcessFreq — readouts of a mark on a frequency chart: the values of
// the measured point under the mark (own and against the reference mark, always on the view's scan
// channel) and the title line "<label>   <frequency> MHz".

#include "charts/PR/aprmarkprocess.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

class SPRMarkProcessFreq : public APRMarkProcess
{
public:
    explicit SPRMarkProcessFreq(ZPRMark* target_mark);

    // With a reference mark and a measured own point: own frequency minus the reference's, in MHz.
    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;
};

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
