// The SSA sweep loop: scan requests (0xDA00) one slice at a time, their replies, the range
// rotation, pause, reset, rewind and system stop, a closed link, and the set-generator request
// (0xDA01).
//
// Scan request payload (little-endian, 21 bytes): slice start and stop in whole Hz (int64 each),
// the slice's point count (int16), the range's bandwidth index, scan mode and RF input index (int8
// each). Reply: n = payload / 8 points, n frequencies in MHz then n levels in dBm (float32 each).
// A reply is stored only when it holds every point of the slice, each a finite number, each
// frequency within the slice (half a step of tolerance); otherwise the slice is asked for again.
// Set-generator payload (10 bytes): target frequency in whole Hz (int64), output index and mode
// (int8 each); its reply is not read.

#include "core/services/ssa/sssadatascan.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/abstract/devicereplies.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssadatascanprocessor.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"

#include <QDataStream>
#include <QDebug>
#include <QtEndian>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace ZData {
namespace SSA {

namespace {

constexpr quint16 SCAN_COMMAND = quint16(ZData::EDeviceCommands::DA_GET_SCAN_DATA);
constexpr quint16 GENERATOR_COMMAND = quint16(ZData::EDeviceCommands::DA_SET_GENERATOR);

QDataStream& littleEndian(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    return stream;
}

// The exponent bits of a float: all set for NaN and the infinities.
constexpr quint32 EXPONENT_BITS = 0x7f800000u;

// A float's bits as a signed integer of the same order (negative floats count down from -1): for
// any two floats that are not NaN, a < b exactly when their ordered bits are; a NaN's lie beyond
// those of the infinity of its sign.
inline qint32 orderedBits(quint32 bits)
{
    return qint32(bits ^ (quint32(qint32(bits) >> 31) & 0x7fffffffu));
}

inline qint32 orderedBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return orderedBits(bits);
}

} // namespace

void SSSADataScan::resetRequestFlags()
{
    _is_expecting = false;
    _is_queued = false;
    _is_awaited = false;
    _is_handling = false;
}

// ---- requests -----------------------------------------------------------------------------------

void SSSADataScan::enqueueRequestScan()
{
    if (ZData::MDevice::instance().deviceInfo().state() != ZData::EDeviceStates::MAINAPP)
        return;
    if (isPaused())
        return;
    if (_is_queued || _is_awaited) {
        qDebug().noquote() << tag() << ">> a scan request is pending, not queuing another";
        return;
    }
    _is_queued = true;
    ZData::DM::CommandQueue::instance().push(
        SCAN_COMMAND, [this](const ZData::TCommandHeader& header) { requestDataScan(header); }, 0, false);
}

void SSSADataScan::requestDataScan(const ZData::TCommandHeader& header)
{
    DS::SSARangeSliced* scan_range = getCurrentScanRange();
    // An element queued before an unload or a closed link (its flag is gone) sends nothing.
    if (!_is_queued || !scan_range || !ZData::MDevice::instance().isAnyLinkOpen()) {
        _is_queued = false;
        ZData::DS::releaseQueueHead();
        return;
    }
    qint64 start_hz = 0;
    qint64 stop_hz = 0;
    qint16 count = 0;
    takeNextSlice(*scan_range, start_hz, stop_hz, count);

    QByteArray payload;
    payload.reserve(SCAN_REQUEST_SIZE);
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        littleEndian(stream) << start_hz << stop_hz << count << qint8(scan_range->getBWIndex())
                             << qint8(scan_range->getScanMode()) << qint8(scan_range->getRFIIndex());
    }
    ZData::MDevice::instance().sendRequest(header.command(), payload, 0);
}

void SSSADataScan::takeNextSlice(DS::SSARangeSliced& scan_range, qint64& start_hz, qint64& stop_hz, qint16& count)
{
    _is_queued = false;
    scan_range.getNextSlice(start_hz, stop_hz, count);
    _request_range = _current_range;
    _request_start = scan_range.getSliceStartIndex();
    _request_count = quint16(std::max<qint16>(count, 0));
    _request_generation = _range_generations.value(int(_current_range));
    _is_expecting = true;
    _is_awaited = true;
}

bool SSSADataScan::takeNextSliceForReply(quint16* start_idx, quint16* count)
{
    DS::SSARangeSliced* scan_range = getCurrentScanRange();
    if (!scan_range)
        return false;
    qint64 start_hz = 0;
    qint64 stop_hz = 0;
    qint16 points = 0;
    takeNextSlice(*scan_range, start_hz, stop_hz, points);
    if (start_idx)
        *start_idx = _request_start;
    if (count)
        *count = _request_count;
    return true;
}

