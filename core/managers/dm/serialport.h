#pragma once

// The serial link to an instrument attached by USB: the one port through which the device manager
// writes frames. Every byte read goes to the framer (ZData::MDeviceMessage::receive).
//
// Opening: callers set portName() and call open(device_id) (or openPort() to skip the busy test).
// The port is opened with 115200 8N1, no flow control; 150 ms later the buffers are discarded, the
// frame counter is reset and signalOpened() follows. A close or a new open in between cancels that
// step, so signalOpened() is only ever emitted for a port that is open.
//
// Signals: signalOpening, signalOpened, signalClosing (always emitted by close(), even for a closed
// port), signalClosed (only when an open port was closed), signalLost (the device went away: the
// port reported "not found", "permission", "resource" or "unknown" error and was closed).
//
// Neighbours: a busy port with a known device id is handed to the connection keeper through the
// reconnect handler (setReconnectHandler), which that keeper installs in its own init.

#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tsingleton.h"
#include "core/transport/tserialportsettings.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>

namespace ZData {
namespace DM {

class SerialPort : public QObject,
                   public ZCore::TSingleton<SerialPort>,
                   public ZCore::ITaggable,
                   public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<SerialPort>;

public:
    // Time between a successful open and signalOpened().
    static constexpr int OPEN_SETTLE_MS = 150;

    using ReconnectHandler = std::function<void(const QString& device_id, bool keep_waiting)>;
    using BusyTest = std::function<bool(const QString& port_name)>;

    QString tag() const override;
    bool init() override;

    QSerialPort* port() { return &_port; }
    const QSerialPort* port() const { return &_port; }
    bool isOpen() const { return _port.isOpen(); }

    // The port opened next; assigned by the callers before they open.
    QString& portName() { return _settings.port_name; }
    const Transport::TSerialPortSettings& settings() const { return _settings; }

    // Opens the port unless another process holds it. device_id names the device expected on the
    // port; it only matters when the port is busy (the connection keeper then waits for it).
    void open(const QString& device_id);
    // Opens without the busy test (closes first).
    void openPort();
    void close();

    void applySettings();
    static QString settingsText(const Transport::TSerialPortSettings& settings);
    static void logSessionBanner();

    // Installed by the connection keeper: called for a busy port and a known device id.
    void setReconnectHandler(ReconnectHandler handler) { _reconnect_handler = std::move(handler); }
    // How "held by another process" is decided; by default the serial-port library's own test for
    // the ports the platform lists. Tests replace it (pseudo-terminals are not listed).
    void setBusyTest(BusyTest test) { _busy_test = std::move(test); }
    static bool defaultBusyTest(const QString& port_name);

public slots:
    void slotReadData();
    void slotErrorOccurred(QSerialPort::SerialPortError error);

signals:
    void signalOpening();
    void signalOpened();
    void signalClosing();
    void signalClosed();
    void signalLost();

private:
    SerialPort();
    ~SerialPort() override;

    void finishOpen();
    // True when the open port's line has been hung up (poll reports a hang-up or an error).
    bool isHungUp() const;

    QSerialPort _port;
    Transport::TSerialPortSettings _settings;
    QTimer _open_timer;
    ReconnectHandler _reconnect_handler;
    BusyTest _busy_test;
};

} // namespace DM
} // namespace ZData
