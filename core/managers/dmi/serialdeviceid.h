#pragma once

// A probe that identifies the instrument behind one serial port. It opens the port through its own
// QSerialPort (not through the device link), asks D_GET_DEVICE_ID and then D_GET_FIRMWARE_VERSION,
// checks each framed reply, fills an IDDeviceInfo, closes the port and reports one EResult through
// signalGotResult. The identification manager keeps ten of these in an ObjectPool and runs one per
// candidate port in every scan cycle.
//
//   probe.setTimeout(1800);                 // one time-out for the whole exchange (0: none)
//   probe.setPortSettings(settings);        // port name, 115200 8N1, no flow control
//   probe.start();                          // result later (or at once when the port won't open)
//   … signalGotResult(OK) → probe.deviceInfo()
//
// Received bytes are collected until a whole frame is there (bytes before the start byte 0xAA are
// skipped, bytes after a frame are kept for the next one), so a reply that arrives in pieces or
// with trailing bytes still identifies the device. When the time-out ends a run with bytes pending,
// the result names what was missing: NO_FRAME_START (no start byte at all), SHORT_HEADER or
// SHORT_PAYLOAD; with nothing pending it is REPLY_TIMEOUT.
//
// resetItem() (run by the pool) closes the port and clears the record; it leaves the reply timer
// running, so a probe reset in the middle of an exchange still reports REPLY_TIMEOUT later, which the
// manager ignores. GUI thread only.

#include "core/common/itaggable.h"
#include "core/common/objectpool.h"
#include "core/common/tcommandheader.h"
#include "core/managers/dmi/iddeviceinfo.h"
#include "core/transport/tserialportsettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include <memory>

namespace ZData {
namespace DMI {

class SerialDeviceID : public QObject, public ZCore::ITaggable, public ZCore::IObjectPoolItem
{
    Q_OBJECT

public:
    enum class EResult : quint16 {
        OK = 0,
        PORT_OPEN_FAILED = 1,
        PORT_ERROR = 2,
        NO_FRAME_START = 3,
        SHORT_HEADER = 4,
        BAD_HEADER_CHECKSUM = 5,
        SHORT_PAYLOAD = 6,
        BAD_FRAME_CHECKSUM = 7,
        SHORT_DEVICE_ID = 8,
        SHORT_FIRMWARE_VERSION = 9,
        REPLY_TIMEOUT = 10
    };
    Q_ENUM(EResult)

    explicit SerialDeviceID(quint32 index);
    ~SerialDeviceID() override;

    // "SerialDeviceID#<index> [ <port name> ]"; the name of the last port given, also when idle.
    QString tag() const override;
    void resetItem() override;

    void setTimeout(uint ms) { _timeout_ms = ms; }
    uint timeout() const { return _timeout_ms; }
    void setPortSettings(const ZData::Transport::TSerialPortSettings& settings);
    void start();

    IDDeviceInfo deviceInfo() const { return *_device_info; }
    // True from start() until the run reports its result (or the pool resets the probe).
    bool isRunning() const { return _running; }
    // The timer of the exchange's time-out (a precise timer).
    const QTimer& replyTimer() const { return _reply_timer; }
    bool isPortOpen() const { return _port.isOpen(); }

signals:
    void signalGotResult(ZData::DMI::SerialDeviceID::EResult result);

private slots:
    void slotReadData();
    void slotProcessError(QSerialPort::SerialPortError error);
    void slotTimerFinishTimeout();

private:
    void sendRequest(quint16 command);
    // Takes every whole frame off the front of the receive buffer and processes it.
    void parseReply();
    void processReply(const ZData::TCommandHeader& header, const QByteArray& payload);
    bool processReplyID(const ZData::TCommandHeader& header, const QByteArray& payload);
    bool processReplyFWVersion(const QByteArray& payload);
    void fail(EResult result, const char* text);
    void succeed();
    void finish(EResult result);

    QSerialPort _port;
    std::unique_ptr<IDDeviceInfo> _device_info;
    QString _port_name;
    QTimer _reply_timer;
    uint _timeout_ms = 0;
    // Bytes received since the last whole frame, from a start byte on.
    QByteArray _received;
    // Bytes without a start byte arrived since the last frame (dropped at once).
    bool _noise_pending = false;
    bool _running = false;
    // The replies received in this run.
    bool _got_id = false;
    bool _got_firmware = false;
};

} // namespace DMI
} // namespace ZData
