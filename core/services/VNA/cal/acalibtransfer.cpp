/*
 * Connects once to the device manager's reply signal and re-posts each reply to the subclass's
 * handler. It also builds 16-bit request payloads, checks float payloads, and queues requests
 * tagged with the current target slot. The destructor removes the connection, so a destroyed
 * transfer receives no more replies.
 */
#include "core/services/VNA/cal/acalibtransfer.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"

#include <QDataStream>
#include <QIODevice>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZData {
namespace VNA {
namespace CAL {

ACalibTransfer::ACalibTransfer() : QObject(nullptr)
{
    ZData::TDeviceReply::registerMetaType();
    _reply_connection = connect(
        &ZData::MDevice::instance(), &ZData::MDevice::signalExternalProcessDeviceReply, this,
        [this](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            // The guard is taken when the signal arrives. If the queue deletes the element before
            // the posted call runs, the handler receives null.
            const QPointer<ZData::DM::CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                this, [this, element, device_reply] { slotProcessDeviceReply(element.data(), device_reply); },
                Qt::QueuedConnection);
        });
}

ACalibTransfer::~ACalibTransfer()
{
    disconnect(_reply_connection);
}

void ACalibTransfer::setupStream(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

QByteArray ACalibTransfer::payloadOf(std::initializer_list<qint16> values)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    setupStream(out);
    for (const qint16 v : values)
        out << v;
    return payload;
}

bool ACalibTransfer::holdsOnlyNumbers(const QByteArray& payload, int offset, int count)
{
    // The end is computed in 64 bits and cut at the payload size. For example, with 20 bytes,
    // offset 8 and count 5, floats at 8, 12 and 16 are checked and the rest are skipped. A
    // negative count checks nothing and returns true.
    const qint64 end = std::min<qint64>(qint64(offset) + 4 * qint64(std::max(count, 0)), payload.size());
    for (qint64 at = std::max(offset, 0); at + 4 <= end; at += 4) {
        const quint32 bits = qFromLittleEndian<quint32>(payload.constData() + at);
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof(value));
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

void ACalibTransfer::push(quint16 command, std::function<void(const ZData::TCommandHeader&)> sender)
{
    // The slot number is read when the request is queued, so a later setTargetCalibIdx does not
    // change requests already queued.
    ZData::DM::CommandQueue::instance().push(command, std::move(sender), _target_calib_idx, false);
}

void ACalibTransfer::pushPayload(quint16 command, const QByteArray& payload)
{
    // The payload is captured by value, so the bytes sent are the ones built when the request was
    // queued.
    push(command, [payload](const ZData::TCommandHeader& header) {
        ZData::MDevice::instance().sendRequest(header.command(), payload, header.options());
    });
}

void ACalibTransfer::finishElement(ZData::DM::CommandQueueElem* current_process)
{
    const QPointer<ZData::DM::CommandQueueElem> element(current_process);
    QMetaObject::invokeMethod(
        this,
        [element] {
            // A finished signal is emitted only if the element still exists when the posted call
            // runs.
            if (element)
                emit element->signalFinishedWork(true);
        },
        Qt::QueuedConnection);
}

} // namespace CAL
} // namespace VNA
} // namespace ZData
