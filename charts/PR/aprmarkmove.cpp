#include "charts/PR/aprmarkmove.h"

#include "charts/PR/aprmarkprocess.h"
#include "charts/PR/aprmarksource.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/markindex.h"
#include "core/common/zassert.h"

#include <QValueAxis>

namespace ZChart {
namespace PR {

APRMarkMove::APRMarkMove(ZPRMark* target_mark) : _target_mark(target_mark)
{
    Z_ASSERT((_target_mark) != nullptr);
    _chart_view = _target_mark ? qobject_cast<ZPRChartView*>(_target_mark->parent()) : nullptr;
    Z_ASSERT((_chart_view) != nullptr);
}

APRMarkMove::~APRMarkMove() = default;

ZPRMarkState* APRMarkMove::state() const
{
    return _target_mark->getState();
}

void APRMarkMove::updatePos()
{
    APRMarkSource* source = _target_mark->getSourceStrategy();
    const QPointF p = source ? source->getSeriesPoint(getIdx()) : QPointF(0.0, 0.0);
    _target_mark->setValuePoint(p);
    updateVisibility();
    if (APRMarkProcess* process = _target_mark->getProcessStrategy())
        process->updateDelta();
}

bool APRMarkMove::isInChartArea() const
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
    const QtCharts::QValueAxis* axis_y = _chart_view->getAxisY();
    if (!axis_y)
        return true;
    return MarkIndex::isInArea(p, xmin, xmax, axis_y->min(), axis_y->max(), margins);
}

void APRMarkMove::updateVisibility()
{
    const bool marks_shown = _chart_view ? _chart_view->areMarksVisible() : true;
    _target_mark->setVisible(marks_shown && isInChartArea());
}

void APRMarkMove::moveByStep(int step)
{
    setIdx(getIdx() + step);
    updateValueByIdx();
    updatePos();
}

void APRMarkMove::moveToValue(double value)
{
    setIdx(findIdx(value));
    updateValueByIdx();
    updatePos();
}

void APRMarkMove::setDelta(double delta)
{
    const ZPRMark* ref = state()->getRefMark();
    if (!ref)
        return;
    storeDelta(delta);
    moveToValue(valueOf(ref->getState()) + getDelta());
}

} // namespace PR
} // namespace ZChart
