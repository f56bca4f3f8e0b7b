/*
 * Registers with the MServer singleton as its device manager on construction and detaches on
 * destruction. Server elements reaching the command-queue head are passed on by signal. Each reply
 * is logged in _replies, and its served element is finished later from the event loop.
 */
#include "tests/support/devicemanagerstandin.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/mserver.h"

#include <QMetaObject>

namespace TolvexTest {

DeviceManagerStandIn::DeviceManagerStandIn()
{
    ZData::MServer& server = ZData::MServer::instance();
    // The lambda reads _device_info at each call, so MServer sees edits made through deviceInfo()
    // after construction.
    server.attachDeviceManager(this, [this]() { return _device_info; });
    connect(&ZData::DM::CommandQueue::instance(), &ZData::DM::CommandQueue::signalGotCommand, this,
            &DeviceManagerStandIn::slotGotCommand);
    connect(&server, &ZData::MServer::signalGotReply, this, &DeviceManagerStandIn::slotProcessServerReply);
}

DeviceManagerStandIn::~DeviceManagerStandIn()
{
    ZData::MServer::instance().attachDeviceManager(nullptr, ZData::MServer::DeviceInfoSource());
}

void DeviceManagerStandIn::slotGotCommand(ZData::DM::CommandQueueElem* current_process)
{
    if (current_process && current_process->isServerCommand())
        Q_EMIT signalExternalPrepareProcessData(current_process);
}

void DeviceManagerStandIn::slotProcessServerReply()
{
    const ZData::MServer& server = ZData::MServer::instance();
    ZData::DM::CommandQueueElem* element = server.getLastServedElement();
    _replies << Reply{server.getLastCommand(), server.getLastRequestCommand(), server.getLastMessage(),
                      server.getUpdateData(), element != nullptr};
    if (element) {
        // The call is queued, so signalFinishedWork fires only after this slot returns. With
        // element as the context object, the call is dropped if the element is deleted first.
        QMetaObject::invokeMethod(
            element, [element]() { Q_EMIT element->signalFinishedWork(true); }, Qt::QueuedConnection);
    }
}

} // namespace TolvexTest
