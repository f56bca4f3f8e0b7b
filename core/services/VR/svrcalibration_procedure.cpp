// The user's calibration procedure: one standard per sweep, putting standards back to factory
// data, and calibration files with the per-device table entry.

#include "core/services/VR/svrcalibration.h"

#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/VR/cal/vrcalibadjust.h"
#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibformatter.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrdatascan.h"

#include <QDebug>

namespace ZData {
namespace VR {

using CAL::EVRCalibrationType;

namespace {

// The three single standards as bit values: removeCalibration tests each one against the requested
// type with a bitwise AND, and startCalibration walks them to refill every standard other than the
// one being measured.
constexpr quint8 STANDARDS[3] = {quint8(EVRCalibrationType::OPEN), quint8(EVRCalibrationType::SHORT),
                                 quint8(EVRCalibrationType::LOAD)};

// Plain cast with no check, so a value that is no named member of the enum passes through
// unchanged.
EVRCalibrationType typeOf(quint8 value)
{
    return static_cast<EVRCalibrationType>(value);
}

} // namespace

// Does nothing while either record is missing, for example while unloaded or before the factory
// read. The boundary list goes along so that the factory data copied onto the current frequencies
// follows the same band boundaries as the correction.
void SVRCalibration::copyFactory(EVRCalibrationType type)
{
    if (_calib_data && _factory_calib_data)
        _calib_data->copyFrom(*_factory_calib_data, type, _interp_boundaries_hz);
}

// ---- measuring a standard -----------------------------------------------------------------------

void SVRCalibration::setupCalibration(EVRCalibrationType type)
{
    // The raw value is used for the refusal test and the mapping below; 3 is the combination of
    // open and short.
    const quint8 raw = quint8(type);
    // Open and short together would be stored into no array and mark two standards measured.
    if (raw == 3) {
        qWarning().noquote() << tag() << ">> cannot calibrate combined parts: " + QString::number(raw);
        return;
    }
    if (_calibrating_type != 0) {
        qWarning().noquote() << tag() << ">> calibration already in progress";
        return;
    }
    // Emitted before any state changes, so the data scan has already bypassed its pipeline and
    // accumulator (slotStartedCalibration) when the sweep for the standard begins.
    emit signalStartedCalibration();
    // Mapping example: 0 becomes OPEN and any value above 3, such as 5 or 7, becomes LOAD. The
    // single bits 1 and 2 stay as they are, and 3 never reaches this line.
    _calibrating_type = raw == 0 ? quint8(EVRCalibrationType::OPEN) : raw > 3 ? quint8(EVRCalibrationType::LOAD) : raw;
    qWarning().noquote() << tag() << ">> setup calibration for type: " + EnumPrinter::toString(typeOf(_calibrating_type));
    // A record that still holds only factory data is first filled with all three factory
    // standards, so the standards not measured now are not left empty.
    if (_calib_data && _calib_data->isFactory())
        copyFactory(EVRCalibrationType::FULL);
    if (_calib_data)
        _calib_data->clearLoadedSource();
    // The standard's sweep starts at the range's first slice, or its first slices would be missed.
    if (DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr) {
        // Rewinds only when the sweep is mid-range or already at its end; a range sitting at point
        // 0 is left alone.
        if (scan_range->getPointIndex() != 0 || scan_range->isReachedEnd())
            scan_range->rewind(true);
    }
    startCalibration();
}

void SVRCalibration::startCalibration()
{
    qWarning().noquote() << tag() << ">> startCalibration..";
    DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range || !_calib_data)
        return;
    // The comparison covers start, stop and point count. For example, a record at 1–100 MHz with
    // 201 points against a scan of 1–100 MHz with 401 points counts as another range.
    const quint64 start = quint64(scan_range->getStart().toHz());
    const quint64 stop = quint64(scan_range->getStop().toHz());
    const quint16 points = quint16(scan_range->getPoints());
    const CAL::TVRCalibRange& held = _calib_data->getRange();
    const bool other_range = held.start_hz != start || held.stop_hz != stop || held.points != points;
    // other_range is captured before initRange overwrites the held range, which is why the
    // comparison comes first.
    _calib_data->initRange(start, stop, points);
    if (other_range) {
        // A calibration never mixes arrays of two ranges: the other standards take the factory
        // values at the new frequencies and count as not measured.
        for (const quint8 standard : STANDARDS) {
            if (standard == _calibrating_type)
                continue;
            copyFactory(typeOf(standard));
            _calib_data->removeCalibrationType(typeOf(standard));
        }
    }
    // The standard is marked measured now, before any of its points arrive.
    _calib_data->addCalibrationType(typeOf(_calibrating_type));

