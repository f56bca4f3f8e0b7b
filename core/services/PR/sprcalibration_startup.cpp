// What the PR calibration service does over the life of a connection: band edges and the table at
// start-up, the factory read-back once the scan range is known, restoring the last used file (with
// retries), and dropping everything when the port or link closes.

#include "core/services/PR/sprcalibration.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/sprdatascan.h"

#include <QDateTime>
#include <QDebug>
#include <QTimer>

namespace ZData {
namespace PR {

using CAL::EPRCalibrationType;

namespace {

QString now()
{
    return QString::number(QDateTime::currentMSecsSinceEpoch());
}

constexpr quint64 MHz = 1000000ull;

} // namespace

QVector<quint64> SPRCalibration::bandEdgesOf(quint16 device_type)
{
    switch (device_type) {
    case 23:
        return {2500000ull, 140 * MHz, 2000 * MHz, 4400 * MHz, 4500 * MHz, 6500 * MHz, 8000 * MHz, 8400 * MHz, 8800 * MHz};
    case 100:
    case 107:
        return {3 * MHz, 100 * MHz, 6200 * MHz};
    default:
        return {};
    }
}

void SPRCalibration::slotPostDeviceStartup()
{
    if (_calib_store)
        _calib_store->initCalibTable();
    _last_calib_restored = false;
    _discared_last_used_calib_file = false;
    _restore_attempt = 0;
    _band_edges.clear();
    const quint16 device_type = ZData::MDevice::instance().deviceInfo().type();
    const QVector<quint64> edges = bandEdgesOf(device_type);
    if (!edges.isEmpty()) {
        _band_edges = edges;
        qDebug().noquote() << tag()
                           << ">> SPRCalibration::slotPostDeviceStartup: device_type="
                                  + EnumPrinter::toDisplayString(static_cast<ZData::EDeviceTypes>(device_type));
    }
    // The options (and with them the scan range) are parsed before the start-up finishes. An
    // instrument that reported no usable range is swept within the class's own limits: its factory
    // read-back starts now, so the calibration start-up still ends and the sweep starts.
    if (!_scan_range_processed) {
        qWarning().noquote() << tag()
                             << ">> the instrument reported no scan range; reading the factory calibration anyway";
        slotScanProcessedScanRange();
    }
    _scan_range_processed = false;
}

void SPRCalibration::slotScanProcessedScanRange()
{
    _scan_range_processed = true;
    if (_calib_transfer)
        _calib_transfer->initRequestFactoryCalibData();
    if (_calib_store && !_calib_store->makeCalibDeviceDir(connectedDeviceId()))
        qWarning().noquote() << tag() << ">> failed to create calib device dir: " + _calib_store->getCalibDeviceDir();
}

void SPRCalibration::slotInitRequestCalibData()
{
    if (_calib_data)
        _calib_data->clear();
    emit signalStartedCalibration();
}

void SPRCalibration::slotFinishedRequestCalibData()
{
    qDebug().noquote() << tag() << ">> slotFinishedRequestCalibData..";
    if (_calib_data && _calib_data->getCalibrationType() == 0) {
        copyFactory(EPRCalibrationType::BASIC);
        copyFactory(EPRCalibrationType::THROUGH);
    }
    if (_last_calib_restored) {
        qDebug().noquote() << tag() << ">> calling finishCalibration directly";
        finishCalibration();
        qDebug().noquote() << tag() << ">> [TRACE] slotFinishedRequestCalibData finished at " + now();
        return;
    }
    qDebug().noquote() << tag() << ">> calling restoreLastUsedCalibFile";
    restoreLastUsedCalibFile();
}

// A read-back cut short by a reply that did not hold its values: nothing of it is taken over. A
// preset read over a calibration in use puts that calibration back, and the sweep goes on with it;
// otherwise (the factory read) the state is Failed, as when the link gives up.
void SPRCalibration::slotFailedRequestCalibData()
{
    const CAL::PRCalibData* in_use = _calib_transfer ? _calib_transfer->calibrationInUseBeforeRead() : nullptr;
    if (_calib_data && in_use && _calib_transfer->getTargetCalibIdx() != 0 && in_use->getCalibrationType() != 0) {
        qWarning().noquote() << tag() << ">> preset read-back failed; keeping the calibration in use before it";
        *_calib_data = *in_use;
        _calib_data->touch();
        finishCalibration();
        return;
    }
    qWarning().noquote() << tag() << "[CalibrationState] => Failed (read-back)";
    setCalibState(ECalibrationState::Failed);
    finishCalibration();
}

void SPRCalibration::restoreLastUsedCalibFile()
{
    qDebug().noquote() << tag() << ">> [TRACE] restoreLastUsedCalibFile called at " + now();
    qDebug().noquote() << tag() << ">> restoreLastUsedCalibFile..";
    const QString path = _calib_store ? _calib_store->getLastUsedCalibFile(connectedDeviceId()) : QString();
    qDebug().noquote() << tag()
                       << QStringLiteral(">> last_calib_file: %1 attempt: %2/%3")
                              .arg(path)
                              .arg(_restore_attempt + 1)
                              .arg(_restore_max_attempts);
    if (path.isEmpty()) {
        qInfo().noquote() << tag() << ">> no last used calibration file configured — using factory calibration";
        if (_factory_calib_data && _calib_data) {
            copyFactory(EPRCalibrationType::BASIC);
            copyFactory(EPRCalibrationType::THROUGH);
            _calib_data->setCalibrationType(EPRCalibrationType::FACTORY);
        }
        _last_calib_restored = true;
        _discared_last_used_calib_file = false;
        setCalibState(ECalibrationState::Idle);
        _restore_attempt = 0;
        qDebug().noquote() << tag() << ">> restoreLastUsedCalibFile: applying factory calibration, resetting state to Idle";
        finishCalibration();
        return;
    }

    _last_calib_restored = true;
    readCalibrationFile(path);
    qDebug().noquote() << tag()
                       << ">> _discared_last_used_calib_file: "
                              + QString(_discared_last_used_calib_file ? "true" : "false");
    if (!_discared_last_used_calib_file) {
        qDebug().noquote() << tag() << ">> file loaded successfully, waiting for signalFinishedIteration";
        _restore_attempt = 0;
        return;
    }
    ++_restore_attempt;
    if (_restore_attempt < _restore_max_attempts) {
        qWarning().noquote() << tag() << ">> failed to restore last used calib file, scheduling retry";
        _restore_timer->start(_restore_retry_delay_ms);
        return;
    }
    qWarning().noquote() << tag() << ">> last used calib file not restored; using the factory calibration";
    qDebug().noquote() << tag() << ">> file not loaded after" << _restore_attempt << "attempts, calling finishCalibration";
    setLastUsedCalibFile(QString(""));
    _restore_attempt = 0;
    // As at a fresh start without that file, also after a reconnection (whose closed port left the
    // state Failed): the factory data taken over above is validated and the sweep runs.
    setCalibState(ECalibrationState::Idle);
    finishCalibration();
    qDebug().noquote() << tag() << ">> [TRACE] restoreLastUsedCalibFile finished at " + now();
}

void SPRCalibration::slotSerialPortClosed()
{
    cancelPendingWork();
    _scan_range_processed = false;
    if (_calib_transfer)
        _calib_transfer->setTargetCalibIdx(0);
    if (_calib_data)
        _calib_data->clear();
    if (_factory_calib_data)
        _factory_calib_data->clear();
    qWarning().noquote() << tag() << "[CalibrationState] => Failed (SerialPortClosed)";
    setCalibState(ECalibrationState::Failed);
    if (_pr_ds)
        _pr_ds->setIsCalibrationScanActive(false);
}

void SPRCalibration::cancelPendingWork()
{
    if (_restore_timer)
        _restore_timer->stop();
    disconnect(_take_over_connection);
    _take_over_connection = QMetaObject::Connection();
    delete _loaded_calib_data;
    _loaded_calib_data = nullptr;
}

} // namespace PR
} // namespace ZData
