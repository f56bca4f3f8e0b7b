// The user's calibration procedure: sweeps of one part, validation with the factory fallback,
// removing parts, reset, and calibration files with the per-device table entry.

#include "core/services/PR/sprcalibration.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibformatter.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"

#include <QDateTime>
#include <QDebug>

#include <cmath>

namespace ZData {
namespace PR {

using CAL::EPRCalibrationType;

namespace {

// Milliseconds since the epoch as text, used only in trace logs.
QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

EPRCalibrationType typeOf(quint8 value)
{
    // Plain cast with no check: 3 gives an unnamed value, which EnumPrinter prints as a number.
    return static_cast<EPRCalibrationType>(value);
}

bool isFinite(const std::complex<float>& v)
{
    return std::isfinite(v.real()) && std::isfinite(v.imag());
}

// The channel that measures a part: S21 for THROUGH, S11 for the others.
EPRScanChannels channelOf(quint8 part)
{
    // Only exactly 8 maps to S21; any other value, including 9 to 15, maps to S11.
    return part == quint8(EPRCalibrationType::THROUGH) ? EPRScanChannels::S21 : EPRScanChannels::S11;
}

} // namespace

void SPRCalibration::copyFactory(EPRCalibrationType type)
{
    // Does nothing unless both calibrations are loaded; copies the parts named by type from the
    // factory data, using the band edges.
    if (_calib_data && _factory_calib_data)
        _calib_data->copyCalibrationFrom(*_factory_calib_data, type, _band_edges);
}

// ---- calibration sweep --------------------------------------------------------------------------

void SPRCalibration::setupCalibration(EPRCalibrationType type)
{
    const quint8 raw = quint8(type);
    // A combined part would be stored into one array and mark parts never measured.
    if (raw == 3 || raw == 5 || raw == 6 || raw == 7) {
        qWarning().noquote() << tag() << ">> cannot calibrate combined parts: " + QString::number(raw);
        return;
    }
    // Emitted before the sweep is set up, so the data scan already bypasses its pipelines when the
    // sweep starts.
    emit signalStartedCalibration();
    // The part code is clamped to one bit: 0 becomes OPEN (1), 1, 2 and 4 stay, and 9, 12 or 15
    // become THROUGH (8).
    _calibrating_type = raw == 0 ? quint8(EPRCalibrationType::OPEN) : raw > 7 ? quint8(EPRCalibrationType::THROUGH) : raw;
    if (_pr_ds) {
        // Saved here and restored in slotProcessedLastSlice once the sweep ends.
        _stored_active_channel = _pr_ds->getActiveChannel();
        qDebug().noquote() << tag()
                           << "[CalibrationState] stored active channel before calibration: "
                                  + EnumPrinter::toString(_stored_active_channel);
    }
    // A calibration holding no parts first takes all four from the factory, so the parts not
    // measured now have values.
    if (_calib_data && _calib_data->getCalibrationType() == 0) {
        copyFactory(EPRCalibrationType::BASIC);
        copyFactory(EPRCalibrationType::THROUGH);
    }
    if (_calib_data)
        _calib_data->clearLoadedSource();

    // The sweep measures the part's channel over the whole range.
    if (_pr_ds) {
        const EPRScanChannels needed = channelOf(_calibrating_type);
        const EPRScanChannels active = _pr_ds->getActiveChannel();
        // With both channels active the part's channel is measured anyway, so only a different
        // single channel is switched. Otherwise the range is rewound unless it already sits at its
        // first point and has not reached its end.
        if (active != needed && active != EPRScanChannels::S11_S21) {
            _pr_ds->setActiveChannel(needed);
        } else if (DS::PRRangeSliced* scan_range = _pr_ds->getScanRange()) {
            if (scan_range->getPointIndex() != 0 || scan_range->isReachedEnd())
                scan_range->rewind(true);
        }
    }
    // Runs even if the data scan is missing; startCalibration then returns at once.
    startCalibration();
    qWarning().noquote() << tag() << "[TRACE] setupCalibration finished at " + now();
}

void SPRCalibration::startCalibration()
{
    qWarning().noquote() << tag() << ">> startCalibration..";
    if (!_pr_ds || !_calib_data)
        return;
    // Marks the sweep as a calibration sweep, so the data scan queues requests even while the
    // state is Failed.
    _pr_ds->setIsCalibrationScanActive(true);
    DS::PRRangeSliced* scan_range = _pr_ds->getScanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;

    const EPRCalibrationType type = typeOf(_calibrating_type);
    const quint64 start = quint64(scan_range->getStart().toHz());
    const quint64 stop = quint64(scan_range->getStop().toHz());
    const quint16 points = quint16(scan_range->getPoints());
    // Range index 1 only for THROUGH (8), 0 for OPEN, SHORT and LOAD.
    const quint8 channel = _calibrating_type > 7 ? 1 : 0;
    const CAL::TPRCalibRange& held = _calib_data->getRange(channel);
    // Compared before initRange overwrites the held range. The step is not compared; start, stop
    // and points decide.
    const bool other_range = held.start_hz != start || held.stop_hz != stop || held.points != points;
    _calib_data->initRange(channel, start, stop, points);
    // Example: SHORT measured on a new range gives OPEN and LOAD factory values at the new
    // frequencies, and both are marked as not measured.
    if (channel == 0 && other_range) {
        // The other BASIC parts follow the new range with the factory values at its frequencies.
        for (const quint8 part : {quint8(1), quint8(2), quint8(4)}) {
            if (part == _calibrating_type)
                continue;
            copyFactory(typeOf(part));
            _calib_data->removeCalibrationType(typeOf(part));
        }
    }
    _calib_data->addCalibrationType(type);

    // Dropping any earlier connections first keeps a repeated start from delivering each slice
    // twice.
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _parsed_connection = connect(_pr_ds, &SPRDataScan::signalParsedScanChannelData, this,
                                 &SPRCalibration::slotParsedScanChannelData);
    _last_slice_connection = connect(_pr_ds, &SPRDataScan::signalProcessedLastSlice, this,
                                     &SPRCalibration::slotProcessedLastSlice);
    // Unpausing the data scan starts the sweep; its slices arrive in slotParsedScanChannelData.
    _pr_ds->setIsPaused(false, false);
}

void SPRCalibration::slotParsedScanChannelData(ZData::PR::EPRScanChannels target_channel_, uint start_idx,
                                               ushort length)
{
    qDebug().noquote() << tag()
                       << ">> [TRACE] slotParsedScanChannelData called at " + now() + " for channel "
                              + EnumPrinter::toString(target_channel_) + ", start_idx " + QString::number(start_idx)
                              + ", length " + QString::number(length);
    // Slices arriving after the last one, when the part code is back to 0, are ignored.
    if (!_pr_ds || !_calib_data || _calibrating_type == 0)
        return;
    QVector<ZData::TScanPoint> points;
    // Raw, uncorrected points of the part's own channel for this slice, even if both channels are
    // scanned.
    _pr_ds->copyRawPoints(channelOf(_calibrating_type), int(start_idx), int(length), points);
    // Stores the number actually copied, which may be less than length, at the slice's offset in
    // the part's standard array.
    _calib_data->storeStandardPoints(typeOf(_calibrating_type), points, int(start_idx), quint16(points.size()));
    qDebug().noquote() << tag() << ">> [TRACE] slotParsedScanChannelData finished at " + now();
}

void SPRCalibration::slotProcessedLastSlice()
{
    qInfo().noquote() << tag() << ">> [TRACE] slotProcessedLastSlice called at " + now();
    // Both one-shot connections are dropped first, so no later slice can write into the finished
    // part.
    disconnect(_last_slice_connection);
    _last_slice_connection = QMetaObject::Connection();
    disconnect(_parsed_connection);
    _parsed_connection = QMetaObject::Connection();
    if (_pr_ds) {
        _pr_ds->setIsCalibrationScanActive(false);
        // The data scan is paused and returned to the channel it had before the sweep.
        _pr_ds->setIsPaused(true, true);
        qWarning().noquote() << tag()
                             << ">> [TRACE] restoring active channel to " + EnumPrinter::toString(_stored_active_channel);
        _pr_ds->setActiveChannel(_stored_active_channel);
    }
    qInfo().noquote() << tag() << ">> finished calibrating: " + EnumPrinter::toString(typeOf(_calibrating_type));
    // Saves while the part is still recorded; the signal then carries the part before its code is
    // reset to 0.
    autoSaveCalibration();
    emit signalFinishedCalibType(_calibrating_type);
    _calibrating_type = 0;
    // Decides the state and emits signalFinishedCalibration, which ends the bypass bracket opened
    // in setupCalibration.
    finishCalibration();
    qInfo().noquote() << tag() << ">> [TRACE] slotProcessedLastSlice finished at " + now();
}

// ---- validation ---------------------------------------------------------------------------------

bool SPRCalibration::validateCalibration() const
{
    // Without calibration data there is nothing to check, so it passes.
    if (!_calib_data)
        return true;
    const CAL::TPRCalibRange& basic = _calib_data->getRange(0);
    const CAL::TPRCalibRange& through = _calib_data->getRange(1);
    // A range with no points means a part set was never set up, so validation fails.
    if (basic.points == 0 || through.points == 0)
        return false;
    // Point counts are capped at the array capacity, so a range with more points checks only the
    // stored ones.
    const int basic_n = std::min<int>(basic.points, CAL::PRCalibData::STANDARD_POINTS_CAPACITY);
    // Arrays 0 to 2 hold OPEN, SHORT and LOAD and share the S11 range; array 3 holds THROUGH with
    // the S21 range.
    for (quint8 standard = 0; standard < 3; ++standard) {
        const std::complex<float>* values = _calib_data->getStandard(standard);
        for (int i = 0; i < basic_n; ++i)
            if (!isFinite(values[i]))
                return false;
    }
    const int through_n = std::min<int>(through.points, CAL::PRCalibData::STANDARD_POINTS_CAPACITY);
    const std::complex<float>* values = _calib_data->getStandard(3);
    for (int i = 0; i < through_n; ++i)
        if (!isFinite(values[i]))
            return false;
    return true;
}

void SPRCalibration::finishCalibration()
{
    qInfo().noquote() << tag() << ">> [TRACE] finishCalibration called at " + now();
    qInfo().noquote() << tag() << ">> finishCalibration..";
    qDebug().noquote() << tag() << ">> finishCalibration: initial state=" + QString::number(int(_calib_state));
    // A Failed state is kept as it is; every other state ends as Success, either validated or
    // after the factory fallback.
    if (_calib_state == ECalibrationState::Failed) {
        qWarning().noquote() << tag() << ">> finishCalibration called but calibration state is"
                             << int(_calib_state);
    } else if (validateCalibration()) {
        setCalibState(ECalibrationState::Success);
        qInfo().noquote() << tag() << "[CalibrationState] => Success";
    } else {
        qWarning().noquote() << tag() << ">> calibration data validation failed — falling back to factory calibration";
        if (_factory_calib_data && _calib_data) {
            copyFactory(EPRCalibrationType::BASIC);
            copyFactory(EPRCalibrationType::THROUGH);
            // Type FACTORY (0) marks that no measured part is held any longer.
            _calib_data->setCalibrationType(EPRCalibrationType::FACTORY);
        }
        setCalibState(ECalibrationState::Success);
        qInfo().noquote() << tag() << "[CalibrationState] => Success (factory fallback)";
    }
    // Range matches are recomputed for whatever calibration is now held, before listeners hear the
    // calibration finished.
    slotRangeUpdated();
    qInfo().noquote() << tag() << ">> emitting signalFinishedCalibration";
    emit signalFinishedCalibration();
    qInfo().noquote() << tag() << ">> [TRACE] finishCalibration finished at " + now();
}

void SPRCalibration::removeCalibration(EPRCalibrationType type)
{
    const quint8 raw = quint8(type);
    qWarning().noquote() << tag() << ">> resetting channel [ " + EnumPrinter::toString(type) + " ] to factory data..";
    if (_calib_data) {
        // Example: 7 or 15 reset the whole BASIC set at once; 5 resets OPEN and LOAD one by one; 0
        // resets nothing and only finishes.
        if ((raw & 7) == 7) {
            copyFactory(EPRCalibrationType::BASIC);
            _calib_data->removeCalibrationType(EPRCalibrationType::BASIC);
        } else {
            for (const quint8 part : {quint8(1), quint8(2), quint8(4)}) {
                if (raw & part) {
                    copyFactory(typeOf(part));
                    _calib_data->removeCalibrationType(typeOf(part));
                }
            }
        }
        // THROUGH is handled apart from the BASIC bits, so 15 resets all four parts.
        if (raw & 8) {
            copyFactory(EPRCalibrationType::THROUGH);
            _calib_data->removeCalibrationType(EPRCalibrationType::THROUGH);
        }
        _calib_data->clearLoadedSource();
    }
    qInfo().noquote() << tag() << "[CalibrationState] => Idle (removeCalibration)";
    // Idle is set before finishCalibration, so the call ends in Success, not in a leftover Failed
    // state.
    setCalibState(ECalibrationState::Idle);
    finishCalibration();
}

void SPRCalibration::resetCalibration()
{
    qWarning().noquote() << tag() << ">> reverting to the factory calibration..";
    if (_calib_data) {
        copyFactory(EPRCalibrationType::BASIC);
        copyFactory(EPRCalibrationType::THROUGH);
        _calib_data->setCalibrationType(EPRCalibrationType::FACTORY);
    }
    // The per-device last-used entry is cleared, so the factory data is not replaced by an earlier
    // file at the next restore.
    setLastUsedCalibFile(QString(""));
    if (_calib_data)
        _calib_data->clearLoadedSource();
    qInfo().noquote() << tag() << "[CalibrationState] => Idle (resetCalibration)";
    setCalibState(ECalibrationState::Idle);
    finishCalibration();
}

// ---- files --------------------------------------------------------------------------------------

void SPRCalibration::readCalibrationFile(const QString& path)
{
    qDebug().noquote() << tag() << ">> [TRACE] readCalibrationFile called at " + now() + " with path: " + path;
    // Set before any check and cleared only after a file loads, so an empty path, missing helpers
    // or a failed read leave it set.
    _discared_last_used_calib_file = true;
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read calibration file";
        return;
    }
    if (!_calib_formatter || !_pr_ds)
        return;
    CAL::PRCalibData* loaded = _calib_formatter->load(path);
    if (!loaded)
        return;
    _discared_last_used_calib_file = false;

