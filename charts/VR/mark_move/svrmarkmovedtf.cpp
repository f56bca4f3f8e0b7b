#include "charts/VR/mark_move/svrmarkmovedtf.h"

#include "charts/VR/avrmarksource.h"
#include "charts/VR/config/vrconfigdtf.h"
#include "charts/VR/zvrchartconfig.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/markindex.h"
#include <QXYSeries>
#include "core/common/modules/zmath.h"

namespace ZChart {
namespace VR {
namespace MarkMove {

SVRMarkMoveDTF::SVRMarkMoveDTF(ZVRMark* target_mark) : AVRMarkMove(target_mark) {}

int SVRMarkMoveDTF::dtfSeriesCount() const
{
    // Only a DTF chart shows DTF series; on another chart the mark's series holds frequencies.
    if (!_chart_view || _chart_view->getChartType() != EVRChartType::DTF)
        return 0;
    const QtCharts::QXYSeries* series = _chart_view->getSeries(_target_mark->getSeriesIdx());
    return series ? series->count() : 0;
}

int SVRMarkMoveDTF::dtfPoints() const
{
    const int count = dtfSeriesCount();
    if (count >= 2)
        return count;
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    return source ? Utility::ZMath::nextPowerOfTwo(source->getPoints()) : 0;
}

void SVRMarkMoveDTF::getFullRange(double& start, double& stop) const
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
        stop = first.x() + (second.x() - first.x()) * count;
        return;
    }
    const ZVRChartConfig* config = _chart_view->getChartConfig();
    if (config && config->getConfigDTF())
        config->getConfigDTF()->getFullRange(start, stop);
}

int SVRMarkMoveDTF::findIdx(double value) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::nearestDtfIdx(value, start, stop, dtfPoints());
}

void SVRMarkMoveDTF::setIdx(int idx)
{
    state()->setDtfIdx(MarkIndex::clampIdx(idx, dtfPoints()));
}

void SVRMarkMoveDTF::updateValueByIdx()
{
    const AVRMarkSource* source = _target_mark->getSourceStrategy();
    if (!source)
        return;
    state()->setDtf(source->getSeriesPoint(state()->getDtfIdx()).x());
}

void SVRMarkMoveDTF::updateIdxByValue()
{
    // The peak search places a peak mark.
    if (state()->getType() == EVRMarkType::DTF_PEAK)
        return;
    setIdx(findIdx(state()->getDtf()));
}

double SVRMarkMoveDTF::getRelativePos() const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::relativePos(state()->getDtf(), start, stop - start);
}

double SVRMarkMoveDTF::fromRelativePos(double rel_pos) const
{
    double start = 0.0;
    double stop = 0.0;
    getFullRange(start, stop);
    return MarkIndex::fromRelativePos(rel_pos, start, stop - start);
}

int SVRMarkMoveDTF::getIdx() const
{
    return state()->getDtfIdx();
}

double SVRMarkMoveDTF::getValue() const
{
    return state()->getDtf();
}

double SVRMarkMoveDTF::getDelta() const
{
    return state()->getDtfDelta();
}

double SVRMarkMoveDTF::valueOf(const ZVRMarkState* other) const
{
    return other->getDtf();
}

void SVRMarkMoveDTF::storeDelta(double delta)
{
    state()->setDtfDelta(delta);
}

void SVRMarkMoveDTF::getAreaXRange(double& min, double& max) const
{
    min = 0.0;
    max = 0.0;
    if (_chart_view)
        _chart_view->getXRange(min, max);
}

QPair<double, double> SVRMarkMoveDTF::getAreaMargins() const
{
    return state()->getDtfMargins();
}

} // namespace MarkMove
} // namespace VR
} // namespace ZChart
