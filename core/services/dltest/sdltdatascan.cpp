/*
 * Runs the continuous debug-data sweep of the LINNET_TEST class: each request carries the next
 * slice of frequencies from the range, and each reply is checked, parsed into three per-channel
 * buffers and followed by the next request. Control goes from enqueueRequestScan through the
 * command queue to requestDataScan and the device, then from the device manager's reply signal, in
 * a later event-loop turn, to slotProcessDeviceReply, slotProcessScanData and
 * checkTerminationConditions, which queues again. The request flags shared by these steps keep at
 * most one element queued or awaiting a reply, and _is_expecting ties a reply to the range it was
 * asked for. loadResources has to run before loadConnections, since the range's update signal is
 * connected only when a range exists.
 */
#include "core/services/dltest/sdltdatascan.h"

#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/dltest/dltrangesliced.h"

#include <QDebug>
#include <QPointer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ZData {
namespace DLT {

namespace {

// Used both to queue requests and to pick this service's replies out of everything the device
// passes on.
constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_DBG_DATA);

const char* boolText(bool value)
{
    return value ? "true" : "false";
}

// Handed out by the const bufferOf while the buffers are not loaded, so readers get an empty
// vector instead of indexing an empty _buffers.
const QVector<ZData::TScanScalarPoint>& emptyPoints()
{
    static const QVector<ZData::TScanScalarPoint> empty;
    return empty;
}

// Copying the bits with memcpy reinterprets them as a float without a pointer cast between
// unrelated types.
float floatAt(const char* data)
{
    const quint32 bits = qFromLittleEndian<quint32>(data);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace

SDLTDataScan::SDLTDataScan()
{
    // Starts unloaded: paused, with no range, no buffers and every request flag cleared.
    unloadResources();
}

SDLTDataScan::~SDLTDataScan()
{
    // The pending rewind connection goes first, then the range this service owns.
    dropRewindOneShot();
    delete _scan_range;
    _scan_range = nullptr;
}

// ---- life cycle ---------------------------------------------------------------------------------

void SDLTDataScan::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Each load replaces the range object, so a pointer taken earlier from getScanRange no longer
    // holds, and the new range's signalUpdated is connected only by a later loadConnections.
    delete _scan_range;
    _scan_range = new DS::DLTRangeSliced();
    // One buffer per channel, indexed by channelIndex; each is left empty with room reserved for
    // BUFFER_RESERVE points.
    _buffers.resize(DLT_CHANNELS_COUNT);
    for (QVector<ZData::TScanScalarPoint>& buffer : _buffers) {
        buffer.resize(0);
        buffer.reserve(BUFFER_RESERVE);
    }
}

void SDLTDataScan::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // The rewind one-shot and the pause go first so nothing is queued while the range is deleted;
    // the cleared flags let the next load queue a request at once.
    dropRewindOneShot();
    setIsPaused(true, false);
    delete _scan_range;
    _scan_range = nullptr;
    slotClearBuffersData();
    _buffers.clear();
    resetRequestFlags();
}

bool SDLTDataScan::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    // Registers the reply type with Qt's meta-type system before any connection carries it.
    ZData::TDeviceReply::registerMetaType();
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    // Replies are handled in a later turn of the event loop, after the device manager is done with
    // them. The element travels as a guarded pointer: a closed link clears the queue before then.
    _reply_connection = connect(
        &device, &ZData::MDevice::signalExternalProcessDeviceReply, this,
        [this](ZData::DM::CommandQueueElem* current_process, const ZData::TDeviceReply& device_reply) {
            const QPointer<ZData::DM::CommandQueueElem> element(current_process);
            QMetaObject::invokeMethod(
                this, [this, element, device_reply] { slotProcessDeviceReply(element.data(), device_reply); },
                Qt::QueuedConnection);
        });
    connect(&device, &ZData::MDevice::signalStartupFinished, this, &SDLTDataScan::slotPostDeviceStartup);
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SDLTDataScan::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &SDLTDataScan::slotSerialPortClosed);
    // Connected only if loadResources already made a range; any change of the range then empties
    // the buffers and clears _is_expecting.
    if (_scan_range)
        connect(_scan_range, &DS::DLTRangeSliced::signalUpdated, this, &SDLTDataScan::slotClearBuffersData);
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SDLTDataScan::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SDLTDataScan::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SDLTDataScan::restoreSettings);
    return true;
}

