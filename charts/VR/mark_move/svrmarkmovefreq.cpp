/*
 * Moves a VR mark along a frequency axis in MHz through the hooks the shared move template calls,
 * each using the mark's state and the source's start, stop, span and point count. findIdx and
 * setIdx turn a MHz value into a clamped point index. updateValueByIdx and updateIdxByValue keep
 * the state's index and frequency in step, in either direction. Relative positions and deltas come
 * from the source and the state, and the visible X range from the view's X axis.
 */
#include "charts/VR/mark_move/svrmarkmovefreq.h"

#include "charts/VR/avrmarksource.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"

#include "charts/common/markindex.h"

#include <QValueAxis>

namespace ZChart {
namespace VR {
namespace MarkMove {

SVRMarkMoveFreq::SVRMarkMoveFreq(ZVRMark* target_mark) : AVRMarkMove(target_mark) {}

int SVRMarkMoveFreq::points() const
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    return source ? source->getPoints() : 0;
}

int SVRMarkMoveFreq::findIdx(double value) const
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    // Without a source, points() is 0 and findIdx returns index 0.
    const int n = points();
    if (!source)
        return 0;
    return MarkIndex::nearestFreqIdx(value, source->getStart(), source->getStop(), n);
}

void SVRMarkMoveFreq::setIdx(int idx)
{
    state()->setFreqIdx(MarkIndex::clampIdx(idx, points()));
}

void SVRMarkMoveFreq::updateValueByIdx()
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source || !_chart_view)
        return;
    const int idx = state()->getFreqIdx();
    // Only a valid, non-negative index reads the exact measured frequency from the source.
    if (source->isValidPointIdx(idx) && idx >= 0) {
        state()->setFreq(ZCommon::TFrequency::fromHz(double(source->getPoint(idx).frequency_hz)));
        return;
    }
    // Before the first sweep there is no measured point: the nominal frequency of the index keeps
    // the mark where it was put instead of at 0 Hz.
    state()->setFreq(ZCommon::TFrequency::fromHz(MarkIndex::nominalValue(source->getStart(), source->getSpan(), points(), idx) * 1e6));
}

void SVRMarkMoveFreq::updateIdxByValue()
{
    // The stored frequency is looked up among the source's points in MHz, and the resulting index
    // is clamped.
    setIdx(findIdx(state()->getFreq().toMHz()));
}

double SVRMarkMoveFreq::getRelativePos() const
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::relativePos(state()->getFreq().toMHz(), source->getStart(), source->getSpan());
}

double SVRMarkMoveFreq::fromRelativePos(double rel_pos) const
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::fromRelativePos(rel_pos, source->getStart(), source->getSpan());
}

int SVRMarkMoveFreq::getIdx() const
{
    return state()->getFreqIdx();
}

double SVRMarkMoveFreq::getValue() const
{
    return state()->getFreq().toMHz();
}

double SVRMarkMoveFreq::getDelta() const
{
    return state()->getFreqDelta();
}

double SVRMarkMoveFreq::valueOf(const ZVRMarkState* other) const
{
    return other->getFreq().toMHz();
}

void SVRMarkMoveFreq::storeDelta(double delta)
{
    state()->setFreqDelta(delta);
}

void SVRMarkMoveFreq::getAreaXRange(double& min, double& max) const
{
    // Without a view or an X axis, both ends of the range are 0.
    const QtCharts::QValueAxis* axis_x = _chart_view ? _chart_view->getXAxis() : nullptr;
    min = axis_x ? axis_x->min() : 0.0;
    max = axis_x ? axis_x->max() : 0.0;
}

QPair<double, double> SVRMarkMoveFreq::getAreaMargins() const
{
    return state()->getFreqMargins();
}

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
