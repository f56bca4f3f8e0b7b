#pragma once

// ZChart::Abstract::TMarkMove — how a mark of a vector chart view moves along the X axis: value to
// point index and back, by steps, to a value, relative to the reference mark, and whether it lies
// inside the chart area. Two kinds over each class's base (the traits' Move, which derives from
// TMarkMove): TMarkMoveFreq (every chart type but DTF, in MHz; the index counts equally spaced points
// of the source's range) and TMarkMoveDTF (the DTF chart, in the unit of the DTF domain; N, the step
// and the full range come from the series the mark sits on, so a mark on a trace of another range
// finds its points too; before the series holds two points, the chart's DTF configuration and the
// next power of two of the source's point count).
//
// A strategy holds no state: every call reads the mark's record and the chart view afresh, so the
// mark may rebuild it at any time. Besides the mark's traits (tmark.h) these use: isValidPoint and
// point (the source's measured point of an index, on the view's channel where the class has one),
// seriesCount (the points of a series of the view) and xRange (the view's X range of marks).
// Definitions: tmarkmove_impl.h, instantiated once in each class's source files.

#include <QPair>

namespace ZChart {
namespace Abstract {

template <typename T>
class TMarkMove
{
public:
    using Derived = typename T::Derived;
    using View = typename T::View;
    using State = typename T::State;

    explicit TMarkMove(Derived* target_mark);
    virtual ~TMarkMove();
    TMarkMove(const TMarkMove&) = delete;
    TMarkMove& operator=(const TMarkMove&) = delete;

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
    State* state() const;
    // The value of another mark's record in this strategy's unit.
    virtual double valueOf(const State* state) const = 0;
    virtual void storeDelta(double delta) = 0;
    // The X range used by isInChartArea and the margins that widen it.
    virtual void getAreaXRange(double& min, double& max) const = 0;
    virtual QPair<double, double> getAreaMargins() const = 0;

    View* _chart_view = nullptr;
    Derived* _target_mark = nullptr;
};

template <typename T>
class TMarkMoveFreq : public T::Move
{
public:
    using Derived = typename T::Derived;
    using State = typename T::State;

    explicit TMarkMoveFreq(Derived* target_mark) : T::Move(target_mark) {}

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
    double valueOf(const State* state) const override;
    void storeDelta(double delta) override;
    void getAreaXRange(double& min, double& max) const override;
    QPair<double, double> getAreaMargins() const override;

private:
    int points() const;
};

template <typename T>
class TMarkMoveDTF : public T::Move
{
public:
    using Derived = typename T::Derived;
    using State = typename T::State;

    explicit TMarkMoveDTF(Derived* target_mark) : T::Move(target_mark) {}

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
    double valueOf(const State* state) const override;
    void storeDelta(double delta) override;
    void getAreaXRange(double& min, double& max) const override;
    QPair<double, double> getAreaMargins() const override;

private:
    // Length of the mark's series while the view shows DTF; 0 otherwise.
    int dtfSeriesCount() const;
};

} // namespace Abstract
} // namespace ZChart
