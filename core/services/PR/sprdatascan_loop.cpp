// The PR sweep loop: scan requests (0xDA00) one slice at a time, their replies, pause, rewind,
// stop and CW mode.
//
// Scan request payload (little-endian): bandwidth index (1 byte), n (1 byte, 1..255), n frequencies
// in whole Hz (8 bytes each, signed); header options = the active channel. Reply payload: count and
// a second value (floats), then per point (re, im) of the requested channel, or (S11 re, S11 im,
// S21 re, S21 im) when both are requested. A reply too short for the slice asked is dropped and the
// slice asked for again. A CW request carries one frequency with options 0; its
// reply is not parsed.

#include "core/services/PR/sprdatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace ZData {
namespace PR {

namespace {

constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_SCAN_DATA);

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

// The float at byte offset; 0 where the payload ends early.
float floatAt(const QByteArray& payload, int offset)
{
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(payload.constData() + offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void appendFrequency(QByteArray& payload, quint64 frequency_hz)
{
    char bytes[8];
    qToLittleEndian<qint64>(qint64(frequency_hz), bytes);
    payload.append(bytes, 8);
}

} // namespace

void SPRDataScan::resetRequestFlags()
{
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    _is_queued = false;
}

bool SPRDataScan::isRequestInFlight() const
{
    return _is_queued || (_was_sent && !_was_replied) || _is_handling;
}

// Refused without queuing when calibration has failed and no calibration scan is running. The
// warning is logged once and is re-armed only by a call that gets past this gate with a
// calibration service present.
void SPRDataScan::enqueueRequestScan()
{
    qDebug().noquote() << tag() << ">> enqueueRequestScan..";
    if (_pr_calib && !_is_calibration_scan_active
        && _pr_calib->getCalibState() == SPRCalibration::ECalibrationState::Failed) {
        if (!_calib_gate_warned) {
            qWarning().noquote() << tag()
                                 << ">> calibration state prevents enqueuing scan: "
                                        + QString::number(int(_pr_calib->getCalibState()));
            _calib_gate_warned = true;
        }
        return;
    }
    if (_pr_calib)
        _calib_gate_warned = false;
    if (isPaused()) {
        qDebug().noquote() << tag() << ">> paused, skipping enqueue";
        return;
    }
    // Queues only when nothing is queued yet and the last request was answered or none was sent.
    // This keeps at most one slice request queued or outstanding. The queue later calls
    // requestDataScan with the header once this element reaches its head.
    if (!_is_queued && (_was_replied || !_was_sent)) {
        _is_queued = true;
        ZData::DM::CommandQueue::instance().push(
            SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestDataScan(header); }, 0, false);
        return;
    }
    // Reaching here means a request is already queued, or was sent and is still unanswered, so a
    // second one is not added.
    qWarning().noquote() << tag()
                         << QStringLiteral(">> enq: req replied: %1, req sent: %2")
                                .arg(boolText(_was_replied), boolText(_was_sent));
}

void SPRDataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    // Cleared before the early return, so the queued flag is also released when no range is
    // loaded.
    _is_queued = false;
    if (!_scan_range) {
        // Unloaded while the request waited in the queue: nothing to ask, let the queue go on.
        ZData::DM::CommandQueueElem* head = ZData::DM::CommandQueue::instance().head();
        if (head)
            QMetaObject::invokeMethod(head, [head] { emit head->signalFinishedWork(true); }, Qt::QueuedConnection);
        return;
    }
    // getNextSlice advances the range to the next slice. The payload is 2 header bytes plus 8 per
    // frequency, so a slice of 3 frequencies gives 26 bytes. The count byte keeps only the low 8
    // bits of the slice size.
    const QVector<quint64> slice = _scan_range->getNextSlice();
    QByteArray payload;
    payload.reserve(2 + 8 * slice.size());
    // The bandwidth index comes from the calibration service, or is 0 when there is none.
    payload.append(char(_pr_calib ? _pr_calib->getBandwidthIdx() : 0));
    payload.append(char(quint8(slice.size())));
    for (quint64 frequency : slice)
        appendFrequency(payload, frequency);

