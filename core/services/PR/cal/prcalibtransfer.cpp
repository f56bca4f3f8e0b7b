/*
 * Reads a calibration back from the device in a fixed order: the two ranges, then the VCO tables
 * part by part until done, then the standard arrays part by part until both ranges are done. Every
 * reply enters through slotProcessDeviceReply, which routes it by command. The target is the
 * factory calibration when _target_calib_idx is 0 and the current one otherwise, and it is looked
 * up again in each step. Once a reply is short, or keeps holding non-numbers after its retries,
 * _failed makes later replies of the same read do nothing.
 */
#include "core/services/PR/cal/prcalibtransfer.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/prtypes.h"
#include "core/services/PR/sprcalibration.h"

#include <QDataStream>
#include <QDateTime>
#include <QDebug>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace PR {
namespace CAL {

namespace {

QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

quint16 toCount(float value)
{
    // Non-finite or non-positive values give 0, values from 65535 up give 65535, and others are
    // truncated, e.g. 12.7 gives 12.
    if (!std::isfinite(value) || value <= 0.0f)
        return 0;
    return value >= 65535.0f ? quint16(65535) : quint16(int(value));
}

} // namespace

PRCalibTransfer::PRCalibTransfer(SPRCalibration* pr_calib) : _pr_calib(pr_calib)
{
    Z_ASSERT((_pr_calib) != nullptr);
}

PRCalibTransfer::~PRCalibTransfer() = default;

QString PRCalibTransfer::tag() const
{
    return QStringLiteral("PRCalibTransfer");
}

PRCalibData* PRCalibTransfer::targetData() const
{
    if (!_pr_calib)
        return nullptr;
    // Index 0 selects the factory calibration; any other index selects the current one.
    return _target_calib_idx != 0 ? _pr_calib->getCalibData() : _pr_calib->getFactoryCalibData();
}

void PRCalibTransfer::initRequestFactoryCalibData()
{
    qDebug().noquote() << tag() << ">> requesting the factory calibration..";
    _target_calib_idx = 0;
    initRequestCalibData();
    qDebug().noquote() << tag() << ">> [TRACE] initRequestFactoryCalibData finished at " + now();
}

void PRCalibTransfer::initRequestCalibData()
{
    qInfo().noquote() << tag()
                      << ">> [TRACE] initRequestCalibData called at " + now() + " for preset: "
                             + QString::number(_target_calib_idx);
    if (_pr_calib && _pr_calib->getCalibData()) {
        // The current calibration is copied before the read overwrites it, and its source is
        // cleared because the incoming data replaces it.
        _in_use_before_read = std::make_unique<PRCalibData>(*_pr_calib->getCalibData());
        _pr_calib->getCalibData()->clearLoadedSource();
    }
    // Reset on every read, so an earlier failure or spent retry budget does not carry over.
    _failed = false;
    _part_retries.clear();
    emit signalInitRequestCalibData();
    push(READ_CALIB_RANGE, [](const ZData::TCommandHeader& header) { ZData::MDevice::instance().sendCommand(header); });
    qInfo().noquote() << tag() << ">> [TRACE] initRequestCalibData finished at " + now();
}

bool PRCalibTransfer::holdsAnnounced(const ZData::TDeviceReply& device_reply, int head_size, int value_size,
                                     int count)
{
    // A reply shorter than its head gives 0 held; e.g. a head of 4 bytes, 2 bytes per value and
    // 204 bytes in all hold 100 values.
    const int held = std::max(0, (device_reply.data.size() - head_size) / value_size);
    if (held >= count)
        return true;
    qWarning().noquote() << tag()
                         << QStringLiteral(">> short reply to 0x%1: %2 values announced, %3 held; read-back failed")
                                .arg(QString::number(device_reply.header.command(), 16).toUpper())
                                .arg(count)
                                .arg(held);
    _failed = true;
    emit signalFailedRequestCalibData();
    return false;
}

bool PRCalibTransfer::holdsNumbers(const ZData::TDeviceReply& device_reply, quint16 start, quint16 count,
                                   quint8 standard)
{
    if (holdsOnlyNumbers(device_reply.data, 8, 2 * int(count)))
        return true;
    const QString what = QStringLiteral(">> reply to 0xFCA1 (standard %1, start %2, count %3) holds a value that is "
                                        "not a number")
                             .arg(int(standard))
                             .arg(start)
                             .arg(count);
    // The standard sits in the upper 16 bits and the start in the lower ones, so each part of each
    // standard has its own retry budget.
    int& retries = _part_retries[(quint32(standard) << 16) | start];
    if (retries >= PART_RETRIES) {
        qWarning().noquote() << tag() << what + QStringLiteral("; read-back failed");
        _failed = true;
        emit signalFailedRequestCalibData();
        return false;
    }
    ++retries;
    qWarning().noquote() << tag() << what + QStringLiteral("; asking again");
    // The part counter waits for this part's reply still: the one asked again.
    pushPayload(READ_CALIB_DATA, payloadOf({qint16(start), qint16(count), qint16(standard)}));
    // Returning false keeps the caller from storing the part or advancing the part counter; the
    // reply to the repeated request does that.
    return false;
}

void PRCalibTransfer::slotProcessCalibRange(ZData::TDeviceReply device_reply)
{
    PRCalibData* target = targetData();
    if (!target || _failed)
        return;
    target->setBandwidthIdx(_pr_calib->getBandwidthIdx());

    QDataStream in(device_reply.data);
    setupStream(in);
    const EPRCalibrationType types[2] = {EPRCalibrationType::BASIC, EPRCalibrationType::THROUGH};
    for (quint8 channel = 0; channel < 2; ++channel) {
        qint64 marker = 0;
        qint64 start = 0;
        qint64 stop = 0;
        qint64 points = 0;
        in >> marker >> start >> stop >> points;
        const EPRCalibrationType type = types[channel];
        // An empty slot ends the read at once, with no VCO or data parts; range 0 may already have
        // been set.
        if (quint64(marker) == NO_CALIBRATION_MARKER) {
            ZCore::Logger::execWarning(tag() + " >> "
                                       + qtTrId("nb_err_device_empty_calib_slot").arg(_target_calib_idx));
            emit signalFinishedRequestCalibData();
            return;
        }
        const bool too_many = points < 0 || points > PRCalibData::STANDARD_POINTS_CAPACITY;
        if (marker == 0 || too_many) {
            if (too_many)
                qWarning().noquote() << tag() << ">> calib range holds more points than can be kept: "
                                     << points;
            qWarning().noquote() << tag()
                                 << ">> detected empty channel: " + EnumPrinter::toString(type)
                                        + ". It'll be replaced from the factory calib";
            // When the target is the factory calibration itself, copyCalibrationFrom returns at
            // once and the channel stays as it was.
            if (_pr_calib->getFactoryCalibData())
                target->copyCalibrationFrom(*_pr_calib->getFactoryCalibData(), type);
            continue;
        }
        target->addCalibrationType(type);
        qInfo().noquote() << tag()
                          << ">> got calib range for: " + EnumPrinter::toString(type)
                                 + QStringLiteral(", start = %1, stop = %2, points = %3").arg(start).arg(stop).arg(points);
        // The quint16 cast keeps the value, since points was checked to lie within 0 to capacity
        // above.
        target->initRange(channel, quint64(start), quint64(stop), quint16(points));
    }
    // The factory read leaves the loaded source cleared; a numbered slot sets it so displayName
    // shows the slot.
    if (_target_calib_idx != 0)
        target->setLoadedPreset(_target_calib_idx);
    tryRequestCalibVCOPart();
}

void PRCalibTransfer::tryRequestCalibVCOPart()
{
    qDebug().noquote() << tag() << ">> [TRACE] tryRequestCalibVCOPart called at " + now();
    PRCalibData* target = targetData();
    if (!target)
        return;
    if (target->getVCO().isTransferDone()) {
        requestNextDataParts();
    } else {
        push(READ_CALIB_VCO, [this](const ZData::TCommandHeader& header) { requestCalibVCOPart(header.options()); });
    }
    qDebug().noquote() << tag() << ">> [TRACE] tryRequestCalibVCOPart finished at " + now();
}

void PRCalibTransfer::requestCalibVCOPart(quint16 options)
{
    qDebug().noquote() << tag() << ">> [TRACE] requestCalibVCOPart called at " + now();
    PRCalibData* target = targetData();
    quint16 start = 0;
    quint16 count = 0;
    if (target)
        target->getVCO().advanceTransferCursor(start, count, VCO_PART_SIZE);
    ZData::MDevice::instance().sendRequest(READ_CALIB_VCO, payloadOf({qint16(start), qint16(count)}), options);
    qDebug().noquote() << tag() << ">> [TRACE] requestCalibVCOPart finished at " + now();
}

void PRCalibTransfer::slotProcessCalibVCO(ZData::TDeviceReply device_reply)
{
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessCalibVCO called at " + now();
    PRCalibData* target = targetData();
    if (!target || _failed)
        return;
    QDataStream in(device_reply.data);
    setupStream(in);
    qint16 start = 0;
    qint16 count = 0;
    in >> start >> count;
    // The head holds two qint16 values (4 bytes) and each value takes 2 bytes; a negative count is
    // checked as 0.
    if (!holdsAnnounced(device_reply, 4, 2, std::max<int>(count, 0)))
        return;
    if (start >= 0 && count > 0)
        target->getVCO().readPart(in, quint16(start), quint16(count));
    // Loops through the VCO parts until the VCO transfer is done, then moves on to the standard
    // arrays.
    tryRequestCalibVCOPart();
}

void PRCalibTransfer::requestNextDataParts()
{
    PRCalibData* target = targetData();
    if (!target)
        return;
    // The cycle waits for exactly the requests it queues (ranges of different lengths need different
    // numbers of parts).
    quint32 queued = 0;
    // Range 0 queues one request for each of its three standards, and range 1 queues one for
    // THROUGH; a finished range queues none.
    if (!target->getRange(0).isTransferDone()) {
        requestCalibDataPart(0);
        queued += 3;
    }
    if (!target->getRange(1).isTransferDone()) {
        requestCalibDataPart(1);
        queued += 1;
    }
    if (queued == 0) {
        emit signalFinishedRequestCalibData();
        return;
    }
    // The part counter is set to the number just queued, and requestNextDataParts runs again when
    // advancePartCounter reports true.
    target->setPartCount(queued);
}

void PRCalibTransfer::requestCalibDataPart(quint8 channel)
{
    PRCalibData* target = targetData();
    quint16 start = 0;
    quint16 count = 0;
    // One cursor per range is shared by all of its standards, so each gets the same start and
    // count.
    target->advanceTransferCursor(channel, start, count, DATA_PART_SIZE);
    const QList<qint16> standards = channel == 0 ? QList<qint16>{0, 1, 2} : QList<qint16>{3};
    for (const qint16 standard : standards) {
        const QByteArray payload = payloadOf({qint16(start), qint16(count), standard});
        pushPayload(READ_CALIB_DATA, payload);
    }
    qDebug().noquote() << tag() << ">> [TRACE] requestCalibDataPart finished at " + now();
}

void PRCalibTransfer::slotProcessCalibData(ZData::TDeviceReply device_reply)
{
    PRCalibData* target = targetData();
    if (!target || _failed)
        return;
    QDataStream in(device_reply.data);
    setupStream(in);
    float start_f = 0.0f;
    float count_f = 0.0f;
    in >> start_f >> count_f;
    // The head holds two floats (8 bytes) and each value holds two floats, real and imaginary (8
    // bytes).
    const quint16 start = toCount(start_f);
    const quint16 count = toCount(count_f);
    if (!holdsAnnounced(device_reply, 8, 8, count))
        return;
    // The standard index comes from the low byte of the reply header's options.
    const quint8 standard = quint8(device_reply.header.options() & 0xFFu);
    if (standard < PRCalibData::STANDARDS_COUNT) {
        if (!holdsNumbers(device_reply, start, count, standard))
            return;
        target->readStandardPart(in, start, count, standard);
    } else {
        // A reply naming an unknown standard is not stored but still counts toward the part
        // counter.
        qWarning().noquote() << tag() << ">> calib data reply names an unknown standard:" << standard;
    }
    if (target->advancePartCounter())
        requestNextDataParts();
}

void PRCalibTransfer::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                             ZData::TDeviceReply device_reply)
{
    switch (device_reply.header.command()) {
    case READ_CALIB_VCO:
        slotProcessCalibVCO(device_reply);
        break;
    case READ_CALIB_DATA:
        slotProcessCalibData(device_reply);
        break;
    case READ_CALIB_RANGE:
        slotProcessCalibRange(device_reply);
        break;
    default:
        break;
    }
    // Runs after every reply, including those dropped above and those with an unknown command.
    finishElement(current_process);
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessDeviceReply finished at " + now();
}

} // namespace CAL
} // namespace PR
} // namespace ZData
