#pragma once

// ZChart::PR::MarkProcess::SPRMarkProcessDTF — readouts of a mark on the DTF chart. The DTF texts read
// the value point itself (position and level), so no values are derived from a measured point.

#include "charts/PR/aprmarkprocess.h"

namespace ZChart {
namespace PR {
namespace MarkProcess {

class SPRMarkProcessDTF : public APRMarkProcess
{
public:
    explicit SPRMarkProcessDTF(ZPRMark* target_mark);

    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;
};

} // namespace MarkProcess
} // namespace PR
} // namespace ZChart
