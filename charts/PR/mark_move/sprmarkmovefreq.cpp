/*
 * Maps a PR mark on a frequency chart between its frequency, a point index and a relative position
 * across the source's scan range. Values are handled in MHz, while the state stores a TFrequency
 * built from hertz. Moving by value finds the nearest point index. Moving by index takes the
 * measured point's frequency, or the index's nominal frequency before any sweep.
 */
#include "charts/PR/mark_move/sprmarkmovefreq.h"

#include "charts/PR/aprmarksource.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"

#include "charts/common/markindex.h"

#include <QValueAxis>

namespace ZChart {
namespace PR {
namespace MarkMove {

SPRMarkMoveFreq::SPRMarkMoveFreq(ZPRMark* target_mark) : APRMarkMove(target_mark) {}

int SPRMarkMoveFreq::points() const
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    return source ? source->getPoints() : 0;
}

int SPRMarkMoveFreq::findIdx(double value) const
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    const int n = points();
    // Without a source the index is 0, whatever value was asked for.
    if (!source)
        return 0;
    return MarkIndex::nearestFreqIdx(value, source->getStart(), source->getStop(), n);
}

void SPRMarkMoveFreq::setIdx(int idx)
{
    state()->setFreqIdx(MarkIndex::clampIdx(idx, points()));
}

void SPRMarkMoveFreq::updateValueByIdx()
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source || !_chart_view)
        return;
    const ZData::PR::EPRScanChannels channel = _chart_view->getScanChannel();
    const int idx = state()->getFreqIdx();
    // The explicit idx >= 0 test matters because a source may report a negative index as valid.
    if (source->isValidPointIdx(channel, idx) && idx >= 0) {
        state()->setFreq(ZCommon::TFrequency::fromHz(double(source->getPoint(channel, idx).frequency_hz)));
        return;
    }
    // Before the first sweep there is no measured point: the nominal frequency of the index keeps
    // the mark where it was put instead of at 0 Hz.
    state()->setFreq(ZCommon::TFrequency::fromHz(MarkIndex::nominalValue(source->getStart(), source->getSpan(), points(), idx) * 1e6));
}

void SPRMarkMoveFreq::updateIdxByValue()
{
    // The state's frequency is converted to MHz to match the source's start and stop used by
    // findIdx.
    setIdx(findIdx(state()->getFreq().toMHz()));
}

double SPRMarkMoveFreq::getRelativePos() const
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::relativePos(state()->getFreq().toMHz(), source->getStart(), source->getSpan());
}

double SPRMarkMoveFreq::fromRelativePos(double rel_pos) const
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return 0.0;
    return MarkIndex::fromRelativePos(rel_pos, source->getStart(), source->getSpan());
}

int SPRMarkMoveFreq::getIdx() const
{
    return state()->getFreqIdx();
}

double SPRMarkMoveFreq::getValue() const
{
    return state()->getFreq().toMHz();
}

double SPRMarkMoveFreq::getDelta() const
{
    return state()->getFreqDelta();
}

double SPRMarkMoveFreq::valueOf(const ZPRMarkState* other) const
{
    return other->getFreq().toMHz();
}

void SPRMarkMoveFreq::storeDelta(double delta)
{
    state()->setFreqDelta(delta);
}

void SPRMarkMoveFreq::getAreaXRange(double& min, double& max) const
{
    // Without a view or an X axis the area range is 0 to 0.
    const QtCharts::QValueAxis* axis_x = _chart_view ? _chart_view->getAxisX() : nullptr;
    min = axis_x ? axis_x->min() : 0.0;
    max = axis_x ? axis_x->max() : 0.0;
}

QPair<double, double> SPRMarkMoveFreq::getAreaMargins() const
{
    return state()->getFreqMargins();
}

} // namespace MarkMove
} // namespace PR
} // namespace ZChart
