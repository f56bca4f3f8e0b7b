/*
 * Keeps, per listener, the keys under which the bus holds it, in a persistent set and a
 * single-shot set that the bus edits through the protected add and remove calls. unsubscribeAll
 * hands both sets back to the bus, and the destructor does so only while the bus still exists.
 */
#include "core/managers/nm/anotificationlistener.h"

#include "core/managers/mnotify.h"

namespace ZCore {

ANotificationListener::~ANotificationListener()
{
    // The bus may already be gone when a listener outlives it at process exit.
    if (MNotify* bus = MNotify::existingInstance()) {
        bus->forgetDestroyedListener(this);
        // This runs during base-class destruction, so subclass overrides of removeKey or the
        // subscription calls are no longer reached; only the base versions edit the sets.
        unsubscribeAll();
    }
}

void ANotificationListener::unsubscribeAll()
{
    MNotify& bus = MNotify::instance();

    // The loop iterates a copy because bus.unsubscribe may edit _persistent_keys through
    // removeSubscription while it runs.
    const QSet<quint64> persistent = _persistent_keys;
    for (const quint64 packed : persistent)
        bus.unsubscribe(NM::ZNotification(packed), this);
    _persistent_keys.clear();

    const QSet<quint64> single_shot = _single_shot_keys;
    for (const quint64 packed : single_shot)
        bus.unsubscribeSingleShot(NM::ZNotification(packed), this);
    _single_shot_keys.clear();
}

void ANotificationListener::insertKey(QSet<quint64>& set, quint64 packed_key)
{
    set.insert(packed_key);
}

void ANotificationListener::removeKey(QSet<quint64>& set, quint64 packed_key)
{
    set.remove(packed_key);
}

void ANotificationListener::addSubscription(NM::ZNotification key)
{
    insertKey(_persistent_keys, key.toPacked());
}

void ANotificationListener::removeSubscription(NM::ZNotification key)
{
    removeKey(_persistent_keys, key.toPacked());
}

void ANotificationListener::addSingleShotSubscription(NM::ZNotification key)
{
    insertKey(_single_shot_keys, key.toPacked());
}

void ANotificationListener::removeSingleShotSubscription(NM::ZNotification key)
{
    removeKey(_single_shot_keys, key.toPacked());
}

} // namespace ZCore