    // Old connections are dropped before new ones are made, so each parsed slice reaches
    // slotParsedScanChannelData once.
    disconnect(_parsed_connection);
    disconnect(_last_slice_connection);
    _parsed_connection =
        connect(_vr_ds, &SVRDataScan::signalParsedScanChannelData, this, &SVRCalibration::slotParsedScanChannelData);
    _last_slice_connection =
        connect(_vr_ds, &SVRDataScan::signalProcessedLastSlice, this, &SVRCalibration::slotProcessedLastSlice);
    _vr_ds->setIsPaused(false, false);
}

// Stores the raw points of each parsed slice into the array of the standard being measured, at the
// same indices. copyRawPoints can return fewer points than length, so the stored count is
// points.size().
void SVRCalibration::slotParsedScanChannelData(uint start_idx, ushort length)
{
    if (!_vr_ds || !_calib_data || _calibrating_type == 0)
        return;
    QVector<ZData::TScanPoint> points;
    _vr_ds->copyRawPoints(int(start_idx), quint16(length), &points);
    _calib_data->setStandardDataPart(typeOf(_calibrating_type), points, quint16(start_idx), quint16(points.size()));
}

void SVRCalibration::slotProcessedLastSlice()
{
    // One-shot: the connection goes before anything else runs.
    disconnect(_last_slice_connection);
    _last_slice_connection = QMetaObject::Connection();
    disconnect(_parsed_connection);
    // The parsed-data connection goes as well, so no slice that arrives after the pause is written
    // into the standard.
    _parsed_connection = QMetaObject::Connection();
    if (_vr_ds)
        _vr_ds->setIsPaused(true, true);
    qInfo().noquote() << tag() << ">> finished calibrating: " + EnumPrinter::toString(typeOf(_calibrating_type));
    // Runs while _calibrating_type is still set. It writes only when the record is a full
    // calibration.
    autoSaveCalibration();
    // Receivers still see the finished type through getCalibratingType.
    emit signalFinishedCalibType(_calibrating_type);
    // Cleared before finishCalibration resumes the scan, so slotParsedScanChannelData ignores the
    // slices of the next sweep.
    _calibrating_type = 0;
    finishCalibration();
}

void SVRCalibration::finishCalibration()
{
    qInfo().noquote() << tag() << ">> finishCalibration..";
    slotRangeUpdated();
    emit signalFinishedCalibration();
}

// ---- factory data -------------------------------------------------------------------------------

void SVRCalibration::removeCalibration(EVRCalibrationType type)
{
    // Bitwise selection. For example, type 3 resets the two standards whose bits make up 3 and
    // leaves LOAD as measured.
    const quint8 raw = quint8(type);
    qWarning().noquote() << tag() << ">> resetting channel [ " + EnumPrinter::toString(type) + " ] to factory data..";
    if (_calib_data) {
        for (const quint8 standard : STANDARDS) {
            if (!(raw & standard))
                continue;
            copyFactory(typeOf(standard));
            _calib_data->removeCalibrationType(typeOf(standard));
        }
        _calib_data->clearLoadedSource();
    }
    // Runs even without a record, so every start signal is matched by a finish.
    finishCalibration();
}

void SVRCalibration::resetCalibration()
{
    qWarning().noquote() << tag() << ">> reverting to the factory calibration..";
    if (_calib_data) {
        copyFactory(EVRCalibrationType::FULL);
        // After the copy the record is marked FACTORY as a whole, not just standard by standard.
        _calib_data->setCalibrationType(EVRCalibrationType::FACTORY);
    }
    // An empty entry means the next start-up restores no file: the read of an empty path fails and
    // the factory copy is used.
    recordLastUsedCalibFile(QString(""));
    if (_calib_data)
        _calib_data->clearLoadedSource();
    finishCalibration();
}

// ---- files --------------------------------------------------------------------------------------

void SVRCalibration::recordLastUsedCalibFile(const QString& path)
{
    if (_calib_store)
        _calib_store->setLastUsedCalibFile(connectedDeviceId(), path);
}

bool SVRCalibration::saveCalibrationFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save calibration file";
        return false;
    }
    if (!_calib_formatter || !_calib_data)
        return false;
    // The kit goes into the file only while one is loaded; otherwise null is passed.
    const CAL::TVRCalibKit* kit =
        (_calib_adjust && _calib_adjust->isCalibKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    if (!_calib_formatter->save(path, _calib_data, kit))
        return false;
    // The table entry changes only after a successful write.
    recordLastUsedCalibFile(path);
    return true;
}

