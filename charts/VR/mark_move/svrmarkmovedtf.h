#pragma once

// ZChart::VR::MarkMove::SVRMarkMoveDTF — moves a mark on the DTF chart, in the unit of the DTF
// domain (ns or m). The DTF series of a sweep of n points has N = the next power of two of n points,
// equally spaced from 0 over the full DTF range. The mark takes N, the step and the full range from
// the series it sits on (its length and X step), so a mark on a trace of another range than the live
// scan finds its points too; before the series holds two points it falls back to the chart's DTF
// configuration and the source's point count.

#include "charts/VR/avrmarkmove.h"

namespace ZChart {
namespace VR {
namespace MarkMove {

class SVRMarkMoveDTF : public AVRMarkMove
{
public:
    explicit SVRMarkMoveDTF(ZVRMark* target_mark);

    void updateIdxByValue() override;
    void updateValueByIdx() override;
    int findIdx(double value) const override;
    double getRelativePos() const override;
    double fromRelativePos(double rel_pos) const override;
    void setIdx(int idx) override;
    int getIdx() const override;
    double getValue() const override;
    double getDelta() const override;

    // N, and the full range [start, stop] of the DTF computation behind the mark's series.
    int dtfPoints() const;
    void getFullRange(double& start, double& stop) const;

protected:
    double valueOf(const ZVRMarkState* state) const override;
    void storeDelta(double delta) override;
    void getAreaXRange(double& min, double& max) const override;
    QPair<double, double> getAreaMargins() const override;

private:
    // Length of the mark's series while the view shows DTF; 0 otherwise.
    int dtfSeriesCount() const;
};

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