bool SDLTDataScan::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    auto& device = ZData::MDevice::instance();
    auto& settings = ZCore::MSettings::instance();
    // The reply connection goes to a lambda, so it can only be broken through its stored handle,
    // not by naming a slot.
    disconnect(_reply_connection);
    _reply_connection = QMetaObject::Connection();
    disconnect(&device, &ZData::MDevice::signalStartupFinished, this, &SDLTDataScan::slotPostDeviceStartup);
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SDLTDataScan::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SDLTDataScan::slotSerialPortClosed);
    // Qt also ends this connection when unloadResources deletes the range, so after an unload
    // there is nothing left to disconnect.
    if (_scan_range)
        disconnect(_scan_range, &DS::DLTRangeSliced::signalUpdated, this, &SDLTDataScan::slotClearBuffersData);
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SDLTDataScan::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SDLTDataScan::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SDLTDataScan::restoreSettings);
    // A pending rewind would otherwise still fire on the next signalPreparingNextIteration.
    dropRewindOneShot();
    return true;
}

// ---- buffers ------------------------------------------------------------------------------------

QVector<ZData::TScanScalarPoint>& SDLTDataScan::bufferOf(EDLTScanChannels channel)
{
    // Unlike the const overload, this indexes _buffers directly, so the buffers have to be loaded;
    // values above 2 map to TRANSMITTED.
    return _buffers[channelIndex(channel)];
}

const QVector<ZData::TScanScalarPoint>& SDLTDataScan::bufferOf(EDLTScanChannels channel) const
{
    const int idx = channelIndex(channel);
    return idx < _buffers.size() ? _buffers.at(idx) : emptyPoints();
}

bool SDLTDataScan::hasScanData() const
{
    // False while unloaded; otherwise the range's has-data flag, which the first parsed reply
    // sets.
    return _scan_range && _scan_range->hasData();
}

int SDLTDataScan::getChannelPointsCount(EDLTScanChannels channel) const
{
    return bufferOf(channel).size();
}

void SDLTDataScan::copyChannelPoints(EDLTScanChannels channel, int start_idx, int length,
                                     QVector<ZData::TScanScalarPoint>& out) const
{
    // Emptied first, so every early return leaves out empty.
    out.resize(0);
    if (length <= 0)
        return;
    const QVector<ZData::TScanScalarPoint>& source = bufferOf(channel);
    if (start_idx < 0 || start_idx >= source.size())
        return;
    // Clipped to the buffer's end: start 8 and length 5 on 10 points copies 2.
    const int n = std::min(length, source.size() - start_idx);
    out.resize(n);
    std::copy(source.cbegin() + start_idx, source.cbegin() + start_idx + n, out.begin());
}

const QVector<ZData::TScanScalarPoint>& SDLTDataScan::getChannelPoints(EDLTScanChannels channel) const
{
    return bufferOf(channel);
}

bool SDLTDataScan::isValidPointIdx(EDLTScanChannels channel, int idx) const
{
    // The unsigned cast turns a negative index into a huge one, so one comparison rejects both
    // negatives and indexes past the end: -1 becomes 4294967295.
    return quint32(idx) < quint32(bufferOf(channel).size());
}

ZData::TScanScalarPoint SDLTDataScan::getChannelPoint(EDLTScanChannels channel, int idx) const
{
    const QVector<ZData::TScanScalarPoint>& points = bufferOf(channel);
    if (points.isEmpty())
        return ZData::TScanScalarPoint();
    // Clamped into the buffer: index 50 on 10 points gives point 9, and -3 gives point 0.
    return points.at(std::max(0, std::min(idx, points.size() - 1)));
}

