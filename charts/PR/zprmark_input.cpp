// ZPRMark: arrow keys, removal keys, mouse drag and the listener side of mark coupling.

#include "charts/PR/aprmarkmove.h"
#include "charts/PR/prmarkntf.h"
#include "charts/PR/zprchartview.h"
#include "charts/PR/zprmark.h"
#include "charts/PR/zprmarkstate.h"
#include "core/managers/mnotify.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

namespace ZChart {
namespace PR {

void ZPRMark::setKeyTimerInterval(int ms)
{
    _key_timer_interval = ms;
    _key_timer.setInterval(ms);
}

void ZPRMark::slotKeyTimerTimeout()
{
    ++_step_multiplier;
}

void ZPRMark::keyPressEvent(QKeyEvent* event)
{
    if (!_state->isMovable()) {
        event->ignore();
        return;
    }
    event->accept();
    int direction = 0;
    if (event->key() == Qt::Key_Left)
        direction = -1;
    else if (event->key() == Qt::Key_Right)
        direction = 1;
    else
        return;
    _key_held = true;
    if (event->isAutoRepeat() && !_key_timer.isActive())
        _key_timer.start();
    _move->moveByStep(direction * _step_multiplier);
    notifyPosChanged();
}

void ZPRMark::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // The store deletes the mark while it handles the signal: touch nothing afterwards.
        emit signalRequestingRemove(this);
        return;
    }
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !event->isAutoRepeat())
        _key_held = false;
    if (!_key_held) {
        _key_timer.stop();
        _step_multiplier = 1;
    }
}

void ZPRMark::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
    if (!_state->isMovable() || event->buttons() != Qt::LeftButton || !_chart_view)
        return;
    const double value = _chart_view->getValueXAt(_state->getSeriesIdx(), event->scenePos());
    _move->moveToValue(value);
    notifyPosChanged();
}

void ZPRMark::notifyPosChanged()
{
    emit signalChangedPos();
    notifyChainMove();
}

void ZPRMark::setChained(bool chained)
{
    _state->setChained(chained);
    ZCore::MNotify& bus = ZCore::MNotify::instance();
    if (chained) {
        bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::CHAIN_MOVE), this);
        bus.subscribe(Ntf::markKey(Ntf::EMarkSubtopic::SYNC_POS), this);
    } else {
        unsubscribeAll();
    }
}

void ZPRMark::notifyChainMove()
{
    if (!_state->isChained() || !_chart_view || !_move)
        return;
    Ntf::MarkChainMove payload;
    payload.mark = this;
    payload.rel_pos = _move->getRelativePos();
    payload.is_handled = false;
    ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::CHAIN_MOVE), ZCore::TSome(payload));
}

void ZPRMark::requestSyncPos()
{
    if (!_state->isChained())
        return;
    Ntf::MarkSyncPosRequest payload;
    payload.mark = this;
    payload.is_handled = false;
    ZCore::MNotify::instance().notify(Ntf::markKey(Ntf::EMarkSubtopic::SYNC_POS), ZCore::TSome(payload));
}

void ZPRMark::onNotification(const ZCore::NM::ZNotification& key, const ZCore::TSome& payload)
{
    switch (key.getSubtopic()) {
    case quint64(Ntf::EMarkSubtopic::SYNC_POS): {
        Ntf::MarkSyncPosRequest& request = payload.get<Ntf::MarkSyncPosRequest>();
        if (request.is_handled || !_chart_view || !request.mark || request.mark == this || !hasSameIndex(request.mark))
            return;
        request.is_handled = true;
        notifyChainMove();
        return;
    }
    case quint64(Ntf::EMarkSubtopic::CHAIN_MOVE):
        processChainMove(payload.get<Ntf::MarkChainMove>());
        return;
    default:
        return;
    }
}

void ZPRMark::processChainMove(Ntf::MarkChainMove& payload)
{
    if (!_chart_view || !payload.mark || payload.mark == this || !hasSameIndex(payload.mark) || payload.is_handled)
        return;
    if (_state->isMovable()) {
        _move->moveToValue(_move->fromRelativePos(payload.rel_pos));
        // No post of our own: a move never echoes back between charts.
        emit signalChangedPos();
    } else if (payload.mark->getState()->isMovable()) {
        // An automatically placed mark keeps its place and pulls the movable ones to it.
        payload.is_handled = true;
        notifyChainMove();
    }
}

} // namespace PR
} // namespace ZChart
