#pragma once

// Identifies the instrument behind one network endpoint: opens its own TCPTransport, asks for the
// device id and then the firmware version, fills an IDDeviceInfo record and reports one result.
// Received bytes are gathered until whole frames are present; frames with a bad header checksum or
// a bad CRC, and headers of replies it did not ask for or longer than MAX_REPLY_PAYLOAD, are logged
// and skipped one byte at a time; MAX_BAD_FRAMES of them in a row end the run (TRANSPORT_ERROR).
// OK needs both replies, in either order. One time-out (3000 ms by default) covers both
// exchanges and starts once the transport reports the connection.
//
// A pool item (ObjectPool): resetItem() brings it back to idle between runs.
//
// Usage:
//   probe->setTransportConfig({kind, "host:port", {{"protocol", "raw"}}});
//   connect(probe, &TCPDeviceID::signalGotResult, ...);
//   probe->start();                       // the result comes later through signalGotResult
//   if (result == TCPDeviceID::EResult::OK) use(probe->deviceInfo());

#include "core/common/enums.h"
#include "core/common/itaggable.h"
#include "core/common/objectpool.h"
#include "core/common/tcommandheader.h"
#include "core/managers/dmi/iddeviceinfo.h"
#include "core/transport/ttransportconfig.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

namespace ZData::Transport {
class TCPTransport;
}

namespace ZData::DMI {

class TCPDeviceID : public QObject, public ZCore::ITaggable, public ZCore::IObjectPoolItem
{
    Q_OBJECT

public:
    enum class EResult : quint16
    {
        OK = 0,
        TRANSPORT_OPEN_FAILED = 1,
        TRANSPORT_ERROR = 2,
        SHORT_DEVICE_ID = 9,
        SHORT_FIRMWARE_VERSION = 10,
        IDENTIFICATION_TIMEOUT = 11
    };
    Q_ENUM(EResult)

    static constexpr uint DEFAULT_TIMEOUT_MS = 3000;
    // The largest reply payload the probe waits for; a longer header is dropped unread.
    static constexpr int MAX_REPLY_PAYLOAD = 256;
    // Consecutive bad or unexpected frames after which the run ends with TRANSPORT_ERROR.
    static constexpr int MAX_BAD_FRAMES = 64;

    explicit TCPDeviceID(uint index);
    ~TCPDeviceID() override;

    // "TCPDeviceID#<pool index> [ <endpoint> ]"
    QString tag() const override;
    // Closes the transport if open, resets the record, empties the receive buffer; the timer runs on.
    void resetItem() override;

    // Configures the transport; its name becomes the record's port name and the endpoint of the tag.
    void setTransportConfig(const ZData::Transport::TTransportConfig& config);
    // Time-out of the whole identification in ms; 0 runs without one.
    void setTimeout(uint ms);
    void start();
    IDDeviceInfo deviceInfo() const;

Q_SIGNALS:
    void signalGotResult(ZData::DMI::TCPDeviceID::EResult result);

public Q_SLOTS:
    void slotTransportDataReady();
    void slotTransportError(QString error);
    void slotTimerFinishTimeout();

private:
    void processConnected();
    void sendRequest(EDeviceCommands command);
    void processData(const QByteArray& bytes);
    static bool isExpectedReply(const TCommandHeader& header);
    void processReply(const TCommandHeader& header, const QByteArray& payload);
    bool processReplyID(const TCommandHeader& header, const QByteArray& payload);
    bool processReplyFWVersion(const QByteArray& payload);
    void finish(EResult result);

    ZData::Transport::TCPTransport* _transport = nullptr;
    IDDeviceInfo* _device_info = nullptr;
    QTimer _reply_timer;
    uint _timeout_ms = DEFAULT_TIMEOUT_MS;
    QString _endpoint;
    QByteArray _buffer;
    // A run is in progress: between start() and its one result.
    bool _running = false;
    // Bad, unexpected or over-long frames since the last good one.
    int _bad_frames = 0;
    bool _got_id = false;
    bool _got_firmware = false;
};

} // namespace ZData::DMI

Q_DECLARE_METATYPE(ZData::DMI::TCPDeviceID::EResult)