void SDLTDataScan::slotClearBuffersData()
{
    qDebug().noquote() << tag() << ">> slotClearBuffersData..";
    // Whatever reply is on its way was asked for the range before this change.
    _is_expecting = false;
    for (QVector<ZData::TScanScalarPoint>& buffer : _buffers)
        buffer.resize(0);
}

// ---- loop ---------------------------------------------------------------------------------------

void SDLTDataScan::resetRequestFlags()
{
    // Clearing _was_sent is what lets enqueueRequestScan queue again after a reset.
    _is_running = false;
    _was_sent = false;
    _was_replied = false;
    _is_queued = false;
    _is_expecting = false;
}

void SDLTDataScan::enqueueRequestScan()
{
    // While paused nothing is queued and no warning is logged.
    if (isPaused())
        return;
    // Queues only when no element is waiting and the last request was answered or none is out,
    // which keeps at most one request in flight.
    if (!_is_queued && (_was_replied || !_was_sent)) {
        _is_queued = true;
        ZData::DM::CommandQueue::instance().push(
            SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestDataScan(header); }, 0, false);
        return;
    }
    // Reached while an element is still queued or a request still awaits its reply; nothing is
    // queued then.
    qWarning().noquote() << tag()
                         << QStringLiteral(">> enq: req replied: %1, req sent: %2")
                                .arg(boolText(_was_replied), boolText(_was_sent));
}

void SDLTDataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    // The queued element is now running, so a new one may be queued once its reply is handled.
    _is_queued = false;
    if (!_scan_range) {
        // Unloaded while the request waited in the queue: nothing to ask, let the queue go on.
        ZData::DM::CommandQueueElem* head = ZData::DM::CommandQueue::instance().head();
        if (head)
            QMetaObject::invokeMethod(head, [head] { emit head->signalFinishedWork(true); }, Qt::QueuedConnection);
        return;
    }
    // Taking the slice advances the range's walk; a refused or dropped reply reverts it, so the
    // same slice is asked for again.
    const QVector<quint64> slice = _scan_range->getNextSlice();
    // Eight bytes per frequency: a slice of 3 points gives a 24-byte payload, and 3 is passed to
    // sendRequest as the count.
    QByteArray payload(8 * slice.size(), Qt::Uninitialized);
    char* out = payload.data();
    for (quint64 frequency : slice) {
        qToLittleEndian<quint64>(frequency, out);
        out += 8;
    }
    // Set before sending so the reply is matched to this slice; any range change before the reply
    // arrives clears _is_expecting again.
    _is_running = true;
    _was_sent = true;
    _was_replied = false;
    _is_expecting = true;
    ZData::MDevice::instance().sendRequest(header.command(), payload, quint16(slice.size()));
}

QVector<quint64> SDLTDataScan::takeNextSliceForReply()
{
    if (!_scan_range)
        return {};
    // Same bookkeeping as requestDataScan, so the next reply passes the checks of
    // slotProcessScanData although no request went out.
    _is_queued = false;
    const QVector<quint64> slice = _scan_range->getNextSlice();
    _is_running = true;
    _was_sent = true;
    _was_replied = false;
    _is_expecting = true;
    return slice;
}

void SDLTDataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process,
                                          ZData::TDeviceReply device_reply)
{
    // Replies to other commands pass through this handler too; they are ignored, and their
    // elements are not finished here.
    if (device_reply.header.command() != SCAN_COMMAND)
        return;
    slotProcessScanData(device_reply);
    // Finish the element in a later turn, after this handler and everything it called: whatever the
    // handler queued is sent only once the current element is gone.
    if (current_process) {
        QMetaObject::invokeMethod(
            current_process, [current_process] { emit current_process->signalFinishedWork(true); },
            Qt::QueuedConnection);
    }
}

