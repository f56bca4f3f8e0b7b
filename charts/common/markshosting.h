#pragma once

// ZChart::Abstract::MarksHosting — how a vector chart view (PR, VR) hosts its marks: the marks store
// and the readout panel made with the view's overlays (the store first: the panel reads it) and
// the panel put into the chart scene as a proxy widget in the view's last theme; both removed with
// the overlays; a press on a mark of the store selects it; a left double click on a target series
// with points asks for a mark at the nearest point. Function templates over the class's view, mark,
// store and panel types; each view keeps the pointers and calls these from its overlay and mouse hooks.

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>

#include <cmath>

namespace ZChart {
namespace Abstract {
namespace MarksHosting {

// The event position rounded to the nearest whole pixel, halves upwards.
inline QPoint roundedPos(const QMouseEvent* event)
{
    const QPointF p = event->localPos();
    return QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5)));
}

template <typename Store, typename Table, typename View>
void createOverlays(View* view, Store*& store, Table*& table, QGraphicsProxyWidget*& proxy, int theme_index)
{
    store = new Store(view);
    table = new Table(view);
    // A theme given before this load also holds for the new panel.
    if (theme_index >= 0)
        table->setTheme(theme_index);
    proxy = view->scene()->addWidget(table);
}

template <typename Store, typename Table>
void removeOverlays(Store*& store, Table*& table, QGraphicsProxyWidget*& proxy)
{
    if (proxy) {
        if (proxy->scene())
            proxy->scene()->removeItem(proxy);
        delete proxy; // deletes the panel with it
    }
    proxy = nullptr;
    table = nullptr;
    delete store;
    store = nullptr;
}

// After the view's own press handling: a press on a mark of the store selects it.
template <typename Mark, typename Store, typename View>
void pressOnMark(View* view, Store* store, QMouseEvent* event)
{
    if (!event || !store)
        return;
    auto* mark = dynamic_cast<Mark*>(view->itemAt(roundedPos(event)));
    if (mark && store->holds(mark)) {
        store->selectMark(mark);
        event->accept();
    }
}

// A left double click with the target series holding points: a mark at value_at(position); true
// when the click was taken, false for the default handling.
template <typename Store, typename ValueAt>
bool doubleClickForMark(Store* store, QMouseEvent* event, int target_points, ValueAt value_at)
{
    if (!event || !store || target_points == 0 || event->button() != Qt::LeftButton)
        return false;
    store->createMark(true, value_at(QPointF(roundedPos(event))));
    event->accept();
    return true;
}

} // namespace MarksHosting
} // namespace Abstract
} // namespace ZChart
