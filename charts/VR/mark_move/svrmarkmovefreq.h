#pragma once

// ZChart::VR::MarkMove::SVRMarkMoveFreq — moves a mark on a frequency chart (every type but DTF), in
// MHz. The index counts equally spaced points from the source's start to its stop, so finding the
// index of a value is arithmetic, not a search.

#include "charts/VR/avrmarkmove.h"

namespace ZChart {
namespace VR {
namespace MarkMove {

class SVRMarkMoveFreq : public AVRMarkMove
{
public:
    explicit SVRMarkMoveFreq(ZVRMark* target_mark);

    void updateIdxByValue() override;
    void updateValueByIdx() override;
    // Nearest point of the range (clamped); 0 without points or for a non-finite value.
    int findIdx(double value) const override;
    double getRelativePos() const override;
    double fromRelativePos(double rel_pos) const override;
    void setIdx(int idx) override;
    int getIdx() const override;
    double getValue() const override;
    double getDelta() const override;

protected:
    double valueOf(const ZVRMarkState* state) const override;
    void storeDelta(double delta) override;
    void getAreaXRange(double& min, double& max) const override;
    QPair<double, double> getAreaMargins() const override;

private:
    int points() const;
};

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