void SDLTDataScan::slotProcessScanData(ZData::TDeviceReply device_reply)
{
    // The reply counts as answered whether or not it is used, which is what lets
    // enqueueRequestScan queue the re-request below.
    _was_sent = false;
    _was_replied = true;
    // Stopped, unloaded, or asked for before the last range change: the reply's points are
    // dropped. Reverting after the enqueue still re-asks the same slice, since the queued sender
    // takes its slice only when it runs.
    if (!_is_running || !_is_expecting || !_scan_range) {
        if (!isPaused())
            enqueueRequestScan();
        qWarning().noquote() << tag() << ">> dropping scan request";
        qInfo().noquote() << tag() << ">> enqueued failed request scan; reverting to last point index";
        if (_scan_range)
            _scan_range->revertToLastPointIndex();
        return;
    }
    // Cleared before the checks, so a refused reply and a parsed one both leave no request
    // expected.
    _is_expecting = false;
    const QString refusal = refusalOf(device_reply);
    if (!refusal.isEmpty()) {
        // Nothing of a reply that does not answer the slice in full reaches the buffers: the slice
        // is asked for again.
        qWarning().noquote() << tag() << ">> refusing scan reply: " + refusal + "; asking again";
        _scan_range->revertToLastPointIndex();
        if (!isPaused())
            enqueueRequestScan();
        return;
    }
    // Taken as the buffer position of the slice's first point, so record i lands at start_idx + i.
    const int start_idx = _scan_range->getLastPointIndex();
    parseScanData(device_reply.data, start_idx, device_reply.header.options());
    // Set once per range; hasScanData reads it.
    if (!_scan_range->hasData())
        _scan_range->setHasData(true);
    // Emitted before the next request is queued, so views see the new points first.
    emit signalParsedScanData();
    checkTerminationConditions();
}

QString SDLTDataScan::refusalOf(const ZData::TDeviceReply& device_reply) const
{
    // The slice the range last handed out, which the reply has to match in length.
    const int slice_length = _scan_range->getSliceFrequencies().length();
    const int announced = device_reply.header.options();
    if (announced != slice_length)
        return QStringLiteral("%1 points announced for a slice of %2").arg(announced).arg(slice_length);
    const QByteArray& payload = device_reply.data;
    // Example: a slice of 4 points needs exactly 48 bytes; 47 or 60 are refused.
    if (payload.size() != slice_length * RECORD_SIZE)
        return QStringLiteral("%1 bytes held for %2 records of %3 bytes")
            .arg(payload.size())
            .arg(slice_length)
            .arg(RECORD_SIZE);
    const char* data = payload.constData();
    // Three floats per record, so value i sits at byte 4*i and belongs to point i/3 and channel
    // i%3: value 8 is point 2, TRANSMITTED.
    for (int i = 0; i < slice_length * DLT_CHANNELS_COUNT; ++i) {
        if (!std::isfinite(floatAt(data + 4 * i)))
            return QStringLiteral("point %1 holds a value that is not finite in channel %2")
                .arg(i / DLT_CHANNELS_COUNT)
                .arg(EnumPrinter::toString(EDLTScanChannels(i % DLT_CHANNELS_COUNT)));
    }
    return QString();
}