    // These flags are set before sendRequest so the reply handler finds _is_expecting true and
    // treats the reply as the answer to this slice.
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    ZData::MDevice::instance().sendRequest(header.command(), payload, quint16(_active_channel));
    qDebug().noquote() << tag()
                       << QStringLiteral(">> requestDataScan: was_sent=%1 was_replied=%2 is_expecting=%3 target_ch=%4")
                              .arg(boolText(_was_sent), boolText(_was_replied), boolText(_is_expecting),
                                   EnumPrinter::toString(_active_channel));
}

// Advances the range and marks a request as sent exactly as requestDataScan does, but builds and
// sends nothing. Without a range it returns an empty slice and leaves every flag untouched.
QVector<quint64> SPRDataScan::takeNextSliceForReply()
{
    if (!_scan_range)
        return {};
    _is_queued = false;
    const QVector<quint64> slice = _scan_range->getNextSlice();
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    return slice;
}

// The CW request sets none of the request flags. slotProcessDeviceReply therefore relies on
// _cw_request_active alone to recognise its reply and skip parsing.
void SPRDataScan::requestCWData(const ZData::TCommandHeader& header)
{
    QByteArray payload;
    payload.append(char(_pr_calib ? _pr_calib->getBandwidthIdx() : 0));
    payload.append(char(1));
    appendFrequency(payload, _cw_value.toWholeHz());
    qInfo().noquote() << tag()
                      << ">> requesting set generator mode for value: " + QString::number(_cw_value.toWholeHz());
    ZData::MDevice::instance().sendRequest(header.command(), payload, 0);
}

// Unlike enqueueRequestScan, this push has no pause, calibration or duplicate check, so each call
// queues one more CW request.
void SPRDataScan::pushCWRequest()
{
    ZData::DM::CommandQueue::instance().push(
        SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestCWData(header); }, 0, false);
}

void SPRDataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply)
{
    // Replies to other commands are ignored here, but their queue element is still finished below.
    if (device_reply.header.command() == SCAN_COMMAND) {
        // In CW mode the reply only marks the request as answered. signalCWModeEnabledSent fires
        // once for each time setUseCWMode arms _cw_enabled_notice.
        if (_cw_request_active) {
            _is_expecting = false;
            _was_sent = false;
            _was_replied = true;
            if (_cw_enabled_notice) {
                _cw_enabled_notice = false;
                emit signalCWModeEnabledSent();
            }
        } else {
            slotProcessDataScan(device_reply);
        }
    }
    // Finish the element in a later turn, after this handler and everything it called: whatever
    // the handler queued is sent only once the current element is gone.
    if (current_process) {
        QMetaObject::invokeMethod(
            current_process, [current_process] { emit current_process->signalFinishedWork(true); },
            Qt::QueuedConnection);
    }
}

