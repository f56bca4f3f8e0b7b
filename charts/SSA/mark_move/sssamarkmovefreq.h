#pragma once

// ZChart::SSA::MarkMove::SSSAMarkMoveFreq — the move strategy of every SSA marker: the marker sits
// on a point of its source, found from a frequency as the nearest of the source's points spaced
// evenly from its start to its stop (halves away from zero, clamped to the points; index 0 without
// points), then moved to the measured point nearest that frequency where the source has measured
// points (ties to the higher point), and shows while the store shows markers and its position lies
// within the axes widened by half a percent of each span.

#include "charts/SSA/assamarkmove.h"

namespace ZChart {
namespace SSA {
namespace MarkMove {

class SSSAMarkMoveFreq : public ASSAMarkMove
{
public:
    using ASSAMarkMove::ASSAMarkMove;

    void updatePos() override;
    void moveToStoredFreq() override;
    void updateFreq() override;
    bool isInsideAxes() override;
    void updateVisibility() override;
    int getPointIdxByFreq(double freq_mhz) override;
    void setPointIdx(int idx) override;
    void moveBySteps(int steps) override;
    void moveToFreq(double freq_mhz) override;
    void moveToDelta(double delta_mhz) override;
    int getPointIdx() override;
    double getFreqMHz() override;
    double getDelta() override;
};

} // namespace MarkMove
} // namespace SSA
} // namespace ZChart