int SDLTDataScan::parseScanData(const QByteArray& payload, int start_idx, quint16 slice_length)
{
    const QVector<quint64>& last_slice = _scan_range->getSliceFrequencies();
    // No point without a frequency of the slice, and none past the whole records of the payload
    // (a reply is checked against its slice before it gets here).
    const int count = std::min({int(slice_length), last_slice.length(), payload.size() / RECORD_SIZE});
    // With a negative start or nothing to store, the buffers are left as they are.
    if (count <= 0 || start_idx < 0)
        return 0;
    // Buffers grow to cover the slice and never shrink here: start 100 with 50 points makes each
    // at least 150 long, and earlier points stay in place.
    const int needed = start_idx + count;
    for (QVector<ZData::TScanScalarPoint>& buffer : _buffers)
        if (buffer.size() < needed)
            buffer.resize(needed);
    const char* record = payload.constData();
    // Pointers to each channel's first slot of the slice, taken after the resize so a reallocation
    // cannot move them.
    ZData::TScanScalarPoint* channels[DLT_CHANNELS_COUNT];
    for (int k = 0; k < DLT_CHANNELS_COUNT; ++k)
        channels[k] = _buffers[k].data() + start_idx;
    for (int i = 0; i < count; ++i, record += RECORD_SIZE) {
        const quint64 frequency = last_slice.at(i);
        for (int k = 0; k < DLT_CHANNELS_COUNT; ++k)
            channels[k][i] = ZData::TScanScalarPoint(frequency, floatAt(record + 4 * k));
    }
    return count;
}

void SDLTDataScan::checkTerminationConditions()
{
    // At the end of the range signalProcessedLastSlice goes out; if paused, the loop stops here
    // without signalPreparingNextIteration, so a pending rewind does not fire.
    if (_scan_range && _scan_range->isReachedEnd()) {
        emit signalProcessedLastSlice();
        if (isPaused()) {
            qWarning().noquote() << tag() << ">> break scan loop";
            return;
        }
    }
    // A pending rewind fires here: slotRewind pauses, so the check below emits
    // signalFinishedIteration and queues nothing.
    emit signalPreparingNextIteration();
    if (isPaused()) {
        emit signalFinishedIteration();
        return;
    }
    enqueueRequestScan();
}

void SDLTDataScan::slotPostDeviceStartup()
{
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup..";
    // Only lifts the pause; no request is queued here.
    setIsPaused(false, true);
}

void SDLTDataScan::slotSerialPortClosed()
{
    qDebug().noquote() << tag() << ">> slotSerialPortClosed..";
    // A rewind asked for in this connection never fires in a later one.
    dropRewindOneShot();
    setIsPaused(true, true);
    // Drops the bookkeeping of a request that will never be answered, so the next connection can
    // queue at once.
    resetRequestFlags();
    if (_scan_range)
        _scan_range->rewind(true);
}

void SDLTDataScan::slotStart()
{
    qDebug().noquote() << tag() << ">> slotStart..";
    // Queues nothing while paused or while a request is queued or in flight.
    enqueueRequestScan();
}

void SDLTDataScan::slotStop()
{
    qDebug().noquote() << tag() << ">> slotStop..";
    // Only the running flag is cleared: a reply still on its way is then dropped and its slice
    // queued again, unless the scan is paused.
    _is_running = false;
}

void SDLTDataScan::slotResetScan()
{
    qDebug().noquote() << tag() << ">> slotResetScan..";
    if (_scan_range)
        _scan_range->rewind(true);
}

void SDLTDataScan::slotRewind()
{
    qWarning().noquote() << tag() << ">> slotRewind..";
    // Paused first, so the loop stops before the walk restarts.
    setIsPaused(true, true);
    slotResetScan();
}

void SDLTDataScan::requestRewind()
{
    if (isPaused()) {
        slotRewind();
        emit signalFinishedIteration();
        return;
    }
    // One pending rewind at a time: a second call while one waits is ignored.
    if (_rewind_one_shot)
        return;
    _rewind_one_shot = connect(this, &SDLTDataScan::signalPreparingNextIteration, this, [this] {
        // Dropped before rewinding, so the connection runs only once.
        dropRewindOneShot();
        slotRewind();
    });
}

void SDLTDataScan::dropRewindOneShot()
{
    if (_rewind_one_shot)
        disconnect(_rewind_one_shot);
    // Reset so the checks on _rewind_one_shot read it as absent.
    _rewind_one_shot = QMetaObject::Connection();
}

} // namespace DLT
} // namespace ZData
