// The vector classes' sweep loop: scan requests (0xDA00) one slice at a time, their replies, pause,
// rewind and a closed link.
//
// Reply payload (little-endian): count and a second value (floats), then the class's points.

#include "core/services/VNA/avnadatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VNA/ds/ascanaccumulator.h"
#include "core/services/abstract/arangesliced.h"
#include "core/services/abstract/devicereplies.h"

#include <QDateTime>
#include <QDebug>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace ZData {
namespace VNA {

namespace {

// Every scan request is queued under this one command id, and slotProcessDataScan handles the
// reply to it.
constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_SCAN_DATA);

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Milliseconds since the epoch as text, used only to time-stamp the trace lines.
QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

// The float at byte offset; 0 where the payload ends early.
float floatAt(const QByteArray& payload, int offset)
{
    // Fewer than four bytes left gives 0.0f. For example, a 10-byte payload read at offset 8 needs
    // bytes 8 to 11, and 12 > 10.
    if (offset < 0 || offset + 4 > payload.size())
        return 0.0f;
    // The four bytes are read as little-endian integer bits and then copied into a float, so the
    // float is correct whatever the host byte order is.
    const quint32 bits = qFromLittleEndian<quint32>(payload.constData() + offset);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// The index of the first of count points (point_size bytes each, after the 8-byte head) holding a
// float that is not finite; -1 when every value is a number.
int firstNonFinitePoint(const QByteArray& payload, int count, int point_size)
{
    // With point_size 8 there are 2 floats per point, and float k of point i sits at 8 + i*8 + 4k.
    // For example, point 2, float 1 is at offset 28.
    const int floats_per_point = point_size / 4;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < floats_per_point; ++k)
            if (!std::isfinite(floatAt(payload, 8 + i * point_size + 4 * k)))
                return i;
    return -1;
}

} // namespace

// Rejects the current reply without parsing it. The range goes back to its last point index so the
// same slice is asked for again. If rewinds or stops were waiting for this slice's boundary, they
// run now and the iteration is announced as finished instead of sending a new request.
void AVNADataScan::refuseScanReply(const QString& warning)
{
    _is_handling = false;
    qWarning().noquote() << tag() << warning;
    if (ZData::DS::ARangeSliced* range = slicedRange())
        range->revertToLastPointIndex();
    if (runBoundaryActions())
        emit signalFinishedIteration();
    else if (!isPaused())
        enqueueRequestScan();
}

// Clears the four request flags; _is_handling is left as it is.
void AVNADataScan::resetRequestFlags()
{
    _is_expecting = false;
    _was_sent = false;
    _was_replied = false;
    _is_queued = false;
}

// A request counts as in flight from the moment it is queued, through the time it is sent but
// unanswered, until its reply has been handled. requestAtIterationBoundary uses this to decide
// whether an action has to wait.
bool AVNADataScan::isRequestInFlight() const
{
    return _is_queued || (_was_sent && !_was_replied) || _is_handling;
}

void AVNADataScan::enqueueRequestScan()
{
    qDebug().noquote() << tag() << ">> enqueueRequestScan..";
    if (!mayEnqueue())
        return;
    if (isPaused()) {
        qDebug().noquote() << tag() << ">> paused, skipping enqueue";
        return;
    }
    // Keeps at most one scan request outstanding. A new one is queued only when none is queued and
    // the last one was answered or none was sent. For example, sent=true with replied=false only
    // logs a warning.
    if (!_is_queued && (_was_replied || !_was_sent)) {
        _is_queued = true;
        ZData::DM::CommandQueue::instance().push(
            SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestDataScan(header); }, 0, false);
        return;
    }
    qWarning().noquote() << tag()
                         << QStringLiteral(">> enq: req replied: %1, req sent: %2")
                                .arg(boolText(_was_replied), boolText(_was_sent));
}

void AVNADataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    // Cleared first because the element has now left the queue, whether or not a request follows.
    _is_queued = false;
    ZData::DS::ARangeSliced* range = slicedRange();
    if (!range) {
        // Unloaded while the request waited in the queue: nothing to ask, let the queue go on.
        ZData::DS::releaseQueueHead();
        return;
    }
    // getNextSlice moves the range on to the next slice. buildScanPayload may set options, which
    // are sent with the request.
    const QVector<quint64> slice = range->getNextSlice();
    quint16 options = 0;
    const QByteArray payload = buildScanPayload(slice, options);

    // These flags are set before sending, so the reply finds _is_expecting true and is parsed
    // rather than dropped.
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    ZData::MDevice::instance().sendRequest(header.command(), payload, options);
    qDebug().noquote() << tag()
                       << QStringLiteral(">> requestDataScan: was_sent=%1 was_replied=%2 is_expecting=%3 options=%4")
                              .arg(boolText(_was_sent), boolText(_was_replied), boolText(_is_expecting))
                              .arg(options);
}

