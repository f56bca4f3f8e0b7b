// Device manager: the wiring to its neighbours that live outside the serial session - the TCP link
// (a second way to reach an instrument), the server client (firmware versions and images) and the
// discovery managers that pause during a firmware update. Everything the manager calls on them goes
// through the functions of this file.

#include "core/managers/dm/mdevice.h"

#include <QDebug>

namespace ZData {

void MDevice::connectNeighbours()
{
    // TCP link: its signalOpened goes to slotLinkOpened and its signalClosing to
    // CommandQueue::clear, like the serial link's (see init).
    //   NOT WIRED YET: the TCP link is not part of the code base yet.
    //
    // Server client: MServer::signalGotReply -> slotProcessServerReply, and MServer::init connects
    // signalExternalPrepareProcessData -> MServer::slotPrepareProcessData.
    //   NOT WIRED YET: the server client is not part of the code base yet; until it is,
    //   serverAccess() is empty (no server results, the direct calls at the end of a start-up are
    //   skipped) unless someone installs one with setServerAccess().
}

MDevice::TServerAccess MDevice::defaultServerAccess()
{
    // NOT WIRED YET: bind to ZData::MServer::instance() (tag, getLastCommand, getUpdateData,
    // getLastMessage, requestActualVersion, requestUpdate, sendActualVersion) once it exists.
    TServerAccess access;
    access.tag = [] { return QStringLiteral("MServer"); };
    access.lastCommand = [] { return EServerCommands::UNDEFINED; };
    return access;
}

bool MDevice::isTcpLinkOpen() const
{
    return false; // NOT WIRED YET: TCP link isOpen()
}

qint64 MDevice::writeTcpLink(const QByteArray& frame)
{
    Q_UNUSED(frame)
    return -1; // NOT WIRED YET: TCP link write()
}

void MDevice::setTcpLinkTimeout(int timeout_ms)
{
    Q_UNUSED(timeout_ms) // NOT WIRED YET: TCP link setTimeout()
}

void MDevice::closeTcpLink()
{
    // NOT WIRED YET: TCP link close()
}

void MDevice::suspendDiscoveryForUpdate()
{
    // NOT WIRED YET: the connection keeper's auto-reconnect is switched off here.
    qInfo().noquote() << tag() << ">> stopping device ID scanning during update...";
    // NOT WIRED YET: the device identification manager stops scanning here.
}

} // namespace ZData