void SSSADataScan::enqueueRequestSetGenerator()
{
    ZData::DM::CommandQueue::instance().push(
        GENERATOR_COMMAND, [this](const ZData::TCommandHeader& header) { requestSetGenerator(header); }, 0, false);
}

void SSSADataScan::requestSetGenerator(const ZData::TCommandHeader& header)
{
    // An element queued before an unload or a closed link sends nothing.
    if (!_scan_generator || !ZData::MDevice::instance().isAnyLinkOpen()) {
        ZData::DS::releaseQueueHead();
        return;
    }
    QByteArray payload;
    {
        QDataStream stream(&payload, QIODevice::WriteOnly);
        littleEndian(stream) << qint64(_scan_generator->getTargetFreq().toWholeHz())
                             << qint8(_scan_generator->getRFOIndex()) << qint8(_scan_generator->getMode());
    }
    ZData::MDevice::instance().sendRequest(header.command(), payload, 0);
}

// ---- replies ------------------------------------------------------------------------------------

void SSSADataScan::slotProcessDeviceReply(ZData::DM::CommandQueueElem* current_process, ZData::TDeviceReply device_reply)
{
    const quint16 command = device_reply.header.command();
    if (command == SCAN_COMMAND)
        processScanReply(device_reply);
    else if (command != GENERATOR_COMMAND)
        return; // another service's reply
    ZData::DS::finishElementLater(current_process);
}

void SSSADataScan::processScanReply(const ZData::TDeviceReply& device_reply)
{
    if (!_is_awaited) {
        qWarning().noquote() << tag() << ">> got a scan reply no request is waiting for, ignoring";
        return;
    }
    _is_awaited = false;
    DS::SSADataScanAccumulator* accumulator = getAccumulator(_request_range);
    DS::SSARangeSliced* scan_range = accumulator ? accumulator->getScanRange() : nullptr;
    if (!_is_expecting || !scan_range) {
        // Paused, reset or closed while the request was out: the slice is asked for again.
        if (!isPaused())
            enqueueRequestScan();
        qWarning().noquote() << tag() << ">> dropping scan request";
        qInfo().noquote() << tag() << ">> enqueued redundant request scan; reverting to last point index";
        if (scan_range)
            scan_range->revertPointIndex();
        return;
    }

    _is_handling = true;
    if (_range_generations.value(int(_request_range)) != _request_generation) {
        // The range changed after the request went out and its walk restarted: nothing of the old
        // window is stored.
        qWarning().noquote() << tag() << ">> dropping scan request";
        _range_finished = false;
    } else {
        const QByteArray& payload = device_reply.data;
        const int held = payload.size() / 8;
        const int stored = std::min(held, int(_request_count));
        QVector<DS::SSAScanPoint> points;
        const SliceBounds bounds = sliceBounds(*scan_range);
        const bool within = parseScanReply(payload, stored, points, bounds);
        const QString fault = held < int(_request_count) ? shortReplyText(held)
                              : within                   ? QString()
                                                         : scanReplyFault(points, bounds);
        if (!fault.isEmpty()) {
            askSliceAgain(*scan_range, fault);
            return;
        }
        if (int(_request_start) > accumulator->getPoints().size()) {
            // The range's buffer was emptied in the middle of a pass (a calibration finished or was
            // removed): the slice would leave the points before it unmeasured, so the pass starts
            // over at the range's first point.
            qInfo().noquote() << tag() << ">> range buffer emptied mid-pass; sweeping it again from its first point";
            scan_range->rewindSlices(true);
            askSliceAgain(*scan_range, QString());
            return;
        }
        const int kept = accumulator->addPoints(points, _request_start, quint16(stored));
        emit signalParsedScanRangeData(_request_range, _request_start, quint16(stored));
        processRangeData(_request_range, _request_start, kept);
    }
    advanceRange();
    checkTerminationConditions();
    _is_handling = false;
}

QString SSSADataScan::shortReplyText(int held) const
{
    return QStringLiteral("short scan reply: %1 points for a slice of %2").arg(held).arg(_request_count);
}

