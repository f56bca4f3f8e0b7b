/*
 * Passes device-manager replies to a service's handler one event-loop turn later. The queue
 * element is carried as a guarded pointer, and the element's completion can be reported through
 * the same deferral.
 */
#include "core/services/abstract/devicereplies.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"

#include <QPointer>

namespace ZData {
namespace DS {

QMetaObject::Connection connectDeviceReplies(QObject* receiver, DeviceReplyHandler handler)
{
    ZData::TDeviceReply::registerMetaType();
    return QObject::connect(
        &ZData::MDevice::instance(), &ZData::MDevice::signalExternalProcessDeviceReply, receiver,
        [receiver, handler](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            // The guard is taken when the signal arrives. If the element is deleted before the
            // queued call runs, the handler receives null.
            const QPointer<ZData::DM::CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                receiver, [handler, element, device_reply] { handler(element.data(), device_reply); },
                Qt::QueuedConnection);
        });
}

void finishElementLater(ZData::DM::CommandQueueElem* element)
{
    if (!element)
        return;
    // Queued in the element's own context, so signalFinishedWork is emitted only after the current
    // call chain has returned.
    QMetaObject::invokeMethod(element, [element] { emit element->signalFinishedWork(true); }, Qt::QueuedConnection);
}

void releaseQueueHead()
{
    // Nothing happens when the queue has no head element.
    finishElementLater(ZData::DM::CommandQueue::instance().head());
}

} // namespace DS
} // namespace ZData
