// What the VR calibration service does over the life of a connection: the table, the boundary
// list and the factory read at start-up, restoring the last used file, the device's slots, and
// dropping everything when the port or link closes.

#include "core/services/VR/svrcalibration.h"

#include "core/services/VR/cal/vrcalibdata.h"
#include "core/services/VR/cal/vrcalibstore.h"
#include "core/services/VR/cal/vrcalibtransfer.h"
#include "core/services/VR/svrdatascan.h"

#include <QDebug>

namespace ZData {
namespace VR {

namespace {

// One hertz below 100 MHz: the instrument's bands meet there.
const quint64 BAND_BOUNDARY_HZ = 99999999ull;

} // namespace

void SVRCalibration::slotPostDeviceStartup()
{
    if (_calib_store)
        _calib_store->initTable();
    _last_file_restored = false;
    _file_read_failed = false;
    _interp_boundaries_hz = {BAND_BOUNDARY_HZ};
    if (_calib_transfer)
        _calib_transfer->initRequestFactoryCalibData();
}

void SVRCalibration::slotScanProcessedScanRange()
{
    if (_calib_store && !_calib_store->initDeviceDir(connectedDeviceId()))
        qWarning().noquote() << tag() << ">> failed to create calib device dir: " + _calib_store->getCalibDeviceDir();
}

void SVRCalibration::slotInitRequestCalibData()
{
    if (_calib_data)
        _calib_data->clear();
    emit signalStartedCalibration();
}

void SVRCalibration::slotFinishedRequestCalibData()
{
    if (_calib_data && _calib_data->isFactory())
        copyFactory(CAL::EVRCalibrationType::FULL);
    if (_last_file_restored)
        finishCalibration();
    else
        restoreLastUsedCalibFile();
}

// The read's record holds nothing of it: the rest is what an empty slot leads to.
void SVRCalibration::slotFailedRequestCalibData()
{
    qWarning().noquote() << tag() << ">> calibration read from the device failed";
    slotFinishedRequestCalibData();
}

void SVRCalibration::restoreLastUsedCalibFile()
{
    _last_file_restored = true;
    const QString path = _calib_store ? _calib_store->getLastUsedCalibFile(connectedDeviceId()) : QString();
    readCalibrationFile(path);
    if (!_file_read_failed)
        return; // the file takes over at the end of the running iteration
    recordLastUsedCalibFile(QString(""));
    finishCalibration();
}

void SVRCalibration::slotInitSendCalibData()
{
    emit signalStartedCalibration();
}

void SVRCalibration::slotFinishedSendCalibData()
{
    finishCalibration();
}

void SVRCalibration::slotSerialPortClosed()
{
    cancelPendingWork();
    if (_calib_transfer)
        _calib_transfer->setTargetCalibIdx(0);
    if (_calib_data)
        _calib_data->clear();
    if (_factory_calib_data)
        _factory_calib_data->clear();
}

void SVRCalibration::cancelPendingWork()
{
    if (_calibrating_type != 0)
        qWarning().noquote() << tag() << ">> calibration sweep dropped";
    disconnect(_parsed_connection);
    _parsed_connection = QMetaObject::Connection();
    disconnect(_last_slice_connection);
    _last_slice_connection = QMetaObject::Connection();
    _calibrating_type = 0;
    disconnect(_take_over_connection);
    _take_over_connection = QMetaObject::Connection();
    delete _loaded_calib_data;
    _loaded_calib_data = nullptr;
    if (_calib_transfer)
        _calib_transfer->abandon();
}

} // namespace VR
} // namespace ZData