SSSADataScan::SliceBounds SSSADataScan::sliceBounds(const DS::SSARangeSliced& scan_range) const
{
    // The slice's points lie on the range's grid; a reply's frequency may be off by half a step
    // and by the rounding of its 32-bit float. The bounds are the reply's own 32-bit floats,
    // rounded outwards.
    SliceBounds bounds;
    const double step = scan_range.getStep().toHz();
    const double first_hz = scan_range.getStart().toHz() + double(_request_start) * step;
    const double last_hz = first_hz + double(std::max(int(_request_count) - 1, 0)) * step;
    bounds.first_mhz = first_hz / 1e6;
    bounds.last_mhz = last_hz / 1e6;
    const double low_mhz = (first_hz - step / 2.0 - std::abs(first_hz) * double(FLT_EPSILON)) / 1e6;
    const double high_mhz = (last_hz + step / 2.0 + std::abs(last_hz) * double(FLT_EPSILON)) / 1e6;
    bounds.low = float(low_mhz);
    if (double(bounds.low) > low_mhz)
        bounds.low = std::nextafter(bounds.low, -FLT_MAX);
    bounds.high = float(high_mhz);
    if (double(bounds.high) < high_mhz)
        bounds.high = std::nextafter(bounds.high, FLT_MAX);
    return bounds;
}

QString SSSADataScan::scanReplyFault(const QVector<DS::SSAScanPoint>& points, const SliceBounds& bounds) const
{
    for (int i = 0; i < points.size(); ++i) {
        const DS::SSAScanPoint& point = points.at(i);
        if (!std::isfinite(point.frequency) || !std::isfinite(point.level))
            return QStringLiteral("scan reply point %1 is not a finite number").arg(i);
        if (!(point.frequency >= bounds.low && point.frequency <= bounds.high))
            return QStringLiteral("scan reply point %1 at %2 MHz lies outside the slice %3 .. %4 MHz")
                .arg(i)
                .arg(double(point.frequency), 0, 'f', 6)
                .arg(bounds.first_mhz, 0, 'f', 6)
                .arg(bounds.last_mhz, 0, 'f', 6);
    }
    return QString();
}

void SSSADataScan::askSliceAgain(DS::SSARangeSliced& scan_range, const QString& fault)
{
    // Nothing of the reply is stored: the slice is asked for again, as a lost reply's would be.
    if (!fault.isEmpty()) {
        qWarning().noquote() << tag() << ">> " + fault + "; asking again";
        scan_range.revertPointIndex();
    }
    _range_finished = false;
    _is_handling = false;
    if (runBoundaryActions())
        emit signalFinishedIteration();
    else if (!isPaused())
        enqueueRequestScan();
}

bool SSSADataScan::parseScanReply(const QByteArray& payload, int stored, QVector<DS::SSAScanPoint>& points,
                                  const SliceBounds& bounds) const
{
    // The frequencies come first, the levels follow the payload's own count of frequencies. Each
    // point is checked as it is read, on the floats' bits and without a branch (a per-point float
    // comparison costs more than the rest of the reply's handling): a frequency's bits mapped to
    // an integer of the same order lie between the bounds' (a NaN lies beyond either end), and a
    // level's exponent is not all ones (NaN or infinity).
    const int held = payload.size() / 8;
    stored = std::max(0, std::min(stored, held));
    points.resize(stored);
    const uchar* frequencies = reinterpret_cast<const uchar*>(payload.constData());
    const uchar* levels = frequencies + qptrdiff(held) * 4;
    DS::SSAScanPoint* out = points.data();
    const qint32 low = orderedBits(bounds.low);
    const qint32 high = orderedBits(bounds.high);
    quint32 outside = 0;
    for (int i = 0; i < stored; ++i) {
        const quint32 frequency_bits = qFromLittleEndian<quint32>(frequencies + 4 * i);
        const quint32 level_bits = qFromLittleEndian<quint32>(levels + 4 * i);
        std::memcpy(&out[i].frequency, &frequency_bits, sizeof(float));
        std::memcpy(&out[i].level, &level_bits, sizeof(float));
        const qint32 ordered = orderedBits(frequency_bits);
        outside |= quint32(ordered < low) | quint32(ordered > high)
                   | quint32((level_bits & EXPONENT_BITS) == EXPONENT_BITS);
    }
    return outside == 0;
}

void SSSADataScan::processRangeData(ESSARangeNo range_no, int slice_start, int slice_count)
{
    if (range_no == ESSARangeNo::FIRST) {
        DS::SSADataScanAccumulator* scan_accumulator = getAccumulator(range_no);
        Z_ASSERT((scan_accumulator) != nullptr);
        Z_ASSERT((_data_scan_processor) != nullptr);
        if (scan_accumulator && _data_scan_processor) {
            if (slice_count >= 0)
                _data_scan_processor->processSlice(*scan_accumulator, slice_start, slice_count);
            else
                _data_scan_processor->process(scan_accumulator->getPoints());
        }
    }
    emit signalProcessedScanRangeData(range_no);
}

void SSSADataScan::updateNextRange()
{
    _next_range = rotationRangeAfter(_current_range);
}

