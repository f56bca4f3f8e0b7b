/*
 * Keeps the link alive and restores a lost serial device, driven by signals wired in init. The
 * queue's empty signal starts the repeating keep-alive timer; a push, or a closed or lost port,
 * stops it. A lost port or initReconnect arms the single-shot reconnect window together with an
 * identification scan. _device_id is the shared state: it is set when the port opens or start-up
 * finishes, matched against each identified device, and cleared by stopReconnect.
 * _auto_reconnect_enabled gates every reconnect start.
 */
#include "core/managers/dm/mconnection.h"

#include "core/common/logger.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dmi/mdeviceid.h"

#include <QDebug>

namespace ZData {

MConnection::MConnection()
{
    // Set here as well as in init, so the timers have their intervals before init runs.
    _keep_alive_timer.setInterval(KEEP_ALIVE_INTERVAL_MS);
    _keep_alive_timer.setSingleShot(false);
    _reconnect_timer.setInterval(RECONNECT_WINDOW_MS);
    _reconnect_timer.setSingleShot(true);
}

MConnection::~MConnection()
{
    _keep_alive_timer.stop();
    _reconnect_timer.stop();
}

QString MConnection::tag() const
{
    static const QString text = QStringLiteral("MConnection");
    return text;
}

bool MConnection::init()
{
    qDebug().noquote() << tag() << ">> init..";
    // Because init sets the intervals again, a test seam only holds when it is applied after init.
    _keep_alive_timer.setInterval(KEEP_ALIVE_INTERVAL_MS);
    _keep_alive_timer.setSingleShot(false);
    _reconnect_timer.setInterval(RECONNECT_WINDOW_MS);
    _reconnect_timer.setSingleShot(true);

    auto& queue = DM::CommandQueue::instance();
    auto& serial = DM::SerialPort::instance();
    // Direct: each slot runs inside the emitter's call. Unique: a second init adds no duplicate
    // connections.
    const auto unique = Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection);
    connect(&_keep_alive_timer, &QTimer::timeout, this, &MConnection::slotKeepAliveTimeout, unique);
    connect(&queue, &DM::CommandQueue::signalPushedNewCommand, this, &MConnection::slotStopKeepAlive,
            unique);
    connect(&serial, &DM::SerialPort::signalClosed, this, &MConnection::slotStopKeepAlive, unique);
    connect(&serial, &DM::SerialPort::signalLost, this, &MConnection::slotStopKeepAlive, unique);
    connect(&queue, &DM::CommandQueue::signalBecameEmpty, this, &MConnection::slotStartKeepAlive,
            unique);
    connect(&_reconnect_timer, &QTimer::timeout, this, &MConnection::slotReconnectTimeout, unique);
    connect(&serial, &DM::SerialPort::signalOpened, this, &MConnection::slotPortOpened, unique);
    // signalLost is also connected to slotStopKeepAlive above; that connection was made first, so
    // the keep-alive stops before the reconnect starts.
    connect(&serial, &DM::SerialPort::signalLost, this, &MConnection::slotInitReconnect, unique);
    connect(&MDevice::instance(), &MDevice::signalStartupFinished, this,
            &MConnection::slotDeviceStartupFinished, unique);

    // A busy port with a known device id is waited for here.
    serial.setReconnectHandler([this](const QString& device_id, bool keep_waiting) {
        initReconnect(device_id, keep_waiting);
    });
    return true;
}

void MConnection::slotStartKeepAlive()
{
    // start() restarts a running timer, so every new empty state waits a full interval before the
    // first keep-alive.
    _keep_alive_timer.start();
}

void MConnection::slotStopKeepAlive()
{
    if (_keep_alive_timer.isActive())
        _keep_alive_timer.stop();
}

void MConnection::slotKeepAliveTimeout()
{
    // -1 (no preset loaded yet) counts as "not DEFAULT", like every other class.
    if (ZCore::AppConfigurator::instance().getCurrentDeviceClass()
        == qint32(EDeviceClasses::DEFAULT))
        return;
    // Sent outside the command queue, with an empty payload and options 0, so it neither waits for
    // the head nor moves it; with no link open the call returns quietly.
    MDevice::instance().sendRequestNoReply(KEEP_ALIVE_COMMAND, QByteArray(), 0);
}

