// Device manager: firmware update of an instrument that runs its bootloader.

#include "core/managers/dm/mdevice.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevicemessage.h"

#include <QDataStream>
#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace ZData {

using DM::CommandQueue;
using DM::CommandQueueElem;
using E = EDeviceCommands;

namespace {

// Turns a command enumerator into the 16-bit code that the queue and the command headers carry.
constexpr quint16 code(E command)
{
    return static_cast<quint16>(command);
}

// Largest image the chunks can hold: the chunk limit times the chunk size, computed in 64 bits.
// Both acceptUpdateImage and sendUpdate reject anything larger.
constexpr qint64 MAX_IMAGE_SIZE = qint64(MDevice::MAX_FIRMWARE_CHUNKS) * MDevice::FIRMWARE_CHUNK_SIZE;

} // namespace

void MDevice::startSilentUpdate()
{
    qInfo().noquote() << tag() << ">> Starting silent update process...";
    CommandQueue::instance().pushCommand(START_UPDATE, false);
}

void MDevice::startUpdate()
{
    // An update needs the bootloader; in any other state nothing is signalled or queued.
    if (_device_info.state() != EDeviceStates::BOOTLOADER) {
        qWarning().noquote() << tag()
                             << ">> tried to start update process but device is not in the bootloader mode";
        return;
    }
    emit signalUpdateStarted();
    // Asks the server for the image. acceptUpdateImage takes the answer only if it was served for
    // this S_GET_UPDATE request.
    CommandQueue::instance().pushServerCommand(code(E::S_GET_UPDATE), false);
}

void MDevice::serverUpdateDispatched()
{
    // From here on only the answer to this fetch, for this device and this session, is flashed.
    _update_fetch_pending = true;
    // Records the session and the device so that acceptUpdateImage can refuse an answer that
    // arrives after either has changed.
    _update_fetch_session = _session;
    _update_fetch_device_id = _device_info.id();
    // Drops any earlier image so that sendUpdate cannot flash it while the new one is still being
    // fetched.
    _update_image.clear();
}

bool MDevice::acceptUpdateImage(const QByteArray& image, CommandQueueElem* served)
{
    if (!served || served->header().command() != code(E::S_GET_UPDATE))
        return false; // kept, but no update asked for it
    // The device the server says it fetched for. Without that callback the current device is
    // assumed, so the last comparison below passes.
    const QString fetched_for = _server.updateDeviceId ? _server.updateDeviceId() : _device_info.id();
    // Four conditions must all hold: a fetch is pending, the session and the device are the same
    // as at dispatch, and the server fetched for this device.
    if (!_update_fetch_pending || _update_fetch_session != _session
        || _update_fetch_device_id != _device_info.id() || fetched_for != _device_info.id()) {
        qWarning().noquote() << tag() << ">> ignoring firmware image not fetched for this update";
        return false;
    }
    // The pending flag is cleared before the size check, so a second answer to the same fetch is
    // refused even when this one fails.
    _update_fetch_pending = false;
    // An empty image, or one a single byte over MAX_IMAGE_SIZE, fails the update instead of being
    // stored.
    if (image.isEmpty() || image.size() > MAX_IMAGE_SIZE) {
        failUpdate(QStringLiteral("unusable firmware image of %1 bytes (1 .. %2 allowed)")
                       .arg(image.size())
                       .arg(MAX_IMAGE_SIZE));
        return false;
    }
    _update_image = image;
    CommandQueue::instance().pushCommand(code(E::B_INIT_UPDATE), false);
    return true;
}

void MDevice::failUpdate(const QString& reason)
{
    qWarning().noquote() << tag() << ">> firmware update failed: " + reason;
    // Clears all update state, so a later erase reply or link close finds no running update and is
    // only logged or ignored.
    _update_running = false;
    _update_fetch_pending = false;
    _update_image.clear();
    emit signalUpdateFailed();
}

void MDevice::slotLinkClosedDuringUpdate()
{
    // Only an update between sendUpdate and the last acknowledged chunk is failed by a closed
    // link.
    if (!_update_running)
        return;
    // Nothing more reaches the instrument: the update cannot finish and must not look running.
    failUpdate(QStringLiteral("the link closed before every chunk was acknowledged (%1 of %2)")
                   .arg(_chunks_acknowledged)
                   .arg(_chunk_count));
    // Drops any half-received reply, stops the reply timer and puts the framer back to FREE.
    MDeviceMessage::instance().reset();
}

