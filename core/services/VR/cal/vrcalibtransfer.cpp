/*
 * Moves calibrations between the device and a target record as a chain of queued commands: each
 * step pushes one command, slotProcessDeviceReply routes its reply, and the handler starts the
 * next step. A read asks for the range, then the VCO parts, then the data parts, and ends by
 * sending the VCO tables back as active. A write sends the range, the VCO parts and then the data
 * parts. _busy keeps a second sequence from starting, and _target_calib_idx chooses the record: 0
 * the factory one, any other value the current one. Read parts are checked against what was asked
 * and asked again up to PART_RETRIES times before the read fails.
 */
#include "core/services/VR/cal/vrcalibtransfer.h"

#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/svrcalibration.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace VR {
namespace CAL {

namespace {

// A range of more points than a standard array holds is not a calibration this side can keep.
constexpr qint64 MAX_SLOT_POINTS = VRCalibData::STANDARD_POINTS_CAPACITY;

// A float head field of a data reply as the whole number it stands for; -1 for anything else
// (not finite, negative, fractional or past 16 bits), which never equals a part asked for.
qint64 wholeOf(float value)
{
    if (!std::isfinite(value) || value < 0.0f || value > 65535.0f || std::trunc(value) != value)
        return -1;
    return qint64(value);
}

// The write's check reads as the mask against the type.
bool operator==(quint8 mask, EVRCalibrationType type)
{
    return mask == quint8(type);
}

} // namespace

VRCalibTransfer::VRCalibTransfer(SVRCalibration* vr_calib) : _vr_calib(vr_calib)
{
    Z_ASSERT((_vr_calib) != nullptr);
}

VRCalibTransfer::~VRCalibTransfer() = default;

VRCalibData* VRCalibTransfer::getTargetCalibData() const
{
    if (!_vr_calib)
        return nullptr;
    // Slot 0 means the factory record; every user slot reads into and writes from the current
    // record.
    return _target_calib_idx != 0 ? _vr_calib->getCalibData() : _vr_calib->getFactoryCalibData();
}

bool VRCalibTransfer::refuseWhileBusy()
{
    if (!_busy)
        return false;
    qWarning().noquote() << tag() << ">> calibration transfer in progress";
    return true;
}

void VRCalibTransfer::resetTargetProgress(VRCalibData* target)
{
    target->resetTransferCursor();
    // Read data parts advance counter 0 once per reply, and written parts need three replies on
    // counter 1, one per standard. The VCO works the same way: one reply per read part, and two
    // per written part (the LO and RF tables).
    target->setPartCount(1, 0);
    target->setPartCount(3, 1);
    target->getVCO().resetTransferCursor();
    target->getVCO().setPartCount(1, 0);
    target->getVCO().setPartCount(2, 1);
}

void VRCalibTransfer::abandon()
{
    if (_busy)
        qWarning().noquote() << tag() << ">> calibration transfer abandoned";
    // Only clears the flag: later replies of the sequence then reach no handler and just release
    // the queue.
    _busy = false;
}

// ---- reading a slot ------------------------------------------------------------------------------

void VRCalibTransfer::initRequestFactoryCalibData()
{
    qWarning().noquote() << tag() << ">> initRequestFactoryCalibData..";
    if (refuseWhileBusy())
        return;
    // Chooses the factory slot and then runs the common read; the busy check repeats there at no
    // cost.
    _target_calib_idx = 0;
    initRequestCalibData();
}

void VRCalibTransfer::initRequestCalibData()
{
    if (refuseWhileBusy())
        return;
    qInfo().noquote() << tag() << ">> requesting calib data from preset: " + QString::number(_target_calib_idx);
    // The current record loses its source even when the factory record is the target.
    if (_vr_calib && _vr_calib->getCalibData())
        _vr_calib->getCalibData()->clearLoadedSource();
    _busy = true;
    // Emitted before the target check, so a missing target gives an init followed at once by a
    // finish.
    emit signalInitRequestCalibData();
    VRCalibData* target = getTargetCalibData();
    if (!target) {
        finishRequestingCalibData();
        return;
    }
    resetTargetProgress(target);
    // Retries are reset here and after each accepted part, so the limit applies to the refusals of
    // one part.
    _part_retries = 0;
    requestCalibRange();
}

void VRCalibTransfer::requestCalibRange()
{
    push(READ_CALIB_RANGE, [](const ZData::TCommandHeader& header) { ZData::MDevice::instance().sendCommand(header); });
}

void VRCalibTransfer::slotProcessCalibRange(ZData::TDeviceReply device_reply)
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    // The bandwidth index is taken from the service before the reply is parsed, so even an empty
    // slot leaves it updated.
    target->setBandwidthIdx(_vr_calib->getBandwidthIdx());
    QDataStream in(device_reply.data);
    setupStream(in);
    qint64 start = 0;
    qint64 stop = 0;
    qint64 points = 0;
    in >> start >> stop >> points;
    // A short or damaged reply reads as zero points and so ends like an empty slot.
    if (in.status() != QDataStream::Ok)
        points = 0;
    if (points < 0 || points > MAX_SLOT_POINTS) {
        qWarning().noquote() << tag() << ">> calib range holds more points than can be kept: " + QString::number(points);
        points = 0;
    }
    // An empty slot finishes rather than fails, so the record is not cleared here; only a user
    // slot gets the logger's warning, while the factory one gets a log line.
    if (points == 0) {
        if (_target_calib_idx != 0)
            ZCore::Logger::execWarning(tag() + " >> "
                                       + qtTrId("nb_err_device_empty_calib_slot").arg(_target_calib_idx));
        else
            qWarning().noquote() << tag() << ">> factory calibration slot is empty";
        finishRequestingCalibData();
        return;
    }
    qInfo().noquote() << tag()
                      << QStringLiteral(">> got calib range: start = %1, stop = %2, points = %3")
                             .arg(start)
                             .arg(stop)
                             .arg(points);
    target->initRange(quint64(start), quint64(stop), quint16(points));
    tryRequestCalibVCOPart();
}

