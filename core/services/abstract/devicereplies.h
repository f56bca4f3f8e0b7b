#pragma once

// How a data-scan service meets the command queue's elements, shared by every class:
//   - connectDeviceReplies: the device manager's replies reach the handler in a later turn of the
//     event loop, with the queue element as a guarded pointer (null when the queue deleted it
//     meanwhile, for example when a closed link cleared the queue);
//   - finishElementLater: the element's work is reported finished in a later turn, after the
//     handler and everything it called, so whatever the handler queued is sent only once the
//     element is gone;
//   - releaseQueueHead: a sender with nothing to send (its service was unloaded meanwhile) lets
//     the queue go on.

#include "core/common/tdevicereply.h"

#include <QMetaObject>

#include <functional>

class QObject;

namespace ZData {
namespace DM {
class CommandQueueElem;
} // namespace DM

namespace DS {

using DeviceReplyHandler = std::function<void(ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& reply)>;

QMetaObject::Connection connectDeviceReplies(QObject* receiver, DeviceReplyHandler handler);
void finishElementLater(ZData::DM::CommandQueueElem* element);
void releaseQueueHead();

} // namespace DS
} // namespace ZData