void MDevice::sendUpdate()
{
    qInfo().noquote() << tag() << ">> sendUpdate..";
    // Checked again because failUpdate or a new dispatch may have cleared the image since it was
    // accepted.
    if (_update_image.isEmpty() || _update_image.size() > MAX_IMAGE_SIZE) {
        failUpdate(QStringLiteral("no firmware image fetched for this update"));
        // Finishes the queue head so that the queue moves past this command.
        finish(queueHead());
        return;
    }
    // Rounds up. With a chunk size of 256, a 1000-byte image gives (1000 + 255) / 256 = 4 chunks,
    // and the last one carries 232 bytes.
    _chunk_count = static_cast<quint16>((_update_image.size() + FIRMWARE_CHUNK_SIZE - 1)
                                        / FIRMWARE_CHUNK_SIZE);
    QByteArray payload;
    {
        // The image size is written as a little-endian 32-bit integer. The stream is scoped so it
        // has finished with the array before the array is sent.
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream.setByteOrder(QDataStream::LittleEndian);
        stream << qint32(_update_image.size());
    }
    _update_running = true;
    _chunks_acknowledged = 0;
    sendRequest(code(E::B_INIT_UPDATE), payload, _chunk_count);
    qInfo().noquote() << tag() << ">> erasing current firmware..";
    emit signalStartedErasingFirmware();
    suspendDiscoveryForUpdate();
}

void MDevice::handleInitUpdateReply()
{
    // An erase reply after failUpdate, or without sendUpdate, is only logged.
    if (!_update_running) {
        qWarning().noquote() << tag() << ">> erase acknowledged, but no update is running";
        return;
    }
    qWarning().noquote() << tag() << ">> finished erasing current firmware";
    emit signalFinishedErasingFirmware();
    qDebug().noquote() << tag() << QStringLiteral(">> sending update of [ %1 ] chunks..").arg(_chunk_count);

    auto& queue = CommandQueue::instance();
    // Queues one entry per chunk, with the chunk index in the header field that sendUpdateChunk
    // reads as options().
    for (quint16 i = 0; i < _chunk_count; ++i) {
        queue.push(TCommandHeader(code(E::B_SEND_MAINAPP_CHUNK), _device_info.fulltype(), i, 0, 0, 0),
                   CommandQueue::Sender(), false);
    }
    // The cache clear and the disconnect are queued after every chunk, so they run only once the
    // chunks have gone.
    queue.pushServerCommand(code(E::S_CLEAR_UPDATE_CACHE), false);
    queue.pushCommand(code(E::DISCONNECT), false);
}

void MDevice::sendUpdateChunk(const TCommandHeader& header)
{
    const int idx = header.options();
    // For example, index 3 with 256-byte chunks takes bytes 768 to 1023. An index past the end
    // gives an empty chunk, and the command is finished without sending.
    const QByteArray chunk = _update_image.mid(idx * FIRMWARE_CHUNK_SIZE, FIRMWARE_CHUNK_SIZE);
    if (!_update_running || chunk.isEmpty()) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> no firmware chunk %1 to send").arg(idx);
        finish(queueHead());
        return;
    }
    qDebug().noquote() << tag()
                       << QStringLiteral(">> sendUpdateChunk: idx=%1, size=%2").arg(idx).arg(chunk.size());
    sendRequest(code(E::B_SEND_MAINAPP_CHUNK), chunk, static_cast<quint16>(idx));
}

void MDevice::handleChunkReply(CommandQueueElem* head)
{
    // Progress counts what the instrument acknowledged: the chunk of the request just answered.
    if (_update_running && _request_header.command() == code(E::B_SEND_MAINAPP_CHUNK)
        && _chunk_count > 0) {
        // The answered request's options hold its chunk index, so index 4 of 10 chunks gives 5
        // acknowledged and 50 % progress.
        const int acknowledged = _request_header.options() + 1;
        // qMax keeps the count from going down. The progress below uses the chunk just answered,
        // not this maximum.
        _chunks_acknowledged = qMax(_chunks_acknowledged, acknowledged);
        const int progress = static_cast<int>(double(acknowledged) / double(_chunk_count) * 100.0);
        // Once the last chunk is acknowledged the update no longer counts as running, so a later
        // link close is not a failure.
        if (_chunks_acknowledged >= _chunk_count) {
            _update_running = false;
            qInfo().noquote() << tag() << ">> every firmware chunk acknowledged";
        }
        emit signalUpdateProgress(progress);
    }
    if (!head)
        return;
    // On TCP the command finishes only after the pacing delay. QPointer skips the signal if the
    // element was deleted in the meantime.
    if (isTcpLinkOpen()) {
        const QPointer<CommandQueueElem> element(head);
        QTimer::singleShot(TCP_CHUNK_PACING_MS, this, [element] {
            if (element)
                emit element->signalFinishedWork(true);
        });
        return;
    }
    finish(head);
}

} // namespace ZData
