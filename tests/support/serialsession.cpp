/*
 * Prepares the device manager and its helper singletons for serial-link tests, and provides
 * FakeServer, which takes the server client's place behind the device manager. initManagers must
 * run once before reset, open or useRealServer, because it captures the device manager's original
 * server access and initialises the singletons in start-up order. reset and useRealServer swap the
 * TServerAccess functions the device manager calls. FakeServer installs lambdas over its own
 * fields and feeds results back through MDevice::slotProcessServerReply. Answers to queue elements
 * go through queued invocations, so they arrive on a later event-loop turn, after the element has
 * been handed out.
 */
#include "tests/support/serialsession.h"

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/mserver.h"
#include "tests/support/simulatedinstrument.h"

#include <QMetaObject>
#include <QPointer>

namespace TolvexTest {

namespace SerialSession {

namespace {

// The device manager's own server access (bound to the real client), as its constructor made it;
// taken before any test replaces it.
const ZData::MDevice::TServerAccess& realServerAccess()
{
    // A function-local static is filled on the first call only, so every later call returns the
    // access as it stood then, even after tests install others through setServerAccess.
    static const ZData::MDevice::TServerAccess access = ZData::MDevice::instance().serverAccess();
    return access;
}

} // namespace

void initManagers()
{
    // Called first so that the captured access is the constructor's, before anything here or in a
    // test replaces it.
    realServerAccess();
    ZData::MDeviceMessage::instance().init();
    ZData::DM::CommandQueue::instance().init();
    ServicesRepo::init();
    ZCore::AppConfigurator::instance().init();
    ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::DEFAULT);
    ZData::DM::SerialPort::instance().init();
    ZData::MDevice::instance().init();
    // The server side of these sessions is a FakeServer (or nothing): the real client stays out.
    ZData::MServer::instance().attachDeviceManager(nullptr, nullptr);
    // This also cuts the reply signal from the real client to the device manager. Replies then
    // reach slotProcessServerReply only through FakeServer::deliver, or after useRealServer has
    // the device manager wire itself again.
    QObject::disconnect(&ZData::MServer::instance(), &ZData::MServer::signalGotReply,
                        &ZData::MDevice::instance(), &ZData::MDevice::slotProcessServerReply);
}

void reset(int reply_timeout_ms)
{
    auto& port = ZData::DM::SerialPort::instance();
    // The busy test and the reconnect handler are cleared before close(), so no hook a previous
    // test installed is still in place while the port closes.
    port.setBusyTest(nullptr);
    port.setReconnectHandler(nullptr);
    port.close();
    ZData::DM::CommandQueue::instance().clear();
    auto& framer = ZData::MDeviceMessage::instance();
    framer.reset();
    framer.setReplyTimeoutOverride(reply_timeout_ms);
    auto& device = ZData::MDevice::instance();
    device.setDeviceInfo(ZData::TDeviceInfo());
    // The neutral access fills only tag and lastCommand, which always gives UNDEFINED; the other
    // functions stay empty.
    ZData::MDevice::TServerAccess none;
    none.tag = [] { return QStringLiteral("MServer"); };
    none.lastCommand = [] { return ZData::EServerCommands::UNDEFINED; };
    device.setServerAccess(none);
}

void useRealServer()
{
    auto& device = ZData::MDevice::instance();
    // The access captured in initManagers goes back in, and init() runs again so the device
    // manager is wired to the real client.
    device.setServerAccess(realServerAccess());
    device.init();
}

bool open(SimulatedInstrument& instrument)
{
    // An instrument whose pty could not be created has nothing to open, so false is returned
    // without touching the link.
    if (!instrument.isValid())
        return false;
    auto& port = ZData::DM::SerialPort::instance();
    // portName() hands out a reference, so this assignment points the link at the pty slave;
    // success is read from isOpen() after openPort().
    port.portName() = instrument.slavePath();
    port.openPort();
    return port.isOpen();
}

} // namespace SerialSession

// Each lambda captures this, so the device manager reads the fake's current fields at call time.
// Direct calls are only recorded by name, and sendActualVersion also records the version's text.
FakeServer::FakeServer()
{
    ZData::MDevice::TServerAccess access;
    access.tag = [] { return QStringLiteral("MServer"); };
    access.lastCommand = [this] { return _last; };
    access.updateData = [this] { return _data; };
    access.updateDeviceId = [] { return ZData::MDevice::instance().deviceInfo().id(); };
    access.servedElement = [this] { return _served_element.data(); };
    access.lastMessage = [this] { return _message; };
    access.requestActualVersion = [this] { _direct_calls.append(QStringLiteral("requestActualVersion")); };
    access.requestUpdate = [this] { _direct_calls.append(QStringLiteral("requestUpdate")); };
    access.sendActualVersion = [this](const ZCommon::TVersion& version) {
        _direct_calls.append(QStringLiteral("sendActualVersion ") + version.toString());
    };
    ZData::MDevice::instance().setServerAccess(access);
    // Every element the device manager prepares externally goes to slotPrepare; the connection is
    // kept so that the destructor can remove exactly this one.
    _connection = connect(&ZData::MDevice::instance(), &ZData::MDevice::signalExternalPrepareProcessData,
                          this, &FakeServer::slotPrepare);
}

FakeServer::~FakeServer()
{
    disconnect(_connection);
    // The neutral access replaces this one, so the device manager keeps no lambdas that point into
    // a destroyed FakeServer.
    ZData::MDevice::TServerAccess none;
    none.tag = [] { return QStringLiteral("MServer"); };
    none.lastCommand = [] { return ZData::EServerCommands::UNDEFINED; };
    ZData::MDevice::instance().setServerAccess(none);
}

void FakeServer::setUpdateResult(ZData::EServerCommands result, const QByteArray& image)
{
    _update_result = result;
    _update_image = image;
}

void FakeServer::deliver(ZData::EServerCommands result, const QByteArray& image, const QString& message,
                         ZData::DM::CommandQueueElem* served)
{
    // The access lambdas read these fields, so they are set before slotProcessServerReply runs
    // synchronously. _served_element is cleared afterwards so later reads give null, while result,
    // image and message stay until the next delivery.
    _last = result;
    _data = image;
    _message = message;
    _served_element = served;
    ZData::MDevice::instance().slotProcessServerReply();
    _served_element = nullptr;
}

void FakeServer::slotPrepare(ZData::DM::CommandQueueElem* current_process)
{
    using E = ZData::EDeviceCommands;
    const quint16 command = current_process->header().command();
    // Every prepared command is recorded, whether it is a server command or not.
    _served.append(command);
    if (command == quint16(E::S_GET_UPDATE)) {
        // Result and image are copied now, so a setUpdateResult call after this point does not
        // change the pending answer. The QPointer becomes null if the element is destroyed before
        // the queued delivery runs.
        const auto result = _update_result;
        const QByteArray image = _update_image;
        QPointer<ZData::DM::CommandQueueElem> element(current_process);
        QMetaObject::invokeMethod(this, [this, result, image, element] {
            deliver(result, image, QString(), element.data());
        }, Qt::QueuedConnection);
        return;
    }
    // Other server commands are finished successfully on a later turn, and a destroyed element is
    // skipped. Commands that are not server commands are only recorded.
    if (ZData::DM::CommandQueueElem::isServerCommandCode(command)) {
        // The real client finishes these itself once done.
        QPointer<ZData::DM::CommandQueueElem> element(current_process);
        QMetaObject::invokeMethod(this, [element] {
            if (element)
                emit element->signalFinishedWork(true);
        }, Qt::QueuedConnection);
    }
}

} // namespace TolvexTest