void MConnection::slotPortOpened()
{
    // stopReconnect clears _device_id. An empty id from the device therefore leaves it empty, and
    // a later loss only produces the cannot-init warning.
    stopReconnect();
    // An open port re-enables reconnecting after a failed window or after
    // setAutoReconnectEnabled(false).
    _auto_reconnect_enabled = true;
    const QString& id = MDevice::instance().deviceInfo().id();
    if (!id.isEmpty())
        _device_id = id;
    else
        qWarning().noquote() << tag() << ">> port opened, but device id is empty";
}

void MConnection::slotDeviceStartupFinished()
{
    const QString& id = MDevice::instance().deviceInfo().id();
    if (id.isEmpty()) {
        qWarning().noquote() << tag() << ">> startup finished, but device id is empty";
        return;
    }
    _device_id = id;
    qDebug().noquote() << tag() << ">> remembered connected device id: " + _device_id;
}

void MConnection::stopReconnect()
{
    _device_id.clear();
    _keep_waiting = false;
    // Outside a window the identification results are no longer matched.
    disconnect(&MDeviceID::instance(), &MDeviceID::signalIdentifiedDevice, this,
               &MConnection::slotIdentifiedDevice);
    _reconnect_timer.stop();
}

void MConnection::initReconnect(const QString& device_id, bool keep_waiting)
{
    if (device_id.isEmpty()) {
        qWarning().noquote() << tag() << ">> tried to init reconnect using empty device id";
        return;
    }
    // The id and the mode are stored even when auto-reconnect is disabled; slotInitReconnect then
    // starts nothing.
    _device_id = device_id;
    _keep_waiting = keep_waiting;
    slotInitReconnect();
}

void MConnection::slotInitReconnect()
{
    // Returns silently while disabled, for example after a failed window, until the next open.
    if (!_auto_reconnect_enabled)
        return;
    if (_device_id.isEmpty()) {
        ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ")
                                   + qtTrId("nb_err_autoreconnect_cannot_init"));
        return;
    }
    qInfo().noquote() << tag() << ">> init auto-reconnect for device: " + _device_id;
    auto& identification = MDeviceID::instance();
    // Unique, so a second loss during a running window adds no second connection; start() below
    // restarts the full 60000 ms window.
    connect(&identification, &MDeviceID::signalIdentifiedDevice, this,
            &MConnection::slotIdentifiedDevice,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    identification.startScanning();
    _reconnect_timer.start();
    emit signalReconnecting();
}

void MConnection::slotIdentifiedDevice(DMI::IDDeviceInfo device_info)
{
    // Devices with other ids, or with no id, are ignored, and the connection stays up so a later
    // match still reopens the port.
    if (device_info.device_id.isEmpty() || device_info.device_id != _device_id)
        return;
    auto& serial = DM::SerialPort::instance();
    // Reopens the serial link on the port where the scan reported the device.
    serial.portName() = device_info.port_name;
    serial.openPort();
    // The reconnect ends when the link reports the port opened (slotPortOpened).
}

void MConnection::slotReconnectTimeout()
{
    // In keep-waiting mode the scan and the window restart each time, with no limit on the number
    // of rounds.
    if (_keep_waiting) {
        qWarning().noquote() << tag()
                             << ">> auto-reconnect attempt timed out; continuing to wait for device: "
                                    + _device_id;
        MDeviceID::instance().startScanning();
        _reconnect_timer.start();
        return;
    }
    // Clearing the flag makes later losses do nothing until the port opens again or
    // setAutoReconnectEnabled(true) is called.
    stopReconnect();
    _auto_reconnect_enabled = false;
    emit signalFailedToReconnect();
    ZCore::Logger::execWarning(tag() + QStringLiteral(" >> ") + qtTrId("nb_err_autoreconnect_failed"));
}

void MConnection::releaseTimers()
{
    _keep_alive_timer.stop();
    _reconnect_timer.stop();
}

} // namespace ZData
