/*
 * Maps a PR mark on the DTF chart between its DTF value, a point index and a relative position,
 * reading and writing all three through the mark's state. The DTF range and point count come from
 * the view's DTF series when it has at least two points. Otherwise they come from the DTF
 * configuration and from the source's frequency point count passed through nextPowerOfTwo.
 */
#include "charts/PR/mark_move/sprmarkmovedtf.h"

#include "charts/PR/aprmarksource.h"
#include "charts/PR/config/prconfigdtf.h"
#include "charts/PR/zprchartconfig.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/markindex.h"
#include "core/common/modules/zmath.h"

namespace ZChart {
namespace PR {
namespace MarkMove {

SPRMarkMoveDTF::SPRMarkMoveDTF(ZPRMark* target_mark) : APRMarkMove(target_mark) {}

int SPRMarkMoveDTF::dtfSeriesCount() const
{
    // Only a DTF chart shows DTF series; on another chart the mark's series holds frequencies.
    if (!_chart_view || _chart_view->getChartType() != EPRChartType::DTF)
        return 0;
    return _chart_view->getSeriesCount(_target_mark->getSeriesIdx());
}

int SPRMarkMoveDTF::dtfPoints() const
{
    const int count = dtfSeriesCount();
    // Two points are the fewest from which a step can be measured, so a smaller series falls back
    // to the source.
    if (count >= 2)
        return count;
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    return source ? Utility::ZMath::nextPowerOfTwo(source->getPoints()) : 0;
}

void SPRMarkMoveDTF::getFullRange(double& start, double& stop) const
{
    start = 0.0;
    stop = 0.0;
    if (!_chart_view)
        return;
    const quint16 series = _target_mark->getSeriesIdx();
    const int count = dtfSeriesCount();
    if (count >= 2) {
        const QPointF first = _chart_view->getSeriesPoint(series, 0);
        const QPointF second = _chart_view->getSeriesPoint(series, 1);
        start = first.x();
        // The stop lies one step past the last point. With x at 0 and 0.5 and 4 points, stop is 0
        // + 0.5 * 4 = 2.0, while the last point sits at 1.5.
        stop = first.x() + (second.x() - first.x()) * count;
        return;
    }
    // Without a usable series the range is the configured one; with no configuration it stays 0 to
    // 0.
    const ZPRChartConfig* config = _chart_view->getChartConfig();
    if (config && config->getConfigDTF())
        config->getConfigDTF()->getFullRange(start, stop);
}

int SPRMarkMoveDTF::findIdx(double value) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::nearestDtfIdx(value, start, stop, dtfPoints());
}

void SPRMarkMoveDTF::setIdx(int idx)
{
    // The index is clamped against the same point count that findIdx uses, so any index given here
    // stays within the DTF points.
    state()->setDtfIdx(MarkIndex::clampIdx(idx, dtfPoints()));
}

void SPRMarkMoveDTF::updateValueByIdx()
{
    const APRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return;
    // The DTF value is the x of the source's series point at the stored index; with no source the
    // value is left unchanged.
    state()->setDtf(source->getSeriesPoint(state()->getDtfIdx()).x());
}

void SPRMarkMoveDTF::updateIdxByValue()
{
    // The peak search places a peak mark.
    if (state()->getType() == EPRMarkType::DTF_PEAK)
        return;
    setIdx(findIdx(state()->getDtf()));
}

double SPRMarkMoveDTF::getRelativePos() const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::relativePos(state()->getDtf(), start, stop - start);
}

double SPRMarkMoveDTF::fromRelativePos(double rel_pos) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::fromRelativePos(rel_pos, start, stop - start);
}

int SPRMarkMoveDTF::getIdx() const
{
    return state()->getDtfIdx();
}

double SPRMarkMoveDTF::getValue() const
{
    return state()->getDtf();
}

double SPRMarkMoveDTF::getDelta() const
{
    return state()->getDtfDelta();
}

double SPRMarkMoveDTF::valueOf(const ZPRMarkState* other) const
{
    return other->getDtf();
}

void SPRMarkMoveDTF::storeDelta(double delta)
{
    state()->setDtfDelta(delta);
}

void SPRMarkMoveDTF::getAreaXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    if (_chart_view)
        _chart_view->getXRange(&min, &max);
}

QPair<double, double> SPRMarkMoveDTF::getAreaMargins() const
{
    return state()->getDtfMargins();
}

} // namespace MarkMove
} // namespace PR
} // namespace ZChart
