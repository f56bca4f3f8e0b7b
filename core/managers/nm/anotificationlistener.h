#pragma once

// Base of every subscriber of the notification bus, mixed in as an extra base (not a Qt object).
// A subscriber subscribes through ZCore::MNotify::subscribe(key, this) and handles in
// onNotification only the keys it subscribed to. The listener mirrors its subscriptions in two key
// sets, which the bus keeps in step through the four subscription operations below; the
// subscriber itself only calls the bus. unsubscribeAll() and the destructor withdraw every
// subscription, so a destroyed listener is never left on the bus. A listener destroyed while a
// delivery is running is not called by the rest of that delivery.

#include "core/managers/nm/tsome.h"
#include "core/managers/nm/znotification.h"

#include <QSet>
#include <QtGlobal>

namespace ZCore {

class MNotify;

class ANotificationListener
{
public:
    ANotificationListener() = default;
    virtual ~ANotificationListener();

    ANotificationListener(const ANotificationListener&) = delete;
    ANotificationListener& operator=(const ANotificationListener&) = delete;

    // Withdraws every persistent and single-shot subscription from the bus.
    void unsubscribeAll();

    virtual void onNotification(const NM::ZNotification& key, const TSome& payload) = 0;

    // Packed keys of the current subscriptions (what the bus lists for this listener).
    const QSet<quint64>& persistentKeys() const { return _persistent_keys; }
    const QSet<quint64>& singleShotKeys() const { return _single_shot_keys; }

protected:
    virtual void insertKey(QSet<quint64>& set, quint64 packed_key);
    virtual void removeKey(QSet<quint64>& set, quint64 packed_key);

    // Called by the bus only, when it adds or removes a subscription.
    virtual void addSubscription(NM::ZNotification key);
    virtual void removeSubscription(NM::ZNotification key);
    virtual void addSingleShotSubscription(NM::ZNotification key);
    virtual void removeSingleShotSubscription(NM::ZNotification key);

private:
    friend class MNotify;

    QSet<quint64> _persistent_keys;
    QSet<quint64> _single_shot_keys;
};

} // namespace ZCore