void VRCalibTransfer::tryRequestCalibVCOPart()
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    if (target->getVCO().isTransferDone()) {
        tryRequestCalibDataPart();
        return;
    }
    // The next part is taken from the VCO cursor inside the callback, when the queued command is
    // sent, and saved as the asked part for checking the reply.
    push(READ_CALIB_VCO, [this](const ZData::TCommandHeader& header) {
        _asked_start = 0;
        _asked_length = 0;
        if (VRCalibData* data = getTargetCalibData())
            data->getVCO().nextTransferPart(_asked_start, _asked_length, READ_VCO_PART);
        ZData::MDevice::instance().sendRequest(header.command(), payloadOf({qint16(_asked_start), qint16(_asked_length)}),
                                               header.options());
    });
}

void VRCalibTransfer::slotProcessCalibVCO(ZData::TDeviceReply device_reply)
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    QDataStream in(device_reply.data);
    setupStream(in);
    qint16 start = 0;
    qint16 length = 0;
    in >> start >> length;
    // The head is two 16-bit fields (4 bytes), followed by 2 bytes per entry: a 204-byte reply
    // holds 100 entries.
    const int held = std::max(0, (device_reply.data.size() - 4) / 2);
    if (!answersAskedPart(device_reply, start, length, held,
                          QStringLiteral("start %1, count %2").arg(start).arg(length)))
        return;
    // Reads the part asked for rather than the one the reply announces; the check above has made
    // them equal.
    target->getVCO().readPart(in, _asked_start, _asked_length);
    _part_retries = 0;
    tryRequestCalibVCOPart();
}

void VRCalibTransfer::tryRequestCalibDataPart()
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    if (!target->getRange().isTransferDone()) {
        requestCalibDataPart();
        return;
    }
    // Every point of the slot's range has arrived.
    target->addCalibrationType(EVRCalibrationType::FULL);
    // The factory slot is not recorded as the loaded source.
    if (_target_calib_idx != 0)
        target->setLoadedSlot(_target_calib_idx);
    // A completed read ends by sending the record's VCO tables to the device as active.
    startActiveVCOSend();
}

void VRCalibTransfer::requestCalibDataPart()
{
    // Unlike the VCO request, the data part is taken now, before the command is queued.
    getTargetCalibData()->nextTransferPart(_asked_start, _asked_length, READ_DATA_PART);
    pushPayload(READ_CALIB_DATA, payloadOf({qint16(_asked_start), qint16(_asked_length)}));
}

void VRCalibTransfer::slotProcessCalibData(ZData::TDeviceReply device_reply)
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    QDataStream in(device_reply.data);
    setupStream(in);
    float start_f = 0.0f;
    float count_f = 0.0f;
    in >> start_f >> count_f;
    // The head is two floats (8 bytes), followed by 24 bytes per point, six floats each: a
    // 2408-byte reply holds 100 points.
    const int held = std::max(0, (device_reply.data.size() - 8) / 24);
    if (!answersAskedPart(device_reply, wholeOf(start_f), wholeOf(count_f), held,
                          QStringLiteral("start %1, count %2").arg(double(start_f)).arg(double(count_f))))
        return;
    // A standard is measured numbers: a reply carrying NaN or an infinity is as damaged as a short one.
    if (!holdsOnlyNumbers(device_reply.data, 8, 6 * int(_asked_length))) {
        refusePart(READ_CALIB_DATA, QStringLiteral(">> reply to 0xFCA1 (start %1, count %2) holds a value that is not a number")
                                        .arg(_asked_start)
                                        .arg(_asked_length));
        return;
    }
    target->readStandardsPart(in, _asked_start, _asked_length);
    _part_retries = 0;
    // One reply per read part, matching the count of 1 set in resetTargetProgress.
    if (!target->advancePartCounter(0))
        Z_ASSERT(false);
    tryRequestCalibDataPart();
}