// Makes the same cursor and flag moves as requestDataScan but sends nothing. Without a range it
// returns an empty slice and leaves every flag unchanged.
QVector<quint64> AVNADataScan::takeNextSliceForReply()
{
    ZData::DS::ARangeSliced* range = slicedRange();
    if (!range)
        return {};
    _is_queued = false;
    const QVector<quint64> slice = range->getNextSlice();
    _is_expecting = true;
    _was_sent = true;
    _was_replied = false;
    return slice;
}

void AVNADataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply)
{
    // The queue element is finished only when routeDeviceReply accepts the reply.
    if (routeDeviceReply(device_reply))
        ZData::DS::finishElementLater(current_process);
}

void AVNADataScan::slotProcessDataScan(ZData::TDeviceReply device_reply)
{
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessDataScan called at " + now();
    // The reply is marked as answered before any check, so enqueueRequestScan's gate lets the next
    // request through on every branch below.
    _was_sent = false;
    _was_replied = true;
    qDebug().noquote() << tag()
                       << QStringLiteral(">> slotProcessDataScan: was_sent=%1 was_replied=%2 is_expecting=%3")
                              .arg(boolText(_was_sent), boolText(_was_replied), boolText(_is_expecting));

    ZData::DS::ARangeSliced* range = slicedRange();
    // A reply arriving after slotStop cleared _is_expecting, or while no range is loaded, is not
    // parsed. Its slice is reverted so it is asked for again.
    if (!_is_expecting || !range) {
        if (!isPaused())
            enqueueRequestScan();
        qWarning().noquote() << tag() << ">> dropping scan request";
        qInfo().noquote() << tag() << ">> enqueued redundant request scan; reverting to last point index";
        if (range)
            range->revertToLastPointIndex();
        return;
    }

    // While this is true, isRequestInFlight stays true, so a rewind or stop asked for during
    // parsing waits for the boundary.
    _is_handling = true;
    // The point index where this slice's values will be stored, read before anything moves the
    // range.
    const int start_idx = range->getLastPointIndex();
    const QByteArray& payload = device_reply.data;
    const float announced = floatAt(payload, 0);
    const float second = floatAt(payload, 4);
    Q_UNUSED(second)

    const QVector<quint64>& last_slice = range->getSliceFrequencies();
    const int asked = last_slice.length();
    // A measured point only ever comes from a value the instrument sent for it: a reply that
    // announces fewer points than the slice asked for, holds fewer, or carries a value that is not a
    // number is not parsed, and the slice is asked for again.
    if (!std::isfinite(announced) || double(announced) < double(asked)) {
        refuseScanReply(QStringLiteral(">> scan reply announces %1 points, %2 asked for; asking again")
                            .arg(double(announced))
                            .arg(asked));
        return;
    }
    // The value is capped so it fits the ushort passed to emitParsedScanData. For example, 70000.0
    // becomes 65535.
    int count = announced > 65535.0f ? 65535 : int(announced);
    const int point_size = replyPointSize();
    // Counts only points wholly present after the 8-byte head. For example, 808 bytes with 8-byte
    // points gives 100, and a payload of 8 bytes or fewer gives 0.
    const int held = payload.size() > 8 ? (payload.size() - 8) / point_size : 0;
    if (held < asked) {
        refuseScanReply(QStringLiteral(">> short scan reply: %1 points announced, %2 held; asking again")
                            .arg(count)
                            .arg(held));
        return;
    }
    const int slice_length = count;
    Z_ASSERT(last_slice.length() == slice_length);
    // No point without a frequency of the slice.
    if (count > asked)
        count = asked;
    // Only the first count points are checked, and only for classes that refuse non-finite values.
    // A value of -1 lets the reply through.
    const int bad_point = refusesNonFiniteValues() ? firstNonFinitePoint(payload, count, point_size) : -1;
    if (bad_point >= 0) {
        refuseScanReply(QStringLiteral(">> scan reply carries a non-finite value at point %1; asking again")
                            .arg(bad_point));
        return;
    }

    // The points are parsed first, then announced from start_idx, then processed, all before the
    // progress and boundary handling below.
    parseScanReply(payload, start_idx, count);

    emitParsedScanData(uint(start_idx), ushort(count));
    processScanData(true);

    ++_slice_counter;
    range = slicedRange();
    const quint16 slices = range ? range->getSlicesCount() : 0;
    const quint16 divisor = slices == 0 ? 1 : slices;
    // With 4 slices, the successive replies report 25, 50, 75 and 100, and the counter then
    // restarts at 0. With no slices, the divisor is 1.
    emit signalReportScanProgress(ushort(_slice_counter * 100 / divisor));
    if (_slice_counter >= divisor)
        _slice_counter = 0;

    // Runs while _is_handling is still true; the flag is cleared only once the next request has
    // been decided.
    checkTerminationConditions();
    _is_handling = false;
    qDebug().noquote() << tag() << ">> [TRACE] slotProcessDataScan finished at " + now();
}

