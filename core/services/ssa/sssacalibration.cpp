/*
 * Records one pass of range FIRST into a fixed 1000-entry through table and subtracts it from
 * later sweeps. startCalibration clears the table, rewinds FIRST when needed, connects to the data
 * scan's parsed-slice and last-slice signals and resumes the scan. Each parsed slice of FIRST is
 * copied into the table and marked in the written bitset. The first end of FIRST with every index
 * written marks the table calibrated and emits signalFinishedCalibration. Every clear, load,
 * unload and recorded slice bumps the generation counter.
 */
#include "core/services/ssa/sssacalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"

#include <QDebug>

#include <algorithm>

namespace ZData {
namespace SSA {

SSSACalibration::SSSACalibration()
{
    // Starts in the unloaded state: no table, nothing written.
    unloadResources();
}

SSSACalibration::~SSSACalibration()
{
    delete _calib_data;
}

void SSSACalibration::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_ds = preset ? qobject_cast<SSSADataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_ssa_ds) != nullptr);
}

void SSSACalibration::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Reloading replaces any earlier table with a fresh, uncalibrated one whose levels are all
    // zero.
    delete _calib_data;
    _calib_data = new TCalibData();
    _written.reset();
    ++_generation;
}

void SSSACalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _calib_data;
    _calib_data = nullptr;
    _written.reset();
    ++_generation;
}

bool SSSACalibration::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SSSACalibration::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &SSSACalibration::slotSerialPortClosed);
    return true;
}

bool SSSACalibration::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SSSACalibration::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SSSACalibration::slotSerialPortClosed);
    // Nothing may write into the table once the service is unloaded.
    stopRecording();
    return true;
}

void SSSACalibration::clearTable()
{
    // While unloaded there is no table to reset, but the written marks and the generation still
    // change.
    if (_calib_data)
        *_calib_data = TCalibData();
    _written.reset();
    ++_generation;
}

void SSSACalibration::setupCalibration()
{
    qWarning().noquote() << tag() << ">> setupCalibration..";
    emit signalStartedCalibration();
    startCalibration();
}

void SSSACalibration::startCalibration()
{
    qWarning().noquote() << tag() << ">> startCalibration..";
    // Drops a recording still running, so repeated calls never stack duplicate connections.
    stopRecording();
    clearTable();
    Z_ASSERT((_ssa_ds) != nullptr);
    Z_ASSERT((_calib_data) != nullptr);
    // Without a data scan or a table nothing is connected, and the scan is left as it was.
    if (!_ssa_ds || !_calib_data)
        return;
    // The through is one whole pass of FIRST from its first slice.
    DS::SSARangeSliced* first = _ssa_ds->getScanRange(ESSARangeNo::FIRST);
    // A rewind is skipped only when FIRST is already the current range and its next point is 0.
    // Completeness is still judged per index, so a pass begun mid-walk does not finish the
    // recording.
    if (first && (_ssa_ds->getCurrentRangeNo() != ESSARangeNo::FIRST || first->getNextPointIndex() != 0))
        _ssa_ds->slotRewind(ESSARangeNo::FIRST);
    _parsed_connection = connect(_ssa_ds, &SSSADataScan::signalParsedScanRangeData, this,
                                 &SSSACalibration::slotParsedScanRangeData);
    _last_slice_connection = connect(_ssa_ds, &SSSADataScan::signalProcessedLastRangeSlice, this,
                                     &SSSACalibration::slotProcessedLastRangeSlice);
    // Resumes the paused scan so that FIRST's slices start arriving.
    _ssa_ds->setIsPaused(false, false);
}

void SSSACalibration::stopRecording()
{
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _parsed_connection = QMetaObject::Connection();
    _last_slice_connection = QMetaObject::Connection();
}

void SSSACalibration::removeCalibration()
{
    qWarning().noquote() << tag() << ">> removeCalibration..";
    stopRecording();
    clearTable();
    finishCalibration();
}

void SSSACalibration::finishCalibration()
{
    qInfo().noquote() << tag() << ">> finishCalibration..";
    emit signalFinishedCalibration();
}

bool SSSACalibration::isCalibrated() const
{
    Z_ASSERT((_calib_data) != nullptr);
    return _calib_data && _calib_data->calibrated;
}

void SSSACalibration::applyCalibration(QVector<DS::SSAScanPoint>& points, quint16 start, quint16 count) const
{
    // The end is computed in 16 bits, so a sum past 65535 wraps to a value at or below start and
    // the call returns. For example, start 65000 with count 1000 gives end 464.
    const quint16 end = quint16(start + count);
    if (!_calib_data || end <= start)
        return;
    // Stops at the shortest of the requested end, the points held and the table. For example,
    // start 900 and count 200 on 1000 points normalise 900..999.
    const int last = std::min({int(end), points.size(), TABLE_SIZE});
    if (last <= int(start))
        return;
    DS::SSAScanPoint* out = points.data();
    // The level becomes relative to the through. An index never recorded since the last clear
    // subtracts 0.
    for (int i = start; i < last; ++i)
        out[i].level = out[i].level - _calib_data->levels[i];
}

void SSSACalibration::slotSerialPortClosed()
{
    // Only the table is cleared. The recording's connections stay, so a running recording restarts
    // its written set and completes on a later full pass.
    clearTable();
}

void SSSACalibration::slotParsedScanRangeData(ESSARangeNo range_no, quint16 start_idx, quint16 slice_length)
{
    if (range_no != ESSARangeNo::FIRST || !_calib_data || !_ssa_ds || slice_length == 0)
        return;
    // Reads the accumulator's raw points rather than the processed ones, so no pipeline step feeds
    // back into the table.
    const QVector<DS::SSAScanPoint>& points = _ssa_ds->getRawPoints(range_no);
    // The copy is clipped to the points held and to the table. For example, start 400 and length
    // 100 copy indexes 400..499.
    const int end = std::min({int(start_idx) + int(slice_length), points.size(), TABLE_SIZE});
    for (int k = start_idx; k < end; ++k) {
        _calib_data->levels[k] = points.at(k).level;
        _written.set(size_t(k));
    }
    // Bumped once per slice, also when clipping left nothing to copy.
    ++_generation;
}

bool SSSACalibration::isRecordingComplete() const
{
    const DS::SSARangeSliced* first = _ssa_ds ? _ssa_ds->getScanRange(ESSARangeNo::FIRST) : nullptr;
    // The count to check is FIRST's current point count capped at the table size. A range
    // reporting no points is never complete.
    const int points = first ? std::min(first->getPoints(), int(TABLE_SIZE)) : 0;
    if (points <= 0)
        return false;
    for (int k = 0; k < points; ++k)
        if (!_written.test(size_t(k)))
            return false;
    return true;
}

void SSSACalibration::slotProcessedLastRangeSlice(ESSARangeNo range_no)
{
    Z_ASSERT((_calib_data) != nullptr);
    // An end of FIRST reached before all its indexes were written is ignored. This happens after a
    // walk begun mid-range or a table cleared by a closed link, and the recording then waits for
    // the next end.
    if (!_calib_data || range_no != ESSARangeNo::FIRST || !isRecordingComplete())
        return;
    // Disconnects first, so sweeps after the calibration no longer overwrite the table.
    stopRecording();
    _calib_data->calibrated = true;
    finishCalibration();
}

} // namespace SSA
} // namespace ZData
