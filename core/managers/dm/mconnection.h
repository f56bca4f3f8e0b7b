#pragma once

// The connection keeper: keeps the device link alive and brings a lost serial device back.
//
// Keep-alive: whenever the command queue becomes empty, command 0xD000 goes out every 500 ms
// (MDevice::sendRequestNoReply, no reply awaited) as long as the active device class is not
// DEFAULT; a push onto the queue, a closed or a lost serial port stops it.
//
// Auto-reconnect: the id of the device on the serial link is remembered when the port opens and
// when its start-up finishes. When the link reports the device lost (or MDevice-side code asks
// through initReconnect, e.g. the serial link for a busy port or the device page after a firmware
// update in keep-waiting mode), the keeper starts the identification scan and waits 60000 ms for a
// device with that id; it reopens the serial link on the port where the device shows up. When the
// window ends it gives up (signalFailedToReconnect and a warning box) or, in keep-waiting mode,
// waits again without end. setAutoReconnectEnabled(false) (firmware update) keeps a lost port from
// starting anything until the next successful open or setAutoReconnectEnabled(true).
//
// Test seams: setKeepAliveInterval() and setReconnectWindow() shorten the two timers; the program
// never calls them. GUI thread only; all connections are direct.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "core/managers/dmi/iddeviceinfo.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace ZData {

class MConnection : public QObject,
                    public ZCore::TSingleton<MConnection>,
                    public ZCore::ITaggable,
                    public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MConnection>;

public:
    static constexpr quint16 KEEP_ALIVE_COMMAND = 0xD000;
    static constexpr int KEEP_ALIVE_INTERVAL_MS = 500;
    static constexpr int RECONNECT_WINDOW_MS = 60000;

    QString tag() const override;
    bool init() override;

    // Starts an auto-reconnect for device_id (ignored, with a warning, for an empty id).
    void initReconnect(const QString& device_id, bool keep_waiting);
    // Stops the keep-alive and the reconnect window (the application is quitting).
    void releaseTimers();
    void setAutoReconnectEnabled(bool enabled) { _auto_reconnect_enabled = enabled; }
    bool isAutoReconnectEnabled() const { return _auto_reconnect_enabled; }

    // The device a reconnect waits for (or the one last seen on the serial link).
    const QString& deviceId() const { return _device_id; }
    bool isKeepWaiting() const { return _keep_waiting; }
    bool isReconnecting() const { return _reconnect_timer.isActive(); }
    bool isKeepAliveActive() const { return _keep_alive_timer.isActive(); }

    // Test seams.
    void setKeepAliveInterval(int ms) { _keep_alive_timer.setInterval(ms); }
    void setReconnectWindow(int ms) { _reconnect_timer.setInterval(ms); }

public slots:
    void slotStartKeepAlive();
    void slotStopKeepAlive();
    void slotKeepAliveTimeout();
    void slotInitReconnect();
    void slotIdentifiedDevice(ZData::DMI::IDDeviceInfo device_info);
    void slotPortOpened();
    void slotDeviceStartupFinished();
    void slotReconnectTimeout();

signals:
    void signalReconnecting();
    void signalFailedToReconnect();

private:
    MConnection();
    ~MConnection() override;

    void stopReconnect();

    QTimer _keep_alive_timer;
    QString _device_id;
    QTimer _reconnect_timer;
    bool _auto_reconnect_enabled = true;
    bool _keep_waiting = false;
};

} // namespace ZData