void SPRDataScan::slotProcessDataScan(ZData::TDeviceReply device_reply)
{
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessDataScan called at " + now();
    // The request is marked as answered before anything else, so enqueueRequestScan accepts a new
    // request from any of the paths below.
    _was_sent = false;
    _was_replied = true;
    qDebug().noquote() << tag()
                       << QStringLiteral(">> slotProcessDataScan: was_sent=%1 was_replied=%2 is_expecting=%3")
                              .arg(boolText(_was_sent), boolText(_was_replied), boolText(_is_expecting));

    // A reply nobody waits for is dropped. This happens after slotStop cleared _is_expecting, or
    // when no range is loaded. The range goes back to the last point index so the same slice is
    // asked for again.
    if (!_is_expecting || !_scan_range) {
        if (!isPaused())
            enqueueRequestScan();
        qWarning().noquote() << tag() << ">> dropping scan request";
        qInfo().noquote() << tag() << ">> enqueued redundant request scan; reverting to last point index";
        if (_scan_range)
            _scan_range->revertToLastPointIndex();
        return;
    }

    _is_handling = true;
    // Index of the first point of the slice just received, taken before parsing moves anything.
    const int start_idx = _scan_range->getLastPointIndex();
    const QByteArray& payload = device_reply.data;
    // The point count arrives as a float. NaN or a negative value becomes 0, anything above 65535
    // becomes 65535, and the rest is truncated, so 12.7 gives 12.
    double announced = double(floatAt(payload, 0));
    const float second = floatAt(payload, 4);
    Q_UNUSED(second)
    if (!std::isfinite(announced) || announced < 0.0)
        announced = 0.0;
    if (announced > 65535.0)
        announced = 65535.0;
    int count = int(announced);

    const QVector<quint64>& last_slice = _scan_range->getSliceFrequencies();
    // A reply holding fewer points than the slice asked for is not parsed: a measured 0 never comes
    // from bytes that did not arrive. The slice is asked for again.
    const int point_size = _active_channel == EPRScanChannels::S11_S21 ? 16 : 8;
    // Points that fit after the 8-byte header. For example, 88 bytes hold 10 points for a single
    // channel but only 5 when both channels are requested.
    const int held = payload.size() > 8 ? (payload.size() - 8) / point_size : 0;
    if (held < last_slice.length()) {
        _is_handling = false;
        qWarning().noquote() << tag()
                             << QStringLiteral(">> short scan reply: %1 points announced, %2 held; asking again")
                                    .arg(count)
                                    .arg(held);
        // Pending rewinds or stops run before the slice is requested again. If any ran, the
        // iteration is announced as finished instead of re-requesting.
        _scan_range->revertToLastPointIndex();
        if (runBoundaryActions())
            emit signalFinishedIteration();
        else if (!isPaused())
            enqueueRequestScan();
        return;
    }
    const int slice_length = count;
    Z_ASSERT(last_slice.length() == slice_length);
    // No point without a frequency of the slice.
    if (count > last_slice.length())
        count = last_slice.length();

    if (_active_channel == EPRScanChannels::S11_S21)
        parseBothChannelsData(payload, start_idx, count);
    else
        parseChannelData(_active_channel, payload, start_idx, count);

    emit signalParsedScanChannelData(_active_channel, uint(start_idx), ushort(count));
    processChannelsData(true);

    // Progress is a percentage of the slices done. With 4 slices, successive replies report 25,
    // 50, 75 and 100, then the counter starts again at 0. A range with 0 slices divides by 1.
    ++_slice_counter;
    const quint16 slices = _scan_range ? _scan_range->getSlicesCount() : 0;
    const quint16 divisor = slices == 0 ? 1 : slices;
    emit signalReportScanProgress(ushort(_slice_counter * 100 / divisor));
    if (_slice_counter >= divisor)
        _slice_counter = 0;

    // _is_handling stays true until the check returns. A rewind or stop requested from a handler
    // of the signals emitted there is therefore queued as a boundary action rather than run at
    // once.
    checkTerminationConditions();
    _is_handling = false;
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessDataScan finished at " + now();
}

// Point i is read at byte 8 + 8·i as (re, im). frequencies.value(i) gives 0 past the end of the
// slice. The points go to the channel's accumulator at start_idx, or nowhere when accumulatorOf
// returns null.
void SPRDataScan::parseChannelData(EPRScanChannels channel, const QByteArray& payload, int start_idx, int count)
{
    const QVector<quint64>& frequencies = _scan_range->getSliceFrequencies();
    QVector<ZData::TScanPoint> points(count);
    for (int i = 0; i < count; ++i) {
        const int offset = 8 + 8 * i;
        points[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset), floatAt(payload, offset + 4)});
    }
    DS::PRDataScanAccumulator* accumulator = accumulatorOf(channel);
    if (accumulator)
        accumulator->addPoints(points, quint16(start_idx), quint16(count));
}

