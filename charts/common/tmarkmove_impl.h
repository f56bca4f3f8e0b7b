/*
 * Maps a mark's X position to a point index of its source and back, and moves the mark by index
 * step, by value or by an offset from its reference mark. Every move runs the same three steps:
 * setIdx stores the index in the record, updateValueByIdx writes the value of that index, and
 * updatePos places the value point, refreshes visibility and lets the process strategy refresh its
 * delta. The frequency kind keeps the frequency and its index; the DTF kind keeps the dtf value
 * and its index. The base reaches these only through the pure virtual hooks, so one movement logic
 * serves both kinds.
 */
#pragma once

// The member definitions of the mark move strategies (tmarkmove.h). Included only by the source
// files of a class's move strategies, which instantiate them explicitly.

#include "charts/common/markindex.h"
#include "charts/common/tmarkmove.h"
#include "core/common/modules/zmath.h"
#include "core/common/tfrequency.h"
#include "core/common/zassert.h"

#include <QValueAxis>

namespace ZChart {
namespace Abstract {

template <typename T>
TMarkMove<T>::TMarkMove(Derived* target_mark) : _target_mark(target_mark)
{
    // The chart view is the mark's Qt parent. A mark whose parent is not a View leaves _chart_view
    // null, and the methods below then fall back: isInChartArea reports true, updateVisibility
    // treats the marks as shown, and the frequency kind's updateValueByIdx does nothing.
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<View*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

template <typename T>
TMarkMove<T>::~TMarkMove() = default;

template <typename T>
typename TMarkMove<T>::State* TMarkMove<T>::state() const
{
    return _target_mark->getState();
}

template <typename T>
void TMarkMove<T>::updatePos()
{
    auto* source = _target_mark->getSourceStrategy();
    // The index is read from the record, so setIdx and updateValueByIdx must run first for the
    // point to match the value. Without a source strategy the mark goes to (0, 0).
    const QPointF p = source ? source->getSeriesPoint(getIdx()) : QPointF(0.0, 0.0);
    _target_mark->setValuePoint(p);
    // Visibility must follow setValuePoint, because isInChartArea reads the value point just
    // stored.
    updateVisibility();
    if (auto* process = _target_mark->getProcessStrategy())
        process->updateDelta();
}

template <typename T>
bool TMarkMove<T>::isInChartArea() const
{
    if (!_chart_view)
        return true;
    const QPointF p = state()->getValuePoint();
    const QPair<double, double> margins = getAreaMargins();
    double xmin = 0.0;
    double xmax = 0.0;
    getAreaXRange(xmin, xmax);
    // The X test comes first and uses only the X margin, so a point outside it is hidden without
    // consulting a Y axis.
    if (!MarkIndex::isInXRange(p.x(), xmin, xmax, margins.first))
        return false;
    // Without a Y axis only X decides; otherwise isInArea checks both axes with both margins.
    const QtCharts::QValueAxis* axis_y = _chart_view->getYAxis();
    if (!axis_y)
        return true;
    return MarkIndex::isInArea(p, xmin, xmax, axis_y->min(), axis_y->max(), margins);
}

template <typename T>
void TMarkMove<T>::updateVisibility()
{
    const bool marks_shown = _chart_view ? _chart_view->areMarksVisible() : true;
    _target_mark->setVisible(marks_shown && isInChartArea());
}

template <typename T>
void TMarkMove<T>::moveByStep(int step)
{
    // No bounds check here: the new index goes straight to setIdx, which passes it through
    // MarkIndex::clampIdx with the point count.
    setIdx(getIdx() + step);
    updateValueByIdx();
    updatePos();
}

template <typename T>
void TMarkMove<T>::moveToValue(double value)
{
    // The value snaps to a point: the mark ends on the value of the found index, not on the
    // requested value.
    setIdx(findIdx(value));
    updateValueByIdx();
    updatePos();
}

template <typename T>
void TMarkMove<T>::setDelta(double delta)
{
    const Derived* ref = state()->getRefMark();
    if (!ref)
        return;
    // The delta is stored before the move and read back through getDelta, so the target is the
    // reference's value plus the stored delta. For example, a reference at 1000 MHz and a delta of
    // 25 give moveToValue(1025). After the move, updatePos lets the process strategy's updateDelta
    // overwrite the stored delta with the snapped difference.
    storeDelta(delta);
    moveToValue(valueOf(ref->getState()) + getDelta());
}

// ---- frequency charts

template <typename T>
int TMarkMoveFreq<T>::points() const
{
    const auto* source = this->_target_mark->getSourceStrategy();
    // Without a source this is 0 points, and setIdx and nominalValue then work with 0.
    return source ? source->getPoints() : 0;
}

template <typename T>
int TMarkMoveFreq<T>::findIdx(double value) const
{
    const auto* source = this->_target_mark->getSourceStrategy();
    if (!source)
        return 0;
    // The start and stop are compared with a value in MHz, the same unit the nominal value below
    // multiplies by 1e6 to get Hz.
    return MarkIndex::nearestFreqIdx(value, source->getStart(), source->getStop(), points());
}

template <typename T>
void TMarkMoveFreq<T>::setIdx(int idx)
{
    // Only the index changes here; the frequency stays as it was until updateValueByIdx runs.
    this->state()->setFreqIdx(MarkIndex::clampIdx(idx, points()));
}

template <typename T>
void TMarkMoveFreq<T>::updateValueByIdx()
{
    const auto* source = this->_target_mark->getSourceStrategy();
    // Without a source or view the stored frequency is left unchanged.
    if (!source || !this->_chart_view)
        return;
    const int idx = this->state()->getFreqIdx();
    // A negative index skips the measured point and falls through to the nominal value.
    if (idx >= 0 && T::isValidPoint(source, this->_chart_view, idx)) {
        this->state()->setFreq(
            ZCommon::TFrequency::fromHz(double(T::point(source, this->_chart_view, idx).frequency_hz)));
        return;
    }
    // Before the first sweep there is no measured point: the nominal frequency of the index keeps
    // the mark where it was put instead of at 0 Hz.
    this->state()->setFreq(ZCommon::TFrequency::fromHz(
        MarkIndex::nominalValue(source->getStart(), source->getSpan(), points(), idx) * 1e6));
}

template <typename T>
void TMarkMoveFreq<T>::updateIdxByValue()
{
    // Snaps the stored frequency to an index without changing the frequency itself; restoreMark
    // relies on this right after writing the frequency it read.
    setIdx(findIdx(this->state()->getFreq().toMHz()));
}

template <typename T>
double TMarkMoveFreq<T>::getRelativePos() const
{
    const auto* source = this->_target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::relativePos(this->state()->getFreq().toMHz(), source->getStart(), source->getSpan());
}

template <typename T>
double TMarkMoveFreq<T>::fromRelativePos(double rel_pos) const
{
    const auto* source = this->_target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::fromRelativePos(rel_pos, source->getStart(), source->getSpan());
}

template <typename T>
int TMarkMoveFreq<T>::getIdx() const
{
    return this->state()->getFreqIdx();
}

template <typename T>
double TMarkMoveFreq<T>::getValue() const
{
    return this->state()->getFreq().toMHz();
}

template <typename T>
double TMarkMoveFreq<T>::getDelta() const
{
    return this->state()->getFreqDelta();
}

template <typename T>
double TMarkMoveFreq<T>::valueOf(const State* other) const
{
    return other->getFreq().toMHz();
}

template <typename T>
void TMarkMoveFreq<T>::storeDelta(double delta)
{
    this->state()->setFreqDelta(delta);
}

template <typename T>
void TMarkMoveFreq<T>::getAreaXRange(double& min, double& max) const
{
    const QtCharts::QValueAxis* axis_x = this->_chart_view ? this->_chart_view->getXAxis() : nullptr;
    // The frequency kind tests against the X axis's shown range. Without an axis the range is [0,
    // 0].
    min = axis_x ? axis_x->min() : 0.0;
    max = axis_x ? axis_x->max() : 0.0;
}

template <typename T>
QPair<double, double> TMarkMoveFreq<T>::getAreaMargins() const
{
    return this->state()->getFreqMargins();
}

// ---- the DTF chart

template <typename T>
int TMarkMoveDTF<T>::dtfSeriesCount() const
{
    // Only a DTF chart shows DTF series; on another chart the mark's series holds frequencies.
    const auto* view = this->_chart_view;
    if (!view)
        return 0;
    using ChartType = decltype(view->getChartType());
    if (view->getChartType() != ChartType::DTF)
        return 0;
    return T::seriesCount(view, this->_target_mark->getSeriesIdx());
}

template <typename T>
int TMarkMoveDTF<T>::dtfPoints() const
{
    const int count = dtfSeriesCount();
    // Two points are needed to know the step. A DTF series of 1024 points gives N = 1024; below
    // two points, a source of 1000 points gives the next power of two, 1024.
    if (count >= 2)
        return count;
    const auto* source = this->_target_mark->getSourceStrategy();
    return source ? Utility::ZMath::nextPowerOfTwo(source->getPoints()) : 0;
}

template <typename T>
void TMarkMoveDTF<T>::getFullRange(double& start, double& stop) const
{
    start = 0.0;
    stop = 0.0;
    const auto* view = this->_chart_view;
    if (!view)
        return;
    const quint16 series = this->_target_mark->getSeriesIdx();
    const int count = dtfSeriesCount();
    if (count >= 2) {
        const QPointF first = view->getSeriesPoint(series, 0);
        const QPointF second = view->getSeriesPoint(series, 1);
        start = first.x();
        // The stop is extrapolated from the first step over all N points. For example, a first x
        // of 0, a second x of 0.05 and 400 points give the range [0, 20].
        stop = first.x() + (second.x() - first.x()) * count;
        return;
    }
    // Without two series points, the DTF configuration supplies the range; without a
    // configuration, start and stop stay 0.
    const auto* config = view->getChartConfig();
    if (config && config->getConfigDTF())
        config->getConfigDTF()->getFullRange(start, stop);
}

template <typename T>
int TMarkMoveDTF<T>::findIdx(double value) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    // The range and N come from the same source as in setIdx, so the index found here and its
    // clamp agree.
    return MarkIndex::nearestDtfIdx(value, start, stop, dtfPoints());
}

template <typename T>
void TMarkMoveDTF<T>::setIdx(int idx)
{
    this->state()->setDtfIdx(MarkIndex::clampIdx(idx, dtfPoints()));
}

template <typename T>
void TMarkMoveDTF<T>::updateValueByIdx()
{
    const auto* source = this->_target_mark->getSourceStrategy();
    if (!source)
        return;
    // The DTF value is the x of the source's series point at the index. Unlike the frequency kind,
    // there is no nominal fallback.
    this->state()->setDtf(source->getSeriesPoint(this->state()->getDtfIdx()).x());
}

template <typename T>
void TMarkMoveDTF<T>::updateIdxByValue()
{
    // The peak search places a peak mark.
    using MarkType = decltype(this->state()->getType());
    // A DTF_PEAK mark keeps the index the peak search gave it, so its stored value is never
    // re-snapped here.
    if (this->state()->getType() == MarkType::DTF_PEAK)
        return;
    setIdx(findIdx(this->state()->getDtf()));
}

template <typename T>
double TMarkMoveDTF<T>::getRelativePos() const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    // The span is stop − start of the full DTF range, not of the axis. For example, a dtf of 5 in
    // [0, 20] is passed as value 5, start 0, span 20.
    return MarkIndex::relativePos(this->state()->getDtf(), start, stop - start);
}

template <typename T>
double TMarkMoveDTF<T>::fromRelativePos(double rel_pos) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::fromRelativePos(rel_pos, start, stop - start);
}

template <typename T>
int TMarkMoveDTF<T>::getIdx() const
{
    return this->state()->getDtfIdx();
}

template <typename T>
double TMarkMoveDTF<T>::getValue() const
{
    return this->state()->getDtf();
}

template <typename T>
double TMarkMoveDTF<T>::getDelta() const
{
    return this->state()->getDtfDelta();
}

template <typename T>
double TMarkMoveDTF<T>::valueOf(const State* other) const
{
    return other->getDtf();
}

template <typename T>
void TMarkMoveDTF<T>::storeDelta(double delta)
{
    this->state()->setDtfDelta(delta);
}

template <typename T>
void TMarkMoveDTF<T>::getAreaXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    // The DTF kind tests against T::xRange rather than the X axis; without a view, min and max
    // stay 0.
    if (this->_chart_view)
        T::xRange(this->_chart_view, min, max);
}

template <typename T>
QPair<double, double> TMarkMoveDTF<T>::getAreaMargins() const
{
    return this->state()->getDtfMargins();
}

} // namespace Abstract
} // namespace ZChart
