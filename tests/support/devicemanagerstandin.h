#pragma once

// Stands in for the device manager (ZData::MDevice) towards the server client until both meet:
// exactly the part of the device manager that the server client relies on, wired as the device
// manager does it.
//   - It holds a device record (deviceInfo()) and attaches itself to MServer as device manager.
//   - It hands every server element that reaches the head of the command queue to MServer
//     (signalExternalPrepareProcessData), as the device manager does with elements it does not
//     send to the instrument.
//   - On MServer::signalGotReply it records the result and finishes the element that the reported
//     request served (MServer::getLastServedElement) through a queued call bound to that element.
// Detaches everything when destroyed.

#include "core/common/enums.h"
#include "core/common/tdeviceinfo.h"
#include "core/managers/dm/commandqueueelem.h"

#include <QList>
#include <QObject>
#include <QString>

namespace TolvexTest {

class DeviceManagerStandIn : public QObject
{
    Q_OBJECT

public:
    // One signalGotReply as the listener saw it.
    struct Reply
    {
        ZData::EServerCommands result;
        ZData::EServerCommands request;
        QString message;
        QByteArray update_data;
        bool served_element;
    };

    DeviceManagerStandIn();
    ~DeviceManagerStandIn() override;

    ZData::TDeviceInfo& deviceInfo() { return _device_info; }
    const QList<Reply>& replies() const { return _replies; }
    void clearReplies() { _replies.clear(); }

Q_SIGNALS:
    void signalExternalPrepareProcessData(ZData::DM::CommandQueueElem* current_process);

private:
    void slotGotCommand(ZData::DM::CommandQueueElem* current_process);
    void slotProcessServerReply();

    ZData::TDeviceInfo _device_info;
    QList<Reply> _replies;
};

} // namespace TolvexTest
