// ZVRMark: steps, drag, removal request and the listener side of mark coupling.

#include "charts/VR/avrmarkmove.h"
#include "charts/VR/vrmarkntf.h"
#include "charts/VR/zvrchartview.h"
#include "charts/VR/zvrmark.h"
#include "charts/VR/zvrmarkstate.h"
#include "charts/common/tmarkrules.h"

namespace ZChart {
namespace VR {

bool ZVRMark::isMarkMovable() const
{
    return _state->isMovable();
}

// The step comes from AMarkItem as direction times the hold multiplier, so it can be larger than
// 1.
void ZVRMark::stepMark(int points)
{
    _move->moveByStep(points);
}

// The scene position becomes a value along the mark's own series, and the move strategy moves to
// that value. Without a view nothing happens.
void ZVRMark::dragMark(const QPointF& scene_pos)
{
    if (!_chart_view)
        return;
    _move->moveToValue(_chart_view->valueAtPosition(_state->getSeriesIdx(), scene_pos));
}

void ZVRMark::requestRemove()
{
    emit signalRequestingRemove(this);
}

// Listeners of this mark are told first, then the same move goes to the chained marks.
void ZVRMark::notifyPosChanged()
{
    emit signalChangedPos();
    notifyChainMove();
}

// Chaining, chain moves, syncing and chain notifications are all handled by the shared MarkRules.
void ZVRMark::setChained(bool chained)
{
    Abstract::MarkRules::setChained(this, chained);
}

void ZVRMark::notifyChainMove()
{
    Abstract::MarkRules::notifyChainMove(this);
}

void ZVRMark::requestSyncPos()
{
    Abstract::MarkRules::requestSyncPos(this);
}

void ZVRMark::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    Abstract::MarkRules::onChainNotification(this, key, payload);
}

} // namespace VR
} // namespace ZChart
