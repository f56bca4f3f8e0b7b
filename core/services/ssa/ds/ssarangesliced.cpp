/*
 * Implements one SSA range's slice walk and settings on top of ARangeWindow. getNextSlice advances
 * _next_point_index by the slice size and remembers the slice's first index, which
 * revertPointIndex can step back to; a notifying step update, resetSlices, rewindSlices and a
 * restore move the walk back to point 0. restoreSettings validates the stored window before
 * setting it and then reports the change through signalUpdated and signalRangeChanged.
 */
#include "core/services/ssa/ds/ssarangesliced.h"

#include "core/managers/stm/zsettings.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

using ZCommon::TFrequency;

namespace ZData {
namespace SSA {
namespace DS {

namespace {

const QString KEY_START = QStringLiteral("start_hz");
const QString KEY_STOP = QStringLiteral("stop_hz");
const QString KEY_BW_INDEX = QStringLiteral("bw_index");
const QString KEY_SCAN_MODE = QStringLiteral("scan_mode");
const QString KEY_RFI_INDEX = QStringLiteral("rfi_index");

// Smallest span a stored window may have.
constexpr quint64 MIN_STORED_SPAN_HZ = 1000000ull;

QString rangeTag(ESSARangeNo range_no)
{
    return QStringLiteral("SSARangeSliced [ %1 ]").arg(EnumPrinter::toString(range_no));
}

// An index key: an unsigned 16-bit number of which the low byte is kept; 0 when missing or
// unreadable.
quint8 readIndex(const ZCore::ZSettings& settings, const QString& key)
{
    // Only the low byte survives: a stored 300 reads as 44.
    return quint8(settings.value(key).as<quint16>(0) & 0xFFu);
}

} // namespace

// _slice_size stays 0xFFFF until applyGeneratorMode sets a profile, so until then the whole range
// counts as one slice.
SSARangeSliced::SSARangeSliced(ESSARangeNo range_no)
    : ARangeWindow(rangeTag(range_no), TFrequency::fromHz(DEFAULT_MIN_HZ), TFrequency::fromHz(DEFAULT_MAX_HZ),
                   MAX_POINTS),
      _range_no(range_no)
{
}

QString SSARangeSliced::tag() const
{
    return logTag();
}

void SSARangeSliced::resetOnRangeChange()
{
    _next_point_index = 0;
    _reached_end = false;
}

void SSARangeSliced::onPointsChanged()
{
    updateSlicesCount();
}

void SSARangeSliced::updateSlicesCount()
{
    // Float division so a partial slice still counts: 1000 points in slices of 1020 give 1, and
    // 500 points in slices of 100 give 5.
    _slices_count = quint16(std::ceil(float(getPoints()) / float(_slice_size)));
}

void SSARangeSliced::updateStep(bool notify)
{
    ARangeWindow::updateStep();
    if (!notify)
        return;
    // The signal goes out before the walk restarts, so its listeners still see the old point
    // index.
    emit signalUpdated();
    _next_point_index = 0;
    _reached_end = false;
}

void SSARangeSliced::applyGeneratorMode(ESSAGeneratorMode mode)
{
    const bool s21 = mode == ESSAGeneratorMode::S21;
    // The slice size is set before the points so a recount started by setPoints uses the new size.
    _slice_size = s21 ? S21_SLICE_SIZE : SLICE_SIZE;
    setPoints(s21 ? S21_POINTS : POINTS, true);
}

void SSARangeSliced::getNextSlice(qint64& start_hz, qint64& stop_hz, qint16& points)
{
    const int first = _next_point_index;
    const int count_all = getPoints();
    _slice_start_index = _next_point_index;
    int end = 0;
    // A slice that does not stop short of the last point ends the walk. With 500 points in slices
    // of 100, first 300 hands out 300..399 and moves on to 400; first 400 hands out 400..499, sets
    // reached-end and restarts at 0. With 1000 points in slices of 1020 every call hands out the
    // last slice.
    if (first + int(_slice_size) < count_all) {
        _next_point_index = quint16(first + _slice_size);
        end = _next_point_index;
    } else {
        _next_point_index = 0;
        _reached_end = true;
        emit signalReachedEnd();
        end = count_all;
    }
    // At least one point is requested, even for an empty range.
    const int count = std::max(std::min(int(_slice_size), end - first), 1);
    const double step = getStep().toHz();
    const double f_start = double(first) * step + getStart().toHz();
    start_hz = qint64(f_start);
    // Frequencies are cut to whole Hz; with start 24 MHz, a 1 MHz step, first 100 and count 100,
    // the slice runs from 124 MHz to 224 MHz unless the range's stop is lower.
    stop_hz = qint64(std::min(getStop().toHz(), f_start + double(count) * step));
    points = qint16(count);
}

void SSARangeSliced::resetSlices(bool full)
{
    emit signalUpdated();
    rewindSlices(full);
}

void SSARangeSliced::rewindSlices(bool full)
{
    _next_point_index = 0;
    if (full) {
        _reached_end = false;
        // Only a full rewind forgets reached-end and the last slice's start, so revertPointIndex
        // after a plain rewind still returns to that slice.
        _slice_start_index = 0;
    }
}

quint16 SSARangeSliced::revertPointIndex()
{
    qWarning().noquote() << QStringLiteral("SSARangeSliced")
                         << QStringLiteral(">> reverting from point index: %1 to last point index: %2")
                                .arg(_next_point_index)
                                .arg(_slice_start_index);
    _next_point_index = _slice_start_index;
    // With reached-end cleared, a final slice handed out again sets it and emits signalReachedEnd
    // anew.
    _reached_end = false;
    return _next_point_index;
}

void SSARangeSliced::setBWIndex(quint8 index)
{
    _bw_index = index;
    emit signalChangedBWIndex();
}

void SSARangeSliced::setRFIIndex(quint8 index)
{
    _rfi_index = index;
    emit signalChangedRFIIndex();
}

void SSARangeSliced::setScanMode(quint8 mode)
{
    _scan_mode = mode;
    emit signalChangedScanMode();
}

bool SSARangeSliced::clampRFIIndex(int inputs)
{
    // An index inside the list, or an empty list, leaves everything as is; with 4 inputs an index
    // of 6 becomes 3.
    if (inputs <= 0 || int(_rfi_index) < inputs)
        return false;
    const quint8 index = quint8(std::min(inputs, 256) - 1);
    qWarning().noquote() << tag()
                         << QStringLiteral(">> RF input index %1 is not one the instrument reported, using %2")
                                .arg(_rfi_index)
                                .arg(index);
    setRFIIndex(index);
    return true;
}

void SSARangeSliced::generateDefaultSettings(ZCore::ZSettings& settings)
{
    // The data scan writes the defaults of its ranges itself.
    Q_UNUSED(settings)
}

void SSARangeSliced::saveSettings(ZCore::ZSettings& settings)
{
    // Whole Hz, as a restore reads them: a window edge on a fraction of a hertz comes back truncated
    // instead of falling back to the default window.
    settings.setValue(KEY_START, getStart().toWholeHz());
    settings.setValue(KEY_STOP, getStop().toWholeHz());
    settings.setValue(KEY_BW_INDEX, quint32(_bw_index));
    settings.setValue(KEY_SCAN_MODE, quint32(_scan_mode));
    settings.setValue(KEY_RFI_INDEX, quint32(_rfi_index));
}

void SSARangeSliced::restoreSettings(const ZCore::ZSettings& settings)
{
    const quint64 min_hz = quint64(DEFAULT_MIN_HZ);
    const quint64 max_hz = quint64(DEFAULT_MAX_HZ);
    quint64 start = settings.value(KEY_START).as<quint64>(DEFAULT_START_HZ);
    quint64 stop = settings.value(KEY_STOP).as<quint64>(DEFAULT_STOP_HZ);
    bool invalid = false;
    // Each edge is checked alone against the default limits, then the pair: a stored 500 MHz to
    // 500.5 MHz window has a 0.5 MHz span, so both edges fall back to 24 MHz and 1000 MHz.
    if (start < min_hz || start > max_hz) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> invalid start frequency in settings: %1 Hz, resetting to default")
                                    .arg(start);
        start = DEFAULT_START_HZ;
        invalid = true;
    }
    if (stop < min_hz || stop > max_hz) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> invalid stop frequency in settings: %1 Hz, resetting to default")
                                    .arg(stop);
        stop = DEFAULT_STOP_HZ;
        invalid = true;
    }
    if (start >= stop || stop - start < MIN_STORED_SPAN_HZ) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> invalid frequency range: start=%1 Hz, stop=%2 Hz (start >= stop "
                                               "or span < 1 MHz), resetting to defaults")
                                    .arg(start)
                                    .arg(stop);
        start = DEFAULT_START_HZ;
        stop = DEFAULT_STOP_HZ;
        invalid = true;
    }
    setStart(TFrequency::fromHz(double(start)), false);
    setStop(TFrequency::fromHz(double(stop)), false);

    _bw_index = readIndex(settings, KEY_BW_INDEX);
    emit signalChangedBWIndex();
    _scan_mode = readIndex(settings, KEY_SCAN_MODE);
    emit signalChangedScanMode();
    _rfi_index = readIndex(settings, KEY_RFI_INDEX);
    emit signalChangedRFIIndex();

    // Points return to POINTS whatever the generator mode; the walk restarts, and signalUpdated
    // goes out before signalRangeChanged.
    setPoints(POINTS, false);
    emit signalUpdated();
    _next_point_index = 0;
    _slice_start_index = 0;
    _reached_end = false;
    emit signalRangeChanged();

    if (invalid)
        qWarning().noquote() << tag() << ">> SSA range was reset to defaults due to invalid settings";
}

} // namespace DS
} // namespace SSA
} // namespace ZData
