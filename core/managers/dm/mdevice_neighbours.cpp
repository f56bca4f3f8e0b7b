// Device manager: the wiring to its neighbours that live outside the serial session - the TCP link
// (a second way to reach an instrument), the server client (firmware versions and images) and the
// discovery managers that pause during a firmware update. Everything the manager calls on them goes
// through the functions of this file.

#include "core/managers/dm/mdevice.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/dm/mconnection.h"
#include "core/managers/dmi/mdeviceid.h"

#include "core/managers/mserver.h"

#include <QDebug>

namespace ZData {

void MDevice::connectNeighbours()
{
    // TCP link: its signalOpened goes to slotLinkOpened and its signalClosing to
    // CommandQueue::clear, like the serial link's (see init).
    auto& tcp = DM::TcpLink::instance();
    connect(&tcp, &DM::TcpLink::signalOpened, this, &MDevice::slotLinkOpened, Qt::UniqueConnection);
    connect(&tcp, &DM::TcpLink::signalClosing, &DM::CommandQueue::instance(), &DM::CommandQueue::clear,
            Qt::UniqueConnection);
    // A link that closes in the middle of a firmware update ends the update as failed.
    connect(&tcp, &DM::TcpLink::signalClosed, this, &MDevice::slotLinkClosedDuringUpdate, Qt::UniqueConnection);

    // Server client: it takes the server elements from signalExternalPrepareProcessData and reads
    // the device record when it builds a request; its results come back to slotProcessServerReply.
    auto& server = MServer::instance();
    server.attachDeviceManager(this, [this] { return _device_info; });
    connect(&server, &MServer::signalGotReply, this, &MDevice::slotProcessServerReply,
            Qt::UniqueConnection);
}

MDevice::TServerAccess MDevice::defaultServerAccess()
{
    TServerAccess access;
    access.tag = [] { return MServer::instance().tag(); };
    access.lastCommand = [] { return MServer::instance().getLastCommand(); };
    access.updateData = [] { return MServer::instance().getUpdateData(); };
    access.updateDeviceId = [] { return MServer::instance().getUpdateDeviceId(); };
    access.lastMessage = [] { return MServer::instance().getLastMessage(); };
    access.servedElement = [] { return MServer::instance().getLastServedElement(); };
    access.requestActualVersion = [] { MServer::instance().requestActualVersion(); };
    access.requestUpdate = [] { MServer::instance().requestUpdate(); };
    access.sendActualVersion = [](const ZCommon::TVersion& firmware) {
        MServer::instance().sendActualVersion(firmware);
    };
    return access;
}

bool MDevice::isTcpLinkOpen() const
{
    return DM::TcpLink::instance().isOpen();
}

qint64 MDevice::writeTcpLink(const QByteArray& frame)
{
    return DM::TcpLink::instance().write(frame);
}

void MDevice::setTcpLinkTimeout(int timeout_ms)
{
    DM::TcpLink::instance().setTimeout(timeout_ms > 0 ? uint(timeout_ms) : 0u);
}

void MDevice::closeTcpLink()
{
    DM::TcpLink::instance().close();
}

void MDevice::suspendDiscoveryForUpdate()
{
    // The instrument reboots while it is flashed: that loss must not start a reconnect, and no probe
    // may talk to it meanwhile. The device page turns both back on after the update.
    MConnection::instance().setAutoReconnectEnabled(false);
    qInfo().noquote() << tag() << ">> stopping device ID scanning during update...";
    MDeviceID::instance().stopScanning();
}

} // namespace ZData
