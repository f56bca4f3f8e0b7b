#include "charts/VR/avrmarkmove.h"

#include "charts/VR/avrmarkprocess.h"
#include "charts/VR/avrmarksource.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/markindex.h"
#include "core/common/zassert.h"

#include <QValueAxis>

namespace ZChart {
namespace VR {

AVRMarkMove::AVRMarkMove(ZVRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<ZVRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

AVRMarkMove::~AVRMarkMove() = default;

ZVRMarkState* AVRMarkMove::state() const
{
    return _target_mark->getState();
}

void AVRMarkMove::updatePos()
{
    AVRMarkSource* source = _target_mark->getSourceStrategy();
    const QPointF p = source ? source->getSeriesPoint(getIdx()) : QPointF(0.0, 0.0);
    _target_mark->setValuePoint(p);
    updateVisibility();
    if (AVRMarkProcess* process = _target_mark->getProcessStrategy())
        process->updateDelta();
}

bool AVRMarkMove::isInChartArea() const
{
    if (!_chart_view)
        return true;
    const QPointF p = state()->getValuePoint();
    const QPair<double, double> margins = getAreaMargins();
    double xmin = 0.0;
    double xmax = 0.0;
    getAreaXRange(xmin, xmax);
    if (!MarkIndex::isInXRange(p.x(), xmin, xmax, margins.first))
        return false;
    const QtCharts::QValueAxis* axis_y = _chart_view->getYAxis();
    if (!axis_y)
        return true;
    return MarkIndex::isInArea(p, xmin, xmax, axis_y->min(), axis_y->max(), margins);
}

void AVRMarkMove::updateVisibility()
{
    const bool marks_shown = _chart_view ? _chart_view->areMarksVisible() : true;
    _target_mark->setVisible(marks_shown && isInChartArea());
}

void AVRMarkMove::moveByStep(int step)
{
    setIdx(getIdx() + step);
    updateValueByIdx();
    updatePos();
}

void AVRMarkMove::moveToValue(double value)
{
    setIdx(findIdx(value));
    updateValueByIdx();
    updatePos();
}

void AVRMarkMove::setDelta(double delta)
{
    const ZVRMark* ref = state()->getRefMark();
    if (!ref)
        return;
    storeDelta(delta);
    moveToValue(valueOf(ref->getState()) + getDelta());
}

} // namespace VR
} // namespace ZChart
