#pragma once

// The application's notification bus: a synchronous publish-subscribe register. Components
// subscribe to keys (ZCore::NM::ZNotification) and others send a payload (ZCore::TSome) under a
// key to everyone subscribed to it, without knowing each other.
//
// - notify() calls every persistent subscriber of the key, in the order of first subscription,
//   before it returns. It runs over a copy of the list taken at its start: a listener subscribed
//   during the delivery is called only by later ones; one unsubscribed during it is still called;
//   one destroyed during it is skipped. Deliveries may nest. All listeners get the same payload
//   object and may write into it.
// - notifySingleShot() does the same for the single-shot subscribers and then drops every
//   single-shot subscription of the key, also those made during the delivery.
// - The bus holds plain pointers and owns no listener; ANotificationListener withdraws itself.
// - No exception is caught: one thrown by a listener ends the delivery and reaches the sender.
// GUI thread only.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "core/managers/nm/anotificationlistener.h"
#include "core/managers/nm/tsome.h"
#include "core/managers/nm/znotification.h"

#include <QHash>
#include <QVector>

namespace ZCore {

class MNotify : public TSingleton<MNotify>, public ITaggable, public IInitializable
{
public:
    QString tag() const override;
    bool init() override;

    void subscribe(NM::ZNotification key, ANotificationListener* listener);
    void unsubscribe(NM::ZNotification key, ANotificationListener* listener);
    void notify(NM::ZNotification key, const TSome& payload);

    void subscribeSingleShot(NM::ZNotification key, ANotificationListener* listener);
    void unsubscribeSingleShot(NM::ZNotification key, ANotificationListener* listener);
    void notifySingleShot(NM::ZNotification key, const TSome& payload);

    // Read access for diagnostics and tests: the subscribers of a key, in delivery order.
    QVector<ANotificationListener*> listeners(NM::ZNotification key) const;
    QVector<ANotificationListener*> singleShotListeners(NM::ZNotification key) const;

private:
    friend class TSingleton<MNotify>;
    friend class ANotificationListener;

    using ListenerMap = QHash<NM::ZNotification, QVector<ANotificationListener*>>;

    MNotify();
    ~MNotify() override;

    // The bus if it exists (it is never created by this call).
    static MNotify* existingInstance();
    // Skips the listener in every delivery still running.
    void forgetDestroyedListener(ANotificationListener* listener);

    void addTo(ListenerMap& map, NM::ZNotification key, ANotificationListener* listener);
    void removeFrom(ListenerMap& map, NM::ZNotification key, ANotificationListener* listener);
    void deliver(const ListenerMap& map, NM::ZNotification key, const TSome& payload);

    ListenerMap _persistent_listeners;
    ListenerMap _single_shot_listeners;
    // The copies of the deliveries running now, innermost last.
    QVector<QVector<ANotificationListener*>*> _running_deliveries;
};

} // namespace ZCore
