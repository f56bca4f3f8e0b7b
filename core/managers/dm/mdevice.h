#pragma once

// The device manager: turns queued requests into frames on the open link, interprets the replies
// that concern the link itself (identity, type, firmware version, options, resends, disconnects,
// firmware update) and passes every other reply on to the service that queued the request.
//
// For the services (measurements, calibration, pages):
//   - queue a request with CommandQueue::push(command, sender, options, to_front); the sender calls
//     MDevice::sendRequest(command, payload, options) (or sendCommand(header));
//   - connect signalExternalProcessDeviceReply(current_process, reply): every reply the manager does
//     not consume arrives there; recognise yours by reply.header.command() (after a resend
//     current_process is the resend element, not yours) and finish current_process with
//     emit current_process->signalFinishedWork(true);
//   - signalStartupFinished() ends every start-up; signalGotDeviceParam / FinishedParsingDeviceParams
//     follow the options of the instrument;
//   - deviceInfo() is the record of the connected instrument.
// For the server client: signalExternalPrepareProcessData(current_process) hands it every element the
// manager does not send itself (server commands S_GET_ACTUAL_VERSION .. S_UPDATE_ACTUAL_VERSION);
// the manager listens to the client's reply signal (slotProcessServerReply) and finishes the server
// elements itself. For the connection keeper: sendRequestNoReply() sends the keep-alive.
//
// Start-up (on every signalOpened of a link): D_GET_DEVICE_ID, D_GET_DEVICE_TYPE,
// D_GET_FIRMWARE_VERSION, STARTUP_VERIFY; then D_GET_OPTIONS (class other than DEFAULT), the class's
// preset, STARTUP_FINISHED. Firmware update (device in its bootloader): START_UPDATE, S_GET_UPDATE,
// B_INIT_UPDATE, one B_SEND_MAINAPP_CHUNK per 512 bytes, S_CLEAR_UPDATE_CACHE, DISCONNECT.
//
// All connections are direct; GUI thread only. The code is split by role: mdevice.cpp (requests,
// dispatch, replies), mdevice_startup.cpp (start-up and options), mdevice_update.cpp (firmware),
// mdevice_neighbours.cpp (the wiring to the TCP link and the server client).

#include "core/common/enums.h"
#include "core/common/iinitializable.h"
#include "core/common/itaggable.h"
#include "core/common/tcommandheader.h"
#include "core/common/tdeviceinfo.h"
#include "core/common/tdevicereply.h"
#include "core/common/tsingleton.h"
#include "core/common/tversion.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/tstateevent.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace TolvexTest {
class SupportedDevicesPeer;
} // namespace TolvexTest