void SVRCalibration::autoSaveCalibration()
{
    // A partial calibration, which lacks some measured standards, is never autosaved.
    if (!_calib_data || !_calib_data->isFullCalibration() || !_calib_store)
        return;
    qWarning().noquote() << tag() << ">> auto saving calibration data..";
    saveCalibrationFile(_calib_store->getAutosavePath());
}

bool SVRCalibration::readCalibrationFile(const QString& path)
{
    // Set to failed first, so every early return below leaves it true. restoreLastUsedCalibFile
    // reads it after the call. It is cleared only once the formatter has produced a record.
    _file_read_failed = true;
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read calibration file";
        return false;
    }
    if (!_calib_formatter || !_vr_ds)
        return false;
    // The record a transfer or a measurement is working on is never replaced under it.
    if (_calibrating_type != 0 || (_calib_transfer && _calib_transfer->isBusy())) {
        qWarning().noquote() << tag() << ">> cannot read a calibration file while a calibration is in progress";
        return false;
    }
    CAL::VRCalibData* loaded = _calib_formatter->load(path);
    if (!loaded)
        return false;
    _file_read_failed = false;

    // A file read while another waits for its take-over replaces it.
    disconnect(_take_over_connection);
    // Dropping the old connection and record means that only the newest file waits for take-over.
    delete _loaded_calib_data;
    _loaded_calib_data = loaded;
    // The lambda disconnects itself before the take-over, so it runs once per accepted file.
    _take_over_connection = connect(_vr_ds, &ZData::Abstract::ASDataScan::signalFinishedIteration, this, [this] {
        disconnect(_take_over_connection);
        _take_over_connection = QMetaObject::Connection();
        takeOverLoadedCalibration();
    });
    // The rewind ends the running iteration; its signalFinishedIteration triggers the take-over.
    _vr_ds->requestRewind();
    // Recorded on acceptance, before the take-over happens.
    recordLastUsedCalibFile(path);
    return true;
}

void SVRCalibration::takeOverLoadedCalibration()
{
    if (!_loaded_calib_data)
        return;
    if (_calibrating_type != 0 || (_calib_transfer && _calib_transfer->isBusy())) {
        // Started while the file waited for its take-over: the file gives way.
        qWarning().noquote() << tag() << ">> calibration in progress, the calibration file is not taken over";
        delete _loaded_calib_data;
        _loaded_calib_data = nullptr;
        // When a measurement is running, its own last slice sends the finish signal; a second
        // finish here would close its bracket early.
        if (_calibrating_type == 0)
            finishCalibration();
        return;
    }
    // The previous record is deleted and the loaded one becomes the current calibration, owned by
    // this class.
    delete _calib_data;
    _calib_data = _loaded_calib_data;
    _loaded_calib_data = nullptr;
    // Loads the kit named in the file so the correction uses the kit the file was made with.
    if (_calib_adjust)
        _calib_adjust->loadLocalCalibKitFile(_calib_data->getCalibKitName());
    // The transfer's end (signalFinishedRequestCalibData) finishes the change.
    if (!_calib_transfer || !_calib_transfer->initSendCalibActiveVCO())
        finishCalibration();
}

} // namespace VR
} // namespace ZData
