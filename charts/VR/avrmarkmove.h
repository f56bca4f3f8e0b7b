#pragma once

// ZChart::VR::AVRMarkMove — how a VR mark moves along the X axis: value to point index and back, by
// steps, to a value, relative to the reference mark, and whether it lies inside the chart area.
// Implementations: MarkMove::SVRMarkMoveFreq (every chart type but DTF, in MHz) and
// MarkMove::SVRMarkMoveDTF (the DTF chart, in the unit of the DTF domain).
//
// A strategy holds no state: every call reads the mark's record and the chart view afresh, so the
// mark may rebuild it at any time. The shared steps (updatePos, moveByStep, moveToValue, setDelta,
// updateVisibility) live here; an implementation supplies the index, value and range arithmetic.

#include <QPair>

namespace ZChart {
namespace VR {

class ZVRChartView;
class ZVRMark;
class ZVRMarkState;

class AVRMarkMove
{
public:
    explicit AVRMarkMove(ZVRMark* target_mark);
    virtual ~AVRMarkMove();
    AVRMarkMove(const AVRMarkMove&) = delete;
    AVRMarkMove& operator=(const AVRMarkMove&) = delete;

    // Puts the mark on the point of its index, then updates visibility and the delta readout.
    virtual void updatePos();
    virtual void updateIdxByValue() = 0;
    virtual void updateValueByIdx() = 0;
    // The value point lies within the axes' ranges widened by the record's margins.
    virtual bool isInChartArea() const;
    // Shown when the marks are shown and the mark lies in the chart area.
    virtual void updateVisibility();
    virtual int findIdx(double value) const = 0;
    // Position as a fraction of the mark's range (0 on an empty range).
    virtual double getRelativePos() const = 0;
    virtual double fromRelativePos(double rel_pos) const = 0;
    virtual void setIdx(int idx) = 0;
    virtual void moveByStep(int step);
    virtual void moveToValue(double value);
    // Without a reference mark nothing happens; otherwise stores the delta and moves to the
    // reference's value plus it.
    virtual void setDelta(double delta);
    virtual int getIdx() const = 0;
    virtual double getValue() const = 0;
    virtual double getDelta() const = 0;

protected:
    ZVRMarkState* state() const;
    // The value of another mark's record in this strategy's unit.
    virtual double valueOf(const ZVRMarkState* state) const = 0;
    virtual void storeDelta(double delta) = 0;
    // The X range used by isInChartArea and the margins that widen it.
    virtual void getAreaXRange(double& min, double& max) const = 0;
    virtual QPair<double, double> getAreaMargins() const = 0;

    ZVRChartView* _chart_view = nullptr;
    ZVRMark* _target_mark = nullptr;
};

} // namespace VR
} // namespace ZChart