bool VRCalibTransfer::answersAskedPart(const ZData::TDeviceReply& device_reply, qint64 start, qint64 count, int held,
                                       const QString& announced)
{
    // All three must hold: the announced start and count equal the asked part, and the body holds
    // at least count points. For example, asked 100/100 with only 60 points held is refused.
    if (start == _asked_start && count == _asked_length && held >= count)
        return true;
    const quint16 command = device_reply.header.command();
    refusePart(command, QStringLiteral(">> reply to 0x%1 (%2, %3 held) does not answer the part asked for "
                                       "(start %4, count %5)")
                            .arg(QString::number(command, 16).toUpper(), announced)
                            .arg(held)
                            .arg(_asked_start)
                            .arg(_asked_length));
    return false;
}

void VRCalibTransfer::refusePart(quint16 command, const QString& what)
{
    // Once the part has been asked again PART_RETRIES times, the read fails and the record is
    // cleared.
    if (_part_retries >= PART_RETRIES) {
        qWarning().noquote() << tag() << what + QStringLiteral("; calibration read failed");
        failRequestingCalibData();
        return;
    }
    ++_part_retries;
    qWarning().noquote() << tag() << what + QStringLiteral("; asking again");
    // The same asked part is requested again; the cursor does not move, so no part is skipped.
    const QByteArray payload = payloadOf({qint16(_asked_start), qint16(_asked_length)});
    // VCO reads are re-sent through a callback carrying the saved payload, because the usual VCO
    // callback would take the next part from the cursor again.
    if (command == READ_CALIB_VCO)
        push(command, [payload](const ZData::TCommandHeader& header) {
            ZData::MDevice::instance().sendRequest(header.command(), payload, header.options());
        });
    else
        pushPayload(command, payload);
}

void VRCalibTransfer::failRequestingCalibData()
{
    // Nothing of a read that did not complete is kept: the record is left as an empty slot leaves it.
    if (VRCalibData* target = getTargetCalibData())
        target->clear();
    _busy = false;
    emit signalFailedRequestCalibData();
}

void VRCalibTransfer::finishRequestingCalibData()
{
    qInfo().noquote() << tag() << ">> finishRequestingCalibData..";
    _busy = false;
    emit signalFinishedRequestCalibData();
}

// ---- the active VCO tables -----------------------------------------------------------------------

bool VRCalibTransfer::initSendCalibActiveVCO()
{
    // Sends the target's VCO tables as active on their own; this ends through
    // finishRequestingCalibData, as a read does.
    if (refuseWhileBusy())
        return false;
    if (!getTargetCalibData())
        return false;
    _busy = true;
    startActiveVCOSend();
    return true;
}

void VRCalibTransfer::startActiveVCOSend()
{
    qDebug().noquote() << tag() << ">> initSendCalibActiveVCO..";
    VRCalibData* target = getTargetCalibData();
    target->getVCO().resetTransferCursor();
    // Only the write-side count is set: two replies, LO and RF, per part.
    target->getVCO().setPartCount(2, 1);
    trySendCalibVCOPart(true);
}

// ---- writing a slot ------------------------------------------------------------------------------

void VRCalibTransfer::initSendCalibData()
{
    const quint16 target_calib_idx = _target_calib_idx;
    VRCalibData* target_calib_data = _vr_calib ? _vr_calib->getCalibData() : nullptr;
    const bool to_user_slot = target_calib_idx > 0;
    Z_ASSERT(target_calib_idx > 0);
    const bool full = target_calib_data && target_calib_data->getCalibrationType() == EVRCalibrationType::FULL;
    if (target_calib_data)
        Z_ASSERT(target_calib_data->getCalibrationType() == EVRCalibrationType::FULL);
    // Writing is only for a user slot and a record whose mask is exactly FULL (compared through
    // the operator== above). The record written is the current one, which getTargetCalibData also
    // returns for any nonzero slot.
    if (!to_user_slot || !full || refuseWhileBusy())
        return;
    resetTargetProgress(target_calib_data);
    qInfo().noquote() << tag() << ">> sending calib data to preset: " + QString::number(_target_calib_idx);
    _busy = true;
    emit signalInitSendCalibData();
    sendCalibRange();
}

void VRCalibTransfer::sendCalibRange()
{
    const TVRCalibRange& range = getTargetCalibData()->getRange();
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    setupStream(out);
    // Same layout as the range reply read in slotProcessCalibRange: start, stop and points as
    // 64-bit integers.
    out << qint64(range.start_hz) << qint64(range.stop_hz) << qint64(range.points);
    pushPayload(WRITE_CALIB_RANGE, payload);
}