// Each point takes 16 bytes: S11 (re, im) first, then S21. The first two accumulators receive S11
// and S21 in that order. With fewer than two accumulators the parsed points are discarded.
void SPRDataScan::parseBothChannelsData(const QByteArray& payload, int start_idx, int count)
{
    const QVector<quint64>& frequencies = _scan_range->getSliceFrequencies();
    QVector<ZData::TScanPoint> s11(count);
    QVector<ZData::TScanPoint> s21(count);
    for (int i = 0; i < count; ++i) {
        const int offset = 8 + 16 * i;
        s11[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset), floatAt(payload, offset + 4)});
        s21[i] = ZData::TScanPoint(frequencies.value(i), {floatAt(payload, offset + 8), floatAt(payload, offset + 12)});
    }
    if (_accumulators.size() >= 2) {
        _accumulators.at(0)->addPoints(s11, quint16(start_idx), quint16(count));
        _accumulators.at(1)->addPoints(s21, quint16(start_idx), quint16(count));
    }
}

void SPRDataScan::checkTerminationConditions()
{
    qDebug().noquote() << tag() << ">> [TRACE] checkTerminationConditions called at " + now();
    // At the end of the range, a paused sweep stops here. Any pending boundary actions run first
    // and are announced with signalFinishedIteration. A sweep that is not paused goes on to the
    // next iteration like any other slice.
    if (_scan_range && _scan_range->isReachedEnd()) {
        emit signalProcessedLastSlice();
        if (isPaused()) {
            // A rewind or stop asked for during this slice still happens and is announced.
            if (runBoundaryActions()) {
                emit signalFinishedIteration();
                return;
            }
            qWarning().noquote() << tag() << ">> break scan loop";
            return;
        }
    }
    emit signalPreparingNextIteration();
    // A rewind or stop run here pauses the sweep, so the loop ends with signalFinishedIteration
    // instead of requesting the next slice.
    runBoundaryActions();
    if (isPaused()) {
        emit signalFinishedIteration();
        return;
    }
    enqueueRequestScan();
    qDebug().noquote() << tag() << ">> [TRACE] checkTerminationConditions finished at " + now();
}

// The list is copied and cleared before the actions run. An action queued while they run is then
// kept for the next boundary instead of being run or cleared in this pass. Returns true when at
// least one action ran.
bool SPRDataScan::runBoundaryActions()
{
    if (_boundary_actions.isEmpty())
        return false;
    const QVector<BoundaryAction> actions = _boundary_actions;
    _boundary_actions.clear();
    for (BoundaryAction action : actions)
        (this->*action)();
    return true;
}

// Runs the action at once when paused or when no request is in flight. Otherwise it waits until
// the current reply is handled or slotStop is called. Asking twice queues it twice.
void SPRDataScan::requestAtIterationBoundary(BoundaryAction action)
{
    if (isPaused() || !isRequestInFlight()) {
        (this->*action)();
        emit signalFinishedIteration();
        return;
    }
    _boundary_actions.append(action);
}

// Clears pending rewinds and stops and disconnects the CW one-shot if it is armed, so none of them
// can fire later.
void SPRDataScan::dropPendingOneShots()
{
    _boundary_actions.clear();
    if (_cw_one_shot)
        disconnect(_cw_one_shot);
    _cw_one_shot = QMetaObject::Connection();
}

void SPRDataScan::requestRewind()
{
    requestAtIterationBoundary(&SPRDataScan::slotRewind);
}

void SPRDataScan::requestSystemStop()
{
    requestAtIterationBoundary(&SPRDataScan::slotSystemStop);
}

void SPRDataScan::slotStart()
{
    qDebug().noquote() << tag() << ">> slotStart..";
    qDebug().noquote() << tag() << ">> slotStart: " + flagsText();
    // Only queues a request. The pause and calibration gates in enqueueRequestScan still apply,
    // and nothing here unpauses.
    enqueueRequestScan();
}

