/*
 * Keeps the bandwidth index shared by the vector calibrations and the scan-range connection that
 * follows the active preset. applyBandwidthIdx is the single path that stores the index, passes it
 * to the class's calibration data and emits the change; restoreSettings ends in it. The two preset
 * slots bracket a preset change: the first drops the connection to the old range and the second
 * connects the new range's signalUpdated to slotRangeUpdated.
 */
#include "core/services/VNA/avnacalibration.h"

#include "core/common/zassert.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/arangesliced.h"

#include <QDebug>

namespace ZData {
namespace VNA {

namespace {

const QString GROUP = QStringLiteral("Calibration");
const QString KEY_BANDWIDTH_IDX = QStringLiteral("bandwidth_idx");

} // namespace

QString AVNACalibration::connectedDeviceId()
{
    return ZData::MDevice::instance().deviceInfo().id();
}

void AVNACalibration::applyBandwidthIdx(quint8 idx)
{
    _bandwidth_idx = idx;
    setCalibDataBandwidthIdx(idx);
    // Emitted even when idx equals the old value, so listeners resync after every restore.
    emit signalChangedBandwidthIdx(_bandwidth_idx);
}

void AVNACalibration::slotChangingAppPreset()
{
    ZData::DS::ARangeSliced* scan_range = scanRange();
    Z_ASSERT((scan_range) != nullptr);
    // The connection is dropped even when the assertion fails; disconnecting an invalid connection
    // does nothing.
    disconnect(_range_connection);
    _range_connection = QMetaObject::Connection();
}

void AVNACalibration::slotPostChangedAppPreset()
{
    ZData::DS::ARangeSliced* scan_range = scanRange();
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return;
    // Dropping the old connection first keeps repeated post-change signals from stacking duplicate
    // connections.
    disconnect(_range_connection);
    _range_connection =
        connect(scan_range, &ZData::DS::ARangeSliced::signalUpdated, this, &AVNACalibration::slotRangeUpdated);
}

void AVNACalibration::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    settings->beginGroup(GROUP);
    settings->setValue(KEY_BANDWIDTH_IDX, qint32(0));
    settings->endGroup();
}

void AVNACalibration::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">> " + qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(GROUP);
    settings->setValue(KEY_BANDWIDTH_IDX, quint32(_bandwidth_idx));
    settings->endGroup();
}

void AVNACalibration::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings local;
    // Reads from a private copy of the current settings; without one the index is left unchanged
    // and nothing is emitted.
    if (!ZCore::MSettings::instance().copyCurrentSettings(local)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    const ZCore::ZSettings& reader = local;
    reader.beginGroup(GROUP);
    const quint32 idx = reader.value(KEY_BANDWIDTH_IDX).as<quint32>(0);
    reader.endGroup();
    // Only the low 8 bits are kept, so a stored 300 becomes 44.
    applyBandwidthIdx(quint8(idx & 0xFF));
}

} // namespace VNA
} // namespace ZData