void VRCalibTransfer::slotSentCalibRange()
{
    // false selects the slot write command and lets the chain go on to the data parts.
    trySendCalibVCOPart(false);
}

void VRCalibTransfer::trySendCalibVCOPart(bool active)
{
    VRCalibData* target = getTargetCalibData();
    if (!target)
        return;
    // The active send stops after the VCO tables; a slot write continues with the standards and
    // finishes once the range cursor is done.
    if (!target->getVCO().isTransferDone())
        sendCalibVCOPart(active);
    else if (active)
        finishRequestingCalibData();
    else if (target->getRange().isTransferDone())
        finishSendingCalibData();
    else
        sendCalibDataPart();
}

void VRCalibTransfer::sendCalibVCOPart(bool active)
{
    VRCalibVCO& vco = getTargetCalibData()->getVCO();
    quint16 start = 0;
    quint16 length = 0;
    vco.nextTransferPart(start, length, WRITE_VCO_PART);
    // Each part goes out twice, once per table, with start, length and table id ahead of the
    // entries; the cursor moves once for both.
    for (const VRCalibVCO::EVCOType table : {VRCalibVCO::EVCOType::LO, VRCalibVCO::EVCOType::RF}) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        setupStream(out);
        out << qint16(start) << qint16(length) << qint8(table);
        vco.writePart(out, start, length, table);
        pushPayload(active ? SEND_ACTIVE_CALIB_VCO : WRITE_CALIB_VCO, payload);
    }
}

void VRCalibTransfer::slotSentCalibVCO(bool was_sending_active_vco)
{
    VRCalibData* target = getTargetCalibData();
    // Moves on only when advancePartCounter(1) returns true, with the count of two set before
    // sending.
    if (target && target->getVCO().advancePartCounter(1))
        trySendCalibVCOPart(was_sending_active_vco);
}

void VRCalibTransfer::sendCalibDataPart()
{
    VRCalibData* target = getTargetCalibData();
    quint16 start = 0;
    quint16 length = 0;
    target->nextTransferPart(start, length, WRITE_DATA_PART);
    const EVRCalibrationType standards[3] = {EVRCalibrationType::OPEN, EVRCalibrationType::SHORT,
                                             EVRCalibrationType::LOAD};
    // Three payloads per part, one per standard, each headed by start, length and the standard
    // index 0 to 2.
    for (qint8 standard = 0; standard < 3; ++standard) {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        setupStream(out);
        out << qint16(start) << qint16(length) << standard;
        target->writeStandardPart(out, start, length, standards[standard]);
        pushPayload(WRITE_CALIB_DATA, payload);
    }
}

void VRCalibTransfer::slotSentCalibData()
{
    VRCalibData* target = getTargetCalibData();
    // Proceeds only when advancePartCounter(1) returns true, after the three replies counted for
    // each part.
    if (target && target->advancePartCounter(1))
        trySendCalibDataPart();
}

void VRCalibTransfer::trySendCalibDataPart()
{
    if (getTargetCalibData()->getRange().isTransferDone())
        finishSendingCalibData();
    else
        sendCalibDataPart();
}

void VRCalibTransfer::finishSendingCalibData()
{
    qInfo().noquote() << tag() << ">> finishSendingCalibData..";
    _busy = false;
    emit signalFinishedSendCalibData();
}

// ---- replies -------------------------------------------------------------------------------------

void VRCalibTransfer::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                             ZData::TDeviceReply device_reply)
{
    const quint16 command = device_reply.header.command();
    switch (command) {
    case READ_CALIB_RANGE:
    case READ_CALIB_DATA:
    case READ_CALIB_VCO:
    case WRITE_CALIB_RANGE:
    case WRITE_CALIB_DATA:
    case WRITE_CALIB_VCO:
    case SEND_ACTIVE_CALIB_VCO:
        break;
    default:
        return; // another service's reply
    }
    // A reply that outlived its sequence (a closed link) only lets the queue go on.
    if (_busy) {
        switch (command) {
        case READ_CALIB_RANGE:
            slotProcessCalibRange(device_reply);
            break;
        case READ_CALIB_DATA:
            slotProcessCalibData(device_reply);
            break;
        case READ_CALIB_VCO:
            slotProcessCalibVCO(device_reply);
            break;
        case WRITE_CALIB_RANGE:
            slotSentCalibRange();
            break;
        case WRITE_CALIB_DATA:
            slotSentCalibData();
            break;
        default:
            slotSentCalibVCO(command == SEND_ACTIVE_CALIB_VCO);
            break;
        }
    }
    // Every transfer reply releases its queue element, whether or not a sequence was running.
    finishElement(current_process);
}

} // namespace CAL
} // namespace VR
} // namespace ZData
