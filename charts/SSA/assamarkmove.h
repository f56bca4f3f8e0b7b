#pragma once

// ZChart::SSA::ASSAMarkMove — how an SSA marker finds its point on its series, moves along it and
// decides whether it shows. The marker owns one (SSSAMarkMoveFreq) and replaces it with its type or
// the view's chart type; the readout table and the SSA mark toolbox drive it (moveToFreq,
// moveToDelta, getFreqMHz, getDelta), then call the marker's notifyPosChanged.

namespace ZChart {
namespace SSA {

class ZSSAChartView;
class ZSSAMark;

class ASSAMarkMove
{
public:
    // The marker's view is its QObject parent; a missing marker or view is an assertion.
    explicit ASSAMarkMove(ZSSAMark* target_mark);
    virtual ~ASSAMarkMove();
    ASSAMarkMove(const ASSAMarkMove&) = delete;
    ASSAMarkMove& operator=(const ASSAMarkMove&) = delete;

    // Puts the marker's item on the chart point of its point index and refreshes what follows it.
    virtual void updatePos() = 0;
    // The point index of the stored frequency.
    virtual void moveToStoredFreq() = 0;
    // The stored frequency of the point under the point index.
    virtual void updateFreq() = 0;
    virtual bool isInsideAxes();
    virtual void updateVisibility();
    virtual int getPointIdxByFreq(double freq_mhz) = 0;
    // Stores the index clamped to the source's points.
    virtual void setPointIdx(int idx) = 0;
    virtual void moveBySteps(int steps) = 0;
    virtual void moveToFreq(double freq_mhz) = 0;
    // The reference's frequency plus the offset; nothing without a reference marker.
    virtual void moveToDelta(double delta_mhz) = 0;
    virtual int getPointIdx() = 0;
    virtual double getFreqMHz() = 0;
    virtual double getDelta() = 0;

protected:
    ZSSAChartView* _chart_view = nullptr;
    ZSSAMark* _target_mark = nullptr;
};

} // namespace SSA
} // namespace ZChart
