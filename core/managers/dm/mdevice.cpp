/*
 * Drives the instrument link. sendRequest stores the last header and payload for resends, frames
 * them through MDeviceMessage and hands the frame to sendPacket, which writes over TCP when that
 * link is open and otherwise over the serial port; the framer's reply state carries a per-command
 * timeout. The queue passes elements without a sender to slotPrepareProcessData. That slot sends
 * the device queries itself, handles resend, disconnect, update and start-up codes, and forwards
 * every other code through signalExternalPrepareProcessData. slotProcessDeviceReply and
 * slotProcessServerReply finish an element only after checking that it is still the head they
 * started with.
 */
#include "core/managers/dm/mdevice.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/managers/dm/serialport.h"

#include <QDebug>
#include <QMetaObject>

namespace ZData {

using DM::CommandQueue;
using DM::CommandQueueElem;
using E = EDeviceCommands;

namespace {

constexpr quint16 code(E command)
{
    return static_cast<quint16>(command);
}

QString commandText(quint16 command)
{
    return EnumPrinter::toString(static_cast<EDeviceCommands>(command));
}

} // namespace

MDevice::MDevice() : _server(defaultServerAccess())
{
    _silent_update_timer.setSingleShot(true);
    _silent_update_timer.setInterval(SILENT_UPDATE_DELAY_MS);
    // Single shot: each start() schedules exactly one startSilentUpdate, after
    // SILENT_UPDATE_DELAY_MS.
    connect(&_silent_update_timer, &QTimer::timeout, this, &MDevice::startSilentUpdate);
}

MDevice::~MDevice() = default;

QString MDevice::tag() const
{
    static const QString text = QStringLiteral("MDevice");
    return text;
}

bool MDevice::init()
{
    qDebug().noquote() << tag() << ">> init..";
    TDeviceReply::registerMetaType();
    fillSupportedDevices();

    auto& queue = CommandQueue::instance();
    auto& serial = DM::SerialPort::instance();
    connect(&queue, &CommandQueue::signalGotCommand, this, &MDevice::slotPrepareProcessData,
            Qt::UniqueConnection);
    connect(&serial, &DM::SerialPort::signalOpened, this, &MDevice::slotLinkOpened,
            Qt::UniqueConnection);
    // A closing serial port drops every queued element, the running head included, through
    // CommandQueue::clear.
    connect(&serial, &DM::SerialPort::signalClosing, &queue, &CommandQueue::clear,
            Qt::UniqueConnection);
    connect(&serial, &DM::SerialPort::signalClosed, this, &MDevice::slotLinkClosedDuringUpdate,
            Qt::UniqueConnection);
    connect(&MDeviceMessage::instance(), &MDeviceMessage::signalGotReply, this,
            &MDevice::slotProcessDeviceReply, Qt::UniqueConnection);
    connectNeighbours();
    return true;
}

bool MDevice::isAnyLinkOpen() const
{
    return DM::SerialPort::instance().isOpen() || isTcpLinkOpen();
}

CommandQueueElem* MDevice::queueHead() const
{
    auto& queue = CommandQueue::instance();
    // head() asserts on an empty queue, so emptiness is checked first and yields null.
    return queue.isEmpty() ? nullptr : queue.head();
}

void MDevice::finish(CommandQueueElem* element)
{
    // The emit only steps the queue when the element is the connected head; for any other element
    // it does nothing.
    if (element)
        emit element->signalFinishedWork(true);
}

int MDevice::replyTimeoutFor(quint16 command)
{
    // B_INIT_UPDATE gets FIRMWARE_REPLY_TIMEOUT_MS, D_GET_DEVICE_ID gets LONG_REPLY_TIMEOUT_MS,
    // and an unlisted code such as D_GET_OPTIONS gets DEFAULT_REPLY_TIMEOUT_MS.
    switch (static_cast<E>(command)) {
    case E::B_INIT_UPDATE:
    case E::B_SEND_MAINAPP_CHUNK:
        return FIRMWARE_REPLY_TIMEOUT_MS;
    case E::D_GET_DEVICE_ID:
    case E::DA_GET_SCAN_DATA:
    case E::F_WRITE_CALIB_DATA:
        return LONG_REPLY_TIMEOUT_MS;
    default:
        return DEFAULT_REPLY_TIMEOUT_MS;
    }
}

// ---- sending ----

void MDevice::sendRequest(quint16 command, const QByteArray& payload, quint16 options)
{
    auto& framer = MDeviceMessage::instance();
    // With no link open, the stored request and the framer state stay as they were, and no reply
    // timeout is armed.
    if (!isAnyLinkOpen()) {
        qWarning().noquote() << tag()
                             << QStringLiteral("[ %1 ] >> tried to sendRequest: %2")
                                    .arg(TCommandHeader::frameCounter())
                                    .arg(commandText(command));
        qWarning().noquote() << tag() << ">> no transport is open (serial closed and TCP not connected)";
        return;
    }
    framer.setState(DMM::EStates::SEND_BUSY);
    // Stored so that resend() can repeat exactly this request, payload included.
    _request_header = TCommandHeader(command, _device_info.fulltype(), options,
                                     static_cast<quint16>(payload.size()), 0, 0);
    _request_payload = payload;

    QByteArray frame;
    // true marks a frame that expects a reply; sendRequestNoReply passes false.
    framer.buildFrame(_request_header, _request_payload, frame, true);

    const int timeout_ms = replyTimeoutFor(command);
    // The same timeout goes to the TCP link and into the framer's RECEIVE_REPLY state.
    if (isTcpLinkOpen())
        setTcpLinkTimeout(timeout_ms);
    sendPacket(frame, DMM::TStateEvent(DMM::EStates::RECEIVE_REPLY, {timeout_ms}));
}

void MDevice::sendCommand(const TCommandHeader& header)
{
    sendRequest(header.command(), QByteArray(), header.options());
}

void MDevice::sendPacket(const QByteArray& frame, const DMM::TStateEvent& event)
{
    auto& framer = MDeviceMessage::instance();
    // TCP is used when both links are open. The framer state is set before a TCP write but after a
    // serial write.
    if (isTcpLinkOpen()) {
        framer.setState(event);
        const qint64 written = writeTcpLink(frame);
        if (!isTcpLinkOpen() || written < frame.size())
            qWarning().noquote() << tag() << ">> failed to write packet over TCP";
        return;
    }
    auto& serial = DM::SerialPort::instance();
    if (serial.isOpen()) {
        serial.port()->write(frame);
        framer.setState(event);
        return;
    }
    qDebug().noquote() << "[ RAW ] >> tried to sendPacket: " + QString::fromLatin1(frame.toHex(' '));
    qWarning().noquote() << tag() << ">> no transport is open (serial closed and TCP not connected)";
}

void MDevice::sendRequestNoReply(quint16 command, const QByteArray& payload, quint16 options)
{
    // Returns without a warning, unlike sendRequest; the framer state and the stored request are
    // left untouched.
    if (!isAnyLinkOpen())
        return;
    TCommandHeader header(command, _device_info.fulltype(), options,
                          static_cast<quint16>(payload.size()), 0, 0);
    QByteArray frame;
    MDeviceMessage::instance().buildFrame(header, payload, frame, false);
    if (isTcpLinkOpen()) {
        const qint64 written = writeTcpLink(frame);
        if (!isTcpLinkOpen() || written < frame.size())
            qWarning().noquote() << tag() << ">> failed to write packet over TCP (no-reply)";
        return;
    }
    // Reached only when TCP is closed while isAnyLinkOpen held, so the serial port is the open
    // link.
    DM::SerialPort::instance().port()->write(frame);
}

void MDevice::enqueueDisconnect()
{
    // to_front puts the disconnect directly behind the running head.
    CommandQueue::instance().pushCommand(code(E::DISCONNECT), true);
}

void MDevice::resend(CommandQueueElem* current_process)
{
    // Header-only requests (every D_GET_*) are re-sent too; only when nothing was ever sent is
    // there nothing to repeat, and then the resend element is released instead of blocking the
    // queue for good.
    if (_request_header.command() == 0) {
        qWarning().noquote() << tag() << ">> nothing to resend from master";
        finish(current_process);
        return;
    }
    sendRequest(_request_header.command(), _request_payload, _request_header.options());
}

void MDevice::disconnectRoutine()
{
    qWarning().noquote() << tag() << ">> limit of resends is exceeded. Disconnecting..";
    // The image is dropped so an interrupted update cannot continue from it; serial is always
    // closed, TCP only while it is still open.
    _firmware_image.clear();
    if (_update_running)
        failUpdate(QStringLiteral("the instrument stopped answering"));
    DM::SerialPort::instance().close();
    if (isTcpLinkOpen())
        closeTcpLink();
}

// ---- dispatch ----

void MDevice::slotPrepareProcessData(CommandQueueElem* current_process)
{
    if (!current_process)
        return;
    // A copy: some branches below finish the element, which can delete it.
    const TCommandHeader header = current_process->header();
    switch (static_cast<E>(header.command())) {
    case E::D_GET_DEVICE_TYPE:
    case E::D_GET_FIRMWARE_VERSION:
    case E::D_GET_DEVICE_ID:
        sendCommand(header);
        return;
    case E::D_GET_OPTIONS:
        // Options are asked only in MAINAPP state; otherwise the element is finished at once so
        // the queue moves on.
        if (_device_info.state() == EDeviceStates::MAINAPP) {
            sendCommand(header);
        } else {
            qWarning().noquote() << tag()
                                 << ">> device is NOT in 'app' state => nothing to do with command: "
                                        + commandText(header.command());
            finish(current_process);
        }
        return;
    case E::O_RESEND_PACKET_FROM_DEVICE:
    case E::E_RESEND_PACKET_TO_DEVICE:
        resend(current_process);
        return;
    case E::DISCONNECT:
        // The clear disposes every element, this one included, before the links close, so nothing
        // queued is sent afterwards.
        CommandQueue::instance().clear();
        if (isTcpLinkOpen())
            closeTcpLink();
        disconnectRoutine();
        return;
    case E::B_INIT_UPDATE:
        sendUpdate();
        return;
    case E::B_SEND_MAINAPP_CHUNK:
        sendUpdateChunk(header);
        return;
    case E::STARTUP_FINISHED:
        startupFinished(current_process);
        return;
    default:
        break;
    }
    if (header.command() == START_UPDATE) {
        startUpdate();
        // The element is finished right after startUpdate, without waiting for any reply.
        finish(current_process);
        return;
    }
    if (header.command() == STARTUP_VERIFY) {
        startupVerify(current_process);
        return;
    }
    // S_GET_UPDATE is noted here and still goes on to the external handler below.
    if (header.command() == code(E::S_GET_UPDATE))
        serverUpdateDispatched();
    // The listener of every code not handled here has to finish the element itself.
    emit signalExternalPrepareProcessData(current_process);
}

// ---- replies ----

void MDevice::slotProcessDeviceReply()
{
    CommandQueueElem* head = queueHead();
    // The guard turns null if a handler below deletes the head.
    const QPointer<CommandQueueElem> guard(head);
    const TDeviceReply reply = MDeviceMessage::instance().currentReply();
    const quint16 command = reply.header.command();

    switch (static_cast<E>(command)) {
    case E::D_GET_DEVICE_TYPE:
        handleTypeReply(reply);
        break;
    case E::D_GET_FIRMWARE_VERSION:
        handleFirmwareReply(reply);
        break;
    case E::D_GET_DEVICE_ID:
        handleIdReply(reply);
        break;
    case E::D_GET_OPTIONS:
        parseOptions(QString::fromUtf8(reply.data).split(QLatin1Char(';'), Qt::SkipEmptyParts));
        break;
    case E::O_RESEND_PACKET_FROM_DEVICE: {
        const quint16 options = reply.header.options();
        // A non-zero options value names the state of the packet the device received badly; it is
        // passed on unchanged to the resend element, queued directly behind the head.
        if (options != 0) {
            qWarning().noquote() << tag()
                                 << ">> error in received packet: "
                                        + EnumPrinter::toString(static_cast<DMM::EStates>(options));
            CommandQueue::instance().push(code(E::O_RESEND_PACKET_FROM_DEVICE),
                                          CommandQueue::Sender(), options, true);
        } else {
            qWarning().noquote() << tag() << ">> error in sent packet. Resending..";
            CommandQueue::instance().push(code(E::E_RESEND_PACKET_TO_DEVICE), CommandQueue::Sender(),
                                          0, true);
        }
        break;
    }
    case E::DISCONNECT:
        // The resend budget is spent: the disconnect runs next, before anything else queued is
        // sent (a firmware update stops at the failed chunk).
        CommandQueue::instance().push(code(E::DISCONNECT), CommandQueue::Sender(), 1, true);
        break;
    case E::B_INIT_UPDATE:
        handleInitUpdateReply();
        break;
    case E::B_SEND_MAINAPP_CHUNK:
        // The chunk handler receives the head and decides on finishing it itself, so the finish at
        // the end is skipped.
        handleChunkReply(head);
        return;
    default: {
        // A listener may finish the element at once: it is deleted after the last listener ran.
        const CommandQueue::DeletionHold hold;
        emit signalExternalProcessDeviceReply(head, reply);
        return;
    }
    }
    // The handlers above may have shown a box or changed the queue: finish the head we started
    // with only if it is still the head.
    if (guard && queueHead() == guard)
        finish(guard);
}

void MDevice::slotProcessServerReply()
{
    CommandQueueElem* head = queueHead();
    // Each server access function is optional; a missing one falls back to UNDEFINED, the tag
    // "MServer", null or an empty value.
    const EServerCommands result = _server.lastCommand ? _server.lastCommand()
                                                       : EServerCommands::UNDEFINED;
    const QString server_tag = _server.tag ? _server.tag() : QStringLiteral("MServer");
    // The element the reported request served (null for the direct calls of a start-up's end).
    CommandQueueElem* served = _server.servedElement ? _server.servedElement() : nullptr;
    // True only when the reported request was the S_GET_UPDATE element that is still running.
    const bool serves_update_fetch = served && served == head
                                     && served->header().command() == code(E::S_GET_UPDATE);

    switch (result) {
    case EServerCommands::E_BIN_NOT_FOUND:
        _firmware_image.clear();
        emit signalFirmwareBinaryMissing();
        break;
    case EServerCommands::GET_UPDATE: {
        qInfo().noquote() << "<== " + server_tag + " >> got update";
        _firmware_image = _server.updateData ? _server.updateData() : QByteArray();
        // An image is accepted only for the running S_GET_UPDATE element; an empty image reports
        // the binary as missing.
        if (_firmware_image.isEmpty())
            emit signalFirmwareBinaryMissing();
        else if (serves_update_fetch)
            acceptUpdateImage(_firmware_image, served);
        break;
    }
    case EServerCommands::GET_ACTUAL_VERSION: {
        const QString version = _server.lastMessage ? _server.lastMessage() : QString();
        qInfo().noquote() << "<== " + server_tag + " >> actual version string from server: '"
                                 + version + "'";
        emit signalGotActualVersion(version);
        break;
    }
    default:
        break;
    }

    // Every final result finishes the element its request served, failures included, so a failed
    // server request never stalls the queue. Only the running head can be finished.
    if (!served || served != head)
        return;
    // The pending flag is cleared on every outcome, but only other results fail the update:
    // E_UPDATE_NOT_AVAILABLE, for example, clears it without a failure.
    if (serves_update_fetch && _update_fetch_pending) {
        // The update's own fetch ended without an image (no update, no binary, or a failure).
        _update_fetch_pending = false;
        if (result != EServerCommands::E_UPDATE_NOT_AVAILABLE
            && result != EServerCommands::E_BIN_NOT_FOUND && result != EServerCommands::GET_UPDATE)
            failUpdate(QStringLiteral("server request failed: ") + EnumPrinter::toString(result));
    }
    qDebug().noquote() << tag()
                       << ">> slotProcessServerReply: finishing server CQ cmd: "
                              + commandText(served->header().command());
    // Posted, so the queue does not advance inside the server client's signal; the call lapses
    // when the element is gone by then.
    const QPointer<CommandQueueElem> element(served);
    // QPointer makes the posted call do nothing if the queue deleted the element in the meantime.
    QMetaObject::invokeMethod(
        served, [element] {
            if (element)
                emit element->signalFinishedWork(true);
        },
        Qt::QueuedConnection);
}

} // namespace ZData
