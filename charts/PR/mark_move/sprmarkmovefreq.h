#pragma once

// ZChart::PR::MarkMove::SPRMarkMoveFreq — moves a mark on a frequency chart (every type but DTF), in
// MHz. The index counts equally spaced points from the source's start to its stop, so finding the
// index of a value is arithmetic, not a search.

#include "charts/PR/aprmarkmove.h"

namespace ZChart {
namespace PR {
namespace MarkMove {

class SPRMarkMoveFreq : public APRMarkMove
{
public:
    explicit SPRMarkMoveFreq(ZPRMark* target_mark);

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
    double valueOf(const ZPRMarkState* state) const override;
    void storeDelta(double delta) override;
    void getAreaXRange(double& min, double& max) const override;
    QPair<double, double> getAreaMargins() const override;

private:
    int points() const;
};

} // namespace MarkMove
} // namespace PR
} // namespace ZChart