void SPRDataScan::slotStop()
{
    // Cleared so the reply still in flight is dropped by slotProcessDataScan.
    _is_expecting = false;
    // The reply in flight will be dropped, so a rewind or stop waiting for its slice happens now.
    if (runBoundaryActions())
        emit signalFinishedIteration();
}

void SPRDataScan::slotResetScan()
{
    qDebug().noquote() << tag() << ">> slotResetScan..";
    // Flags are cleared before the range rewinds, so the next enqueueRequestScan is accepted as a
    // fresh first request.
    resetRequestFlags();
    if (_scan_range)
        _scan_range->rewind(true);
}

void SPRDataScan::slotRewind()
{
    qWarning().noquote() << tag() << ">> slotRewind..";
    // Pausing first keeps the handling of any later reply from requesting a new slice before the
    // reset.
    setIsPaused(true, true);
    slotResetScan();
}

void SPRDataScan::slotSystemStop()
{
    qWarning().noquote() << tag() << ">> slotSystemStop..";
    setIsPaused(true, true);
}

void SPRDataScan::setUseCWMode(bool on)
{
    // Cleared on every call, even when the mode does not change.
    _cw_request_active = false;
    if (on == _use_cw_mode)
        return;
    _use_cw_mode = on;
    qInfo().noquote() << tag() << QStringLiteral(">> changed cw mode to: %1").arg(boolText(on));
    emit signalChangedUseCWMode(on);
    if (on) {
        qWarning().noquote() << tag() << ">> shutting down scanner..";
        // The one-shot is connected before requestSystemStop. An idle sweep stops at once and
        // emits signalFinishedIteration synchronously, and the connection must already exist to
        // catch it. The handler disconnects itself, so the CW request is pushed once.
        _cw_one_shot = connect(this, &SPRDataScan::signalFinishedIteration, this, [this] {
            disconnect(_cw_one_shot);
            _cw_one_shot = QMetaObject::Connection();
            _cw_request_active = true;
            _cw_enabled_notice = true;
            pushCWRequest();
        });
        requestSystemStop();
        return;
    }
    // Switched off before the sweep came to rest: the stop and the CW request are no longer wanted.
    if (_cw_one_shot) {
        disconnect(_cw_one_shot);
        _cw_one_shot = QMetaObject::Connection();
        _boundary_actions.removeOne(&SPRDataScan::slotSystemStop);
    }
    qWarning().noquote() << tag() << ">> firing up scanner..";
    // Unpausing does not queue a request by itself. signalCWModeEnabledSent is also emitted when
    // CW mode is switched off.
    setIsPaused(false, true);
    emit signalCWModeEnabledSent();
}

void SPRDataScan::setCWModeValue(ZCommon::TFrequency value)
{
    _cw_value = value;
    qDebug().noquote() << tag() << ">> changed cw value to: " + QString::number(_cw_value.toWholeHz());
    // While CW mode is on, each new value pushes a fresh CW request.
    if (_use_cw_mode)
        pushCWRequest();
}

void SPRDataScan::slotSerialPortClosed()
{
    // Rewinds, stops and the CW request asked for in this connection never fire in a later one.
    dropPendingOneShots();
    setIsPaused(true, true);
    qDebug().noquote() << tag() << ">> slotSerialPortClosed: resetting flags";
    resetRequestFlags();
    _cw_enabled_notice = false;
    if (_scan_range)
        _scan_range->rewind(true);
    // CW mode is cleared directly rather than through setUseCWMode, and
    // signalChangedUseCWMode(false) is emitted even when it was already off.
    _use_cw_mode = false;
    emit signalChangedUseCWMode(false);
    _cw_request_active = false;
    _is_calibration_scan_active = false;
    qDebug().noquote() << tag() << ">> slotSerialPortClosed: " + flagsText();
}

} // namespace PR
} // namespace ZData