// When the range has reached its end and the loop is paused, this either runs the waiting actions
// and announces the finished iteration, or breaks the loop. In every other case it announces the
// next iteration, runs any waiting actions, and then finishes if paused or queues the next slice.
void AVNADataScan::checkTerminationConditions()
{
    qDebug().noquote() << tag() << ">> [TRACE] checkTerminationConditions called at " + now();
    ZData::DS::ARangeSliced* range = slicedRange();
    if (range && range->isReachedEnd()) {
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
    // An action such as slotRewind calls setIsPaused(true, true), so the check below then ends the
    // iteration instead of queueing another slice.
    runBoundaryActions();
    if (isPaused()) {
        emit signalFinishedIteration();
        return;
    }
    enqueueRequestScan();
    qDebug().noquote() << tag() << ">> [TRACE] checkTerminationConditions finished at " + now();
}

// Returns true when at least one action ran. The list is copied and cleared before running, so an
// action that queues another adds it to the emptied list, where it waits for the next boundary.
// Duplicates run once for each time they were appended.
bool AVNADataScan::runBoundaryActions()
{
    if (_boundary_actions.isEmpty())
        return false;
    const QVector<BoundaryAction> actions = _boundary_actions;
    _boundary_actions.clear();
    for (BoundaryAction action : actions)
        (this->*action)();
    return true;
}

void AVNADataScan::requestAtIterationBoundary(BoundaryAction action)
{
    // When paused or idle there is no slice to wait for, so the action runs at once and its end is
    // announced.
    if (isPaused() || !isRequestInFlight()) {
        (this->*action)();
        emit signalFinishedIteration();
        return;
    }
    _boundary_actions.append(action);
}

void AVNADataScan::dropPendingOneShots()
{
    _boundary_actions.clear();
}

void AVNADataScan::requestRewind()
{
    requestAtIterationBoundary(&AVNADataScan::slotRewind);
}

void AVNADataScan::slotStart()
{
    qDebug().noquote() << tag() << ">> slotStart..";
    qDebug().noquote() << tag() << ">> slotStart: " + flagsText();
    enqueueRequestScan();
}

void AVNADataScan::slotStop()
{
    // Clearing this sends the reply still in flight into the dropping branch of
    // slotProcessDataScan.
    _is_expecting = false;
    // The reply in flight will be dropped, so a rewind or stop waiting for its slice happens now.
    if (runBoundaryActions())
        emit signalFinishedIteration();
}

// Leaves _is_handling and the waiting boundary actions as they are.
void AVNADataScan::slotResetScan()
{
    qDebug().noquote() << tag() << ">> slotResetScan..";
    resetRequestFlags();
    if (ZData::DS::ARangeSliced* range = slicedRange())
        range->rewind(true);
}

void AVNADataScan::slotRewind()
{
    qWarning().noquote() << tag() << ">> slotRewind..";
    // Pausing first means the reset is not followed by a new request.
    setIsPaused(true, true);
    slotResetScan();
}

void AVNADataScan::slotSerialPortClosed()
{
    // Rewinds, stops and one-shots asked for in this connection never fire in a later one.
    dropPendingOneShots();
    // The pause comes before the flags are reset, so no request is queued on the closed link.
    setIsPaused(true, true);
    qDebug().noquote() << tag() << ">> slotSerialPortClosed: resetting flags";
    resetRequestFlags();
    if (ZData::DS::ARangeSliced* range = slicedRange())
        range->rewind(true);
    _use_cw_mode = false;
    emit signalChangedUseCWMode(false);
    onLinkClosed();
    qDebug().noquote() << tag() << ">> slotSerialPortClosed: " + flagsText();
}

QString AVNADataScan::flagsText() const
{
    return QStringLiteral("flags is_paused=%1 is_expecting=%2 was_sent=%3 was_replied=%4")
        .arg(boolText(isPaused()), boolText(_is_expecting), boolText(_was_sent), boolText(_was_replied));
}

quint16 AVNADataScan::progressPercent() const
{
    ZData::DS::ARangeSliced* range = slicedRange();
    const quint16 slices = range ? range->getSlicesCount() : 0;
    // Uses the same formula as the progress emitted per reply. For example, 3 of 4 slices gives
    // 75, and zero slices divides by 1.
    return quint16(_slice_counter * 100 / (slices == 0 ? 1 : slices));
}

} // namespace VNA
} // namespace ZData
