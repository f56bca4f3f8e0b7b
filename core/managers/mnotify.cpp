/*
 * Implements the notification bus as two maps from key to listener list, one persistent and one
 * single-shot. addTo fills them; removeFrom empties them and drops a key whose list becomes empty.
 * Each subscribe or unsubscribe call updates the bus map first and then tells the listener, so
 * both sides record the same subscriptions. Delivery goes through deliver, which copies the key's
 * list and registers that copy in _running_deliveries while it runs. forgetDestroyedListener nulls
 * a listener in every registered copy, so the later steps of those deliveries skip it.
 */
#include "core/managers/mnotify.h"

#include "core/common/zassert.h"

#include <QDebug>

#include <algorithm>

namespace ZCore {

namespace {
// The constructor sets it and the destructor clears it. existingInstance therefore returns null
// before the singleton is built and after it is gone, and never builds it.
MNotify* g_bus = nullptr;
} // namespace

MNotify::MNotify()
{
    g_bus = this;
}

MNotify::~MNotify()
{
    g_bus = nullptr;
}

MNotify* MNotify::existingInstance()
{
    return g_bus;
}

QString MNotify::tag() const
{
    return QStringLiteral("MNotify");
}

bool MNotify::init()
{
    qDebug().noquote() << tag() << ">> init..";
    return true;
}

void MNotify::subscribe(NM::ZNotification key, ANotificationListener* listener)
{
    // Apart from the assert, a null listener returns here, so no list ever stores null.
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    // addTo ignores a listener already in the list, so subscribing twice still delivers once. The
    // listener's addSubscription is called on every call, duplicate or not.
    addTo(_persistent_listeners, key, listener);
    listener->addSubscription(key);
}

void MNotify::unsubscribe(NM::ZNotification key, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    // removeFrom only logs when the key or the listener is absent. removeSubscription is still
    // called on the listener.
    removeFrom(_persistent_listeners, key, listener);
    listener->removeSubscription(key);
}

void MNotify::notify(NM::ZNotification key, const TSome& payload)
{
    deliver(_persistent_listeners, key, payload);
}

void MNotify::subscribeSingleShot(NM::ZNotification key, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    addTo(_single_shot_listeners, key, listener);
    listener->addSingleShotSubscription(key);
}

void MNotify::unsubscribeSingleShot(NM::ZNotification key, ANotificationListener* listener)
{
    Z_ASSERT((listener) != nullptr);
    if (!listener)
        return;
    removeFrom(_single_shot_listeners, key, listener);
    listener->removeSingleShotSubscription(key);
}

void MNotify::notifySingleShot(NM::ZNotification key, const TSome& payload)
{
    deliver(_single_shot_listeners, key, payload);

    // The list is read after delivery, so listeners that subscribed single-shot during it are also
    // told their subscription is gone before the whole key is dropped.
    const QVector<ANotificationListener*> remaining = _single_shot_listeners.value(key);
    for (ANotificationListener* listener : remaining)
        listener->removeSingleShotSubscription(key);
    qDebug().noquote() << tag()
                       << ">> notification is to be removed from singleshot map: " + key.toString();
    _single_shot_listeners.remove(key);
}

QVector<ANotificationListener*> MNotify::listeners(NM::ZNotification key) const
{
    return _persistent_listeners.value(key);
}

QVector<ANotificationListener*> MNotify::singleShotListeners(NM::ZNotification key) const
{
    return _single_shot_listeners.value(key);
}

// map[key] creates an empty list for a new key. The contains check keeps each listener once, at
// the place of its first subscription, and that place fixes its delivery order.
void MNotify::addTo(ListenerMap& map, NM::ZNotification key, ANotificationListener* listener)
{
    QVector<ANotificationListener*>& list = map[key];
    if (!list.contains(listener))
        list.append(listener);
}

void MNotify::removeFrom(ListenerMap& map, NM::ZNotification key, ANotificationListener* listener)
{
    auto it = map.find(key);
    if (it == map.end()) {
        qDebug().noquote() << tag() << ">> could not find given notification: " + key.toString();
        return;
    }
    if (!it->removeOne(listener)) {
        qDebug().noquote() << tag() << ">> could not find target to delete";
        return;
    }
    // An empty list is erased, so a key without listeners is absent from the map. listeners() then
    // returns an empty vector, and notify only logs a warning.
    if (it->isEmpty()) {
        qDebug().noquote() << tag() << ">> notification is to be removed from map: " + key.toString();
        map.erase(it);
    }
}

// Only the copies of running deliveries change here; the maps are left to the listener's own
// unsubscribing. Example: A and B are subscribed and A deletes B. B's slot in the running copy
// becomes null, and the loop in deliver skips it.
void MNotify::forgetDestroyedListener(ANotificationListener* listener)
{
    for (QVector<ANotificationListener*>* running : qAsConst(_running_deliveries))
        std::replace(running->begin(), running->end(), listener,
                     static_cast<ANotificationListener*>(nullptr));
}

void MNotify::deliver(const ListenerMap& map, NM::ZNotification key, const TSome& payload)
{
    // value() gives this run its own list, so subscriptions that change during the loop do not
    // affect it. An unknown key gives an empty list and only a warning.
    QVector<ANotificationListener*> copy = map.value(key);
    if (copy.isEmpty()) {
        qWarning().noquote() << tag()
                             << ">> tried to notify with notification: " + key.toString()
                                    + ", but its listeners list is empty";
        return;
    }

    // The copy is registered while it runs, so that a listener destroyed by an earlier one is
    // skipped; the guard also unregisters it when a listener throws.
    struct RunningDelivery
    {
        QVector<QVector<ANotificationListener*>*>& stack;
        RunningDelivery(QVector<QVector<ANotificationListener*>*>& s, QVector<ANotificationListener*>* c)
            : stack(s)
        {
            stack.append(c);
        }
        // Nested deliveries unwind in reverse order, so the last entry is always this delivery's
        // copy when the guard pops it.
        ~RunningDelivery() { stack.removeLast(); }
    } running(_running_deliveries, &copy);

    // The copy never changes length while the loop runs; it only has entries replaced by null.
    for (int i = 0; i < copy.size(); ++i) {
        ANotificationListener* listener = copy.at(i);
        if (listener)
            listener->onNotification(key, payload);
    }
}

} // namespace ZCore
