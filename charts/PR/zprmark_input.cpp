// ZPRMark: steps, drag, removal request and the listener side of mark coupling.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "charts/common/tmarkrules.h"

namespace ZChart {
namespace PR {

bool ZPRMark::isMarkMovable() const
{
    return _state->isMovable();
}

void ZPRMark::stepMark(int points)
{
    // The step size and meaning come from the move strategy chosen for the current chart type.
    _move->moveByStep(points);
}

void ZPRMark::dragMark(const QPointF& scene_pos)
{
    if (!_chart_view)
        return;
    // The scene position becomes an x value on the mark's own series, and the move strategy then
    // places the mark at that value.
    _move->moveToValue(_chart_view->getValueXAt(_state->getSeriesIdx(), scene_pos));
}

void ZPRMark::requestRemove()
{
    emit signalRequestingRemove(this);
}

void ZPRMark::notifyPosChanged()
{
    // Local listeners hear of the move before coupled marks on other views are told.
    emit signalChangedPos();
    notifyChainMove();
}

void ZPRMark::setChained(bool chained)
{
    Abstract::MarkRules::setChained(this, chained);
}

void ZPRMark::notifyChainMove()
{
    Abstract::MarkRules::notifyChainMove(this);
}

void ZPRMark::requestSyncPos()
{
    Abstract::MarkRules::requestSyncPos(this);
}

void ZPRMark::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    // Coupling notifications are handled entirely by the shared rules.
    Abstract::MarkRules::onChainNotification(this, key, payload);
}

} // namespace PR
} // namespace ZChart