namespace ZData {

class MDevice : public QObject,
                public ZCore::TSingleton<MDevice>,
                public ZCore::ITaggable,
                public ZCore::IInitializable
{
    Q_OBJECT
    friend class ZCore::TSingleton<MDevice>;
    friend class TolvexTest::SupportedDevicesPeer;

public:
    // Queue-only commands of the device manager (no enumeration text).
    static constexpr quint16 START_UPDATE = 0x57A0;
    static constexpr quint16 STARTUP_VERIFY = 0x57A6;

    // Reply time-outs in ms.
    static constexpr int DEFAULT_REPLY_TIMEOUT_MS = 10000;
    static constexpr int LONG_REPLY_TIMEOUT_MS = 15000;
    static constexpr int FIRMWARE_REPLY_TIMEOUT_MS = 120000;

    // Firmware images go out in chunks of this size; the chunk index is 16 bits wide.
    static constexpr int FIRMWARE_CHUNK_SIZE = 512;
    static constexpr int MAX_FIRMWARE_CHUNKS = 65535;
    // Delay between the end of a start-up with the update marker and the silent update.
    static constexpr int SILENT_UPDATE_DELAY_MS = 200;
    // Over TCP a chunk reply finishes its element this much later.
    static constexpr int TCP_CHUNK_PACING_MS = 20;

    // What the manager needs of the server client (ZData::MServer). mdevice_neighbours.cpp binds it
    // to the client in init; tests may bind a stand-in.
    struct TServerAccess
    {
        std::function<QString()> tag;
        std::function<EServerCommands()> lastCommand;
        std::function<QByteArray()> updateData;
        // Id of the device the cached image was fetched for.
        std::function<QString()> updateDeviceId;
        // The queue element the reported request served; null for a direct call.
        std::function<DM::CommandQueueElem*()> servedElement;
        std::function<QString()> lastMessage;
        std::function<void()> requestActualVersion;
        std::function<void()> requestUpdate;
        std::function<void(const ZCommon::TVersion&)> sendActualVersion;
    };

    QString tag() const override;
    bool init() override;

    void sendRequest(quint16 command, const QByteArray& payload, quint16 options);
    void sendCommand(const TCommandHeader& header);
    void sendRequestNoReply(quint16 command, const QByteArray& payload, quint16 options);
    void sendPacket(const QByteArray& frame, const DMM::TStateEvent& event);
    void enqueueDisconnect();

    TDeviceInfo& deviceInfo() { return _device_info; }
    void setDeviceInfo(const TDeviceInfo& info) { _device_info = info; }

    // Start-up: queues the identity queries (nothing when no link is open).
    void initStartup();
    // The supported-device entry of a device type (the default entry for unknown types).
    TDeviceClassInfo supportedDevice(quint16 type) const;
    // Parses the texts of a D_GET_OPTIONS reply with the active preset's device-params service.
    void parseOptions(const QStringList& options);

    // Firmware update, dispatched for B_INIT_UPDATE and B_SEND_MAINAPP_CHUNK elements.
    void sendUpdate();
    void sendUpdateChunk(const TCommandHeader& header);

    // Reply time-out of a request.
    static int replyTimeoutFor(quint16 command);

    // Last request sent with sendRequest (the one a resend repeats).
    const TCommandHeader& storedRequestHeader() const { return _request_header; }
    const QByteArray& storedRequestPayload() const { return _request_payload; }
    const QByteArray& firmwareImage() const { return _firmware_image; }
    quint16 chunkCount() const { return _chunk_count; }
    bool isUpdateRunning() const { return _update_running; }

    // Server client access; see TServerAccess.
    void setServerAccess(const TServerAccess& access) { _server = access; }
    const TServerAccess& serverAccess() const { return _server; }

    // True while the serial port or the TCP link is open.
    bool isAnyLinkOpen() const;

public slots:
    void slotPrepareProcessData(ZData::DM::CommandQueueElem* current_process);
    void slotProcessDeviceReply();
    void slotProcessServerReply();
    // A link has opened: reset the record, clear the device params, queue the start-up.
    void slotLinkOpened();
    // A link closed: a firmware update still running fails (signalUpdateFailed once, framer idle).
    void slotLinkClosedDuringUpdate();

signals:
    void signalStartupFinished();
    void signalGotDeviceParam(ZData::EDeviceOptions option);
    void signalFinishedParsingDeviceParams();
    void signalExternalPrepareProcessData(ZData::DM::CommandQueueElem* current_process);
    void signalExternalProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                          ZData::TDeviceReply device_reply);
    void signalFirmwareBinaryMissing();
    void signalGotActualVersion(QString actual_version);
    void signalUpdateStarted();
    void signalStartedErasingFirmware();
    void signalFinishedErasingFirmware();
    void signalUpdateProgress(int progress);
    // A firmware update ended without every chunk acknowledged (the link gave up, or the server
    // gave no usable image).
    void signalUpdateFailed();

private:
    MDevice();
    ~MDevice() override;

    // mdevice.cpp
    void resend(DM::CommandQueueElem* current_process);
    void disconnectRoutine();
    void finish(DM::CommandQueueElem* element);
    DM::CommandQueueElem* queueHead() const;

    // mdevice_startup.cpp
    void fillSupportedDevices();
    void startupVerify(DM::CommandQueueElem* current_process);
    void checkFirmware();
    void endStartup();
    void startupFinished(DM::CommandQueueElem* current_process);
    void handleTypeReply(const TDeviceReply& reply);
    void handleFirmwareReply(const TDeviceReply& reply);
    void handleIdReply(const TDeviceReply& reply);
    void clearActiveDeviceParams();

    // mdevice_update.cpp
    void startSilentUpdate();
    void startUpdate();
    void handleInitUpdateReply();
    void handleChunkReply(DM::CommandQueueElem* head);
    void serverUpdateDispatched();
    bool acceptUpdateImage(const QByteArray& image, DM::CommandQueueElem* served);
    void failUpdate(const QString& reason);

    // mdevice_neighbours.cpp: the TCP link and the server client.
    void connectNeighbours();
    static TServerAccess defaultServerAccess();
    bool isTcpLinkOpen() const;
    qint64 writeTcpLink(const QByteArray& frame);
    void setTcpLinkTimeout(int timeout_ms);
    void closeTcpLink();
    void suspendDiscoveryForUpdate();

    QHash<quint16, TDeviceClassInfo> _supported_devices;
    TDeviceInfo _device_info;
    TCommandHeader _request_header;
    QByteArray _request_payload;
    QByteArray _firmware_image;
    quint16 _chunk_count = 0;

    // The running update: the image fetched for it (never an image kept from another request), the
    // start-up session it belongs to, and how far the instrument acknowledged it.
    QByteArray _update_image;
    bool _update_fetch_pending = false;
    quint32 _update_fetch_session = 0;
    QString _update_fetch_device_id;
    bool _update_running = false;
    int _chunks_acknowledged = 0;
    quint32 _session = 0;

    QTimer _silent_update_timer;
    TServerAccess _server;
};

} // namespace ZData
