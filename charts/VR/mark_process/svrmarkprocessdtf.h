#pragma once

// ZChart::VR::MarkProcess::SVRMarkProcessDTF — readouts of a mark on the DTF chart. The DTF texts read
// the value point itself (position and level), so no values are derived from a measured point.

#include "charts/VR/avrmarkprocess.h"

namespace ZChart {
namespace VR {
namespace MarkProcess {

class SVRMarkProcessDTF : public AVRMarkProcess
{
public:
    explicit SVRMarkProcessDTF(ZVRMark* target_mark);

    void updateDelta() override;
    QString getText() const override;
    QString getDeltaText() const override;
    QString getTitle() const override;
};

} // namespace MarkProcess
} // namespace VR
} // namespace ZChart