    // A file read while another waits for its take-over replaces it.
    disconnect(_take_over_connection);
    delete _loaded_calib_data;
    _loaded_calib_data = loaded;
    // The take-over waits for the data scan to finish its current iteration; the lambda
    // disconnects itself, so it runs only once.
    _take_over_connection = connect(_pr_ds, &SPRDataScan::signalFinishedIteration, this, [this] {
        disconnect(_take_over_connection);
        _take_over_connection = QMetaObject::Connection();
        takeOverLoadedCalibration();
    });
    // The rewind makes the next finished iteration come at the start of a new pass over the range.
    _pr_ds->requestRewind();
    // Recorded as last used when read, before the take-over happens.
    setLastUsedCalibFile(path);
    qDebug().noquote() << tag() << ">> [TRACE] readCalibrationFile finished at " + now();
}

void SPRCalibration::takeOverLoadedCalibration()
{
    if (!_loaded_calib_data)
        return;
    // The current calibration is deleted and replaced by the loaded one, which this service now
    // owns.
    delete _calib_data;
    _calib_data = _loaded_calib_data;
    _loaded_calib_data = nullptr;
    if (_calib_adjust)
        _calib_adjust->loadLocalCalibKitFile(_calib_data->getCalibKitName());
    // Idle first, so finishCalibration decides between Success and the factory fallback.
    setCalibState(ECalibrationState::Idle);
    qDebug().noquote() << tag() << ">> readCalibrationFile: loaded calibration file, resetting state to Idle";
    finishCalibration();
}

void SPRCalibration::saveCalibrationFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save calibration file";
        return;
    }
    if (!_calib_formatter || !_calib_data)
        return;
    const CAL::TPRCalibKit* kit = (_calib_adjust && _calib_adjust->isKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // The kit is saved only when one is loaded, and the file becomes last used only if the save
    // succeeds.
    if (_calib_formatter->save(path, _calib_data, kit))
        setLastUsedCalibFile(path);
}

void SPRCalibration::autoSaveCalibration()
{
    // Skipped when the calibration reports it is not auto-saveable or when the store is missing.
    if (!_calib_data || !_calib_data->isAutoSaveable() || !_calib_store)
        return;
    qWarning().noquote() << tag() << ">> auto saving calibration data..";
    saveCalibrationFile(_calib_store->getAutosavePath());
}

void SPRCalibration::setLastUsedCalibFile(const QString& path)
{
    if (_calib_store)
        _calib_store->setLastUsedCalibFile(connectedDeviceId(), path);
}

} // namespace PR
} // namespace ZData