void SSSADataScan::advanceRange()
{
    if (!_range_finished)
        return;
    _range_finished = false;
    // The next range kept by a rewind may have lost its view since.
    _current_range = mayRequestRange(_next_range) ? _next_range : rotationRangeAfter(_current_range);
    updateNextRange();
}

void SSSADataScan::slotScanRangeReachedEnd()
{
    _range_finished = true;
}

// ---- loop ---------------------------------------------------------------------------------------

void SSSADataScan::checkTerminationConditions()
{
    DS::SSARangeSliced* current_scan_range = getCurrentScanRange();
    Z_ASSERT((current_scan_range) != nullptr);
    if (current_scan_range && current_scan_range->isReachedEnd()) {
        emit signalProcessedLastRangeSlice(current_scan_range->getRangeNo());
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
    runBoundaryActions();
    if (isPaused()) {
        emit signalFinishedIteration();
        return;
    }
    enqueueRequestScan();
}

void SSSADataScan::atIterationBoundary(const BoundaryAction& action)
{
    if (isPaused() || !(_is_queued || _is_awaited || _is_handling)) {
        runBoundaryAction(action);
        emit signalFinishedIteration();
        return;
    }
    _boundary_actions.append(action);
}

void SSSADataScan::runBoundaryAction(const BoundaryAction& action)
{
    if (action.rewind)
        slotRewind(action.range_no);
    else
        slotSystemStop();
}

bool SSSADataScan::runBoundaryActions()
{
    if (_boundary_actions.isEmpty())
        return false;
    const QVector<BoundaryAction> actions = _boundary_actions;
    _boundary_actions.clear();
    for (const BoundaryAction& action : actions)
        runBoundaryAction(action);
    return true;
}

void SSSADataScan::requestRewind(ESSARangeNo range_no)
{
    atIterationBoundary(BoundaryAction{true, range_no});
}

void SSSADataScan::requestSystemStop()
{
    atIterationBoundary(BoundaryAction{false, ESSARangeNo::FIRST});
}

void SSSADataScan::slotStart()
{
    qDebug().noquote() << tag() << ">> slotStart..";
    enqueueRequestScan();
}

void SSSADataScan::slotStop()
{
    _is_expecting = false;
    // The reply in flight will be dropped, so a rewind or stop waiting for its slice happens now.
    if (runBoundaryActions())
        emit signalFinishedIteration();
}

void SSSADataScan::slotResetScan()
{
    qDebug().noquote() << tag() << ">> slotResetScan..";
    _is_expecting = false;
    _range_finished = false;
    if (DS::SSARangeSliced* scan_range = getCurrentScanRange())
        scan_range->resetSlices(true);
}

void SSSADataScan::slotRewind(ESSARangeNo range_no)
{
    qWarning().noquote() << tag() << ">> slotRewind..";
    setIsPaused(true, true);
    if (!mayRequestRange(range_no)) {
        // No view shows the range (its view may have been switched off while the rewind waited for
        // the reply in flight): its walk starts over, and the sweep goes on with the ranges shown.
        _is_expecting = false;
        if (DS::SSARangeSliced* scan_range = getScanRange(range_no))
            scan_range->resetSlices(true);
        return;
    }
    _next_range = _current_range;
    _current_range = range_no;
    slotResetScan();
}

void SSSADataScan::slotSystemStop()
{
    qWarning().noquote() << tag() << ">> slotSystemStop..";
    setIsPaused(true, true);
}

// ---- device events ------------------------------------------------------------------------------

void SSSADataScan::slotPostDeviceStartup()
{
    qDebug().noquote() << tag() << ">> slotPostDeviceStartup..";
    Z_ASSERT((_scan_generator) != nullptr);
    if (!_scan_generator)
        return;
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators)) {
        const bool first = accumulator->getRangeNo() == ESSARangeNo::FIRST;
        accumulator->getScanRange()->applyGeneratorMode(
            first ? ESSAGeneratorMode(_scan_generator->getMode()) : ESSAGeneratorMode::DISABLED);
    }
    setIsPaused(false, true);
}

void SSSADataScan::slotSerialPortClosed()
{
    qDebug().noquote() << tag() << ">> slotSerialPortClosed..";
    // Rewinds, stops and generator changes asked for in this connection never act in a later one.
    _boundary_actions.clear();
    if (_scan_generator)
        _scan_generator->dropPendingModeChanges();
    setIsPaused(true, true);
    resetRequestFlags();
    _range_finished = false;
    _current_range = ESSARangeNo::FIRST;
    for (DS::SSADataScanAccumulator* accumulator : qAsConst(_accumulators))
        accumulator->getScanRange()->resetSlices(true);
    _options_parsed = false;
    _max_ranges = 1;
    updateNextRange();
}

} // namespace SSA
} // namespace ZData
