/*
 * Calibration service of the PR class, a singleton with a load/unload life cycle. resolveServices
 * finds the PR data scan through the VNA_PR preset. loadResources creates the calibration helpers
 * and the two calibration data sets, and loadConnections then wires the transfer, device, port,
 * settings and preset signals, so the resources must exist first; the unload methods reverse both
 * steps. The correction entry points read the scan geometry from the data scan's range and pass
 * the current calibration, band edges and any loaded kit to the shared correction object.
 * appendCorrectionKey serialises those same inputs so a caller can tell whether an earlier
 * correction still holds.
 */
#include "core/services/PR/sprcalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/cal/prcalibadjust.h"
#include "core/services/PR/cal/prcalibdata.h"
#include "core/services/PR/cal/prcalibformatter.h"
#include "core/services/PR/cal/prcalibstore.h"
#include "core/services/PR/cal/prcalibtransfer.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"

#include <QDebug>
#include <QTimer>

namespace ZData {
namespace PR {

SPRCalibration::SPRCalibration()
{
    // The restore timer fires once per start; its timeout retries restoring the last used
    // calibration file.
    _restore_timer = new QTimer(this);
    _restore_timer->setSingleShot(true);
    connect(_restore_timer, &QTimer::timeout, this, &SPRCalibration::restoreLastUsedCalibFile);
    // Runs the full unload at construction, so the service starts with null helpers, no part being
    // calibrated, no band edges and an invalid correction.
    unloadResources();
}

void SPRCalibration::resolveServices()
{
    // With no VNA_PR preset the data scan stays null; every method that uses it checks for null,
    // so the assert below only reports the problem.
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    _pr_ds = preset ? qobject_cast<SPRDataScan*>(preset->getDataScan()) : nullptr;
    Z_ASSERT((_pr_ds) != nullptr);
}

void SPRCalibration::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // The kit manager places its directory in the store's, so it comes after the store.
    _calib_formatter = new CAL::PRCalibFormatter();
    _calib_store = new CAL::PRCalibStore();
    _calib_transfer = new CAL::PRCalibTransfer(this);
    _calib_adjust = new CAL::PRCalibAdjust(_calib_store);
    // The current and the factory calibration are separate objects; the factory one is the source
    // for every copyFactory fallback.
    _calib_data = new CAL::PRCalibData();
    _factory_calib_data = new CAL::PRCalibData();
    // The new calibration takes the bandwidth index already held by the base service.
    _calib_data->setBandwidthIdx(_bandwidth_idx);
    // Any cached correction was built from the deleted data, so it is invalidated.
    _correction.invalidate();
}

void SPRCalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // Pending retries and file take-overs are dropped before the objects they work on are deleted.
    cancelPendingWork();
    delete _calib_adjust;
    _calib_adjust = nullptr;
    delete _calib_formatter;
    _calib_formatter = nullptr;
    delete _calib_store;
    _calib_store = nullptr;
    delete _calib_transfer;
    _calib_transfer = nullptr;
    delete _calib_data;
    _calib_data = nullptr;
    delete _factory_calib_data;
    _factory_calib_data = nullptr;
    // 0 means no part is being measured; slotParsedScanChannelData ignores data while it is 0.
    _calibrating_type = 0;
    _band_edges.clear();
    _correction.invalidate();
}

bool SPRCalibration::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    // Transfer signals are wired only if loadResources ran before this call.
    if (_calib_transfer) {
        connect(_calib_transfer, &CAL::PRCalibTransfer::signalInitRequestCalibData, this,
                &SPRCalibration::slotInitRequestCalibData);
        connect(_calib_transfer, &CAL::PRCalibTransfer::signalFinishedRequestCalibData, this,
                &SPRCalibration::slotFinishedRequestCalibData);
        connect(_calib_transfer, &CAL::PRCalibTransfer::signalFailedRequestCalibData, this,
                &SPRCalibration::slotFailedRequestCalibData);
    }
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            &SPRCalibration::slotPostDeviceStartup);
    // Only when resolveServices found the data scan.
    if (_pr_ds)
        connect(_pr_ds, &SPRDataScan::signalProcessedScanRange, this, &SPRCalibration::slotScanProcessedScanRange);
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SPRCalibration::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &SPRCalibration::slotSerialPortClosed);
    auto& settings = ZCore::MSettings::instance();
    // The settings hooks let the service write defaults, save and restore its values in the
    // "Calibration" group.
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SPRCalibration::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRCalibration::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRCalibration::restoreSettings);
    auto& configurator = ZCore::AppConfigurator::instance();
    connect(&configurator, &ZCore::AppConfigurator::signalChangingPreset, this, &SPRCalibration::slotChangingAppPreset);
    connect(&configurator, &ZCore::AppConfigurator::signalPostChangedPreset, this,
            &SPRCalibration::slotPostChangedAppPreset);
    // Always reports success; missing helpers simply leave their connections out.
    return true;
}

bool SPRCalibration::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    if (_calib_transfer) {
        disconnect(_calib_transfer, &CAL::PRCalibTransfer::signalInitRequestCalibData, this,
                   &SPRCalibration::slotInitRequestCalibData);
        disconnect(_calib_transfer, &CAL::PRCalibTransfer::signalFinishedRequestCalibData, this,
                   &SPRCalibration::slotFinishedRequestCalibData);
        disconnect(_calib_transfer, &CAL::PRCalibTransfer::signalFailedRequestCalibData, this,
                   &SPRCalibration::slotFailedRequestCalibData);
    }
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
               &SPRCalibration::slotPostDeviceStartup);
    if (_pr_ds)
        disconnect(_pr_ds, &SPRDataScan::signalProcessedScanRange, this, &SPRCalibration::slotScanProcessedScanRange);
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SPRCalibration::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SPRCalibration::slotSerialPortClosed);
    auto& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SPRCalibration::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SPRCalibration::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SPRCalibration::restoreSettings);
    auto& configurator = ZCore::AppConfigurator::instance();
    disconnect(&configurator, &ZCore::AppConfigurator::signalChangingPreset, this,
               &SPRCalibration::slotChangingAppPreset);
    disconnect(&configurator, &ZCore::AppConfigurator::signalPostChangedPreset, this,
               &SPRCalibration::slotPostChangedAppPreset);
    // The range connection lives while the PR preset is active; it never outlives the service.
    disconnect(_range_connection);
    _range_connection = QMetaObject::Connection();
    return true;
}

void SPRCalibration::setBandwidthIdx(int idx)
{
    // Only the low byte is kept: 260 becomes 4, -1 becomes 255.
    applyBandwidthIdx(quint8(idx & 0xFF));
}

void SPRCalibration::setCalibDataBandwidthIdx(quint8 idx)
{
    // Called by the base service; does nothing while unloaded.
    if (_calib_data)
        _calib_data->setBandwidthIdx(idx);
}

// ---- scan range ---------------------------------------------------------------------------------

bool SPRCalibration::scanGeometry(CAL::TPRScanGeometry& geometry) const
{
    // Fills geometry from the data scan's current range; returns false, leaving geometry
    // untouched, when there is no data scan or no range.
    DS::PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return false;
    geometry.start_hz = scan_range->getStart().toHz();
    geometry.stop_hz = scan_range->getStop().toHz();
    geometry.step_hz = scan_range->getStep().toHz();
    geometry.points = scan_range->getPoints();
    return true;
}

ZData::DS::ARangeSliced* SPRCalibration::scanRange() const
{
    return _pr_ds ? _pr_ds->getScanRange() : nullptr;
}

void SPRCalibration::slotRangeUpdated()
{
    // Recomputes how the current calibration's ranges match the scan range. The signal is emitted
    // even without calibration data, but not when the geometry is unavailable.
    CAL::TPRScanGeometry geometry;
    if (!scanGeometry(geometry))
        return;
    if (_calib_data)
        _calib_data->updateRangeMatches(geometry);
    emit signalUpdatedRangeMatches();
}

// ---- correction ---------------------------------------------------------------------------------

void SPRCalibration::applyCalibrationS11(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    CAL::TPRScanGeometry geometry;
    // No-op while unloaded or without a scan range, so the points pass through uncorrected.
    if (!_calib_data || !scanGeometry(geometry))
        return;
    // The kit is passed only when the kit manager reports one loaded; otherwise the correction
    // gets null.
    const CAL::TPRCalibKit* kit = (_calib_adjust && _calib_adjust->isKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // Both indexes are cut to 16 bits: a start of 70000 arrives as 4464.
    _correction.applyS11(*_calib_data, geometry, _band_edges, kit, data, quint16(start_idx), quint16(count));
}

void SPRCalibration::applyCalibrationS21(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    CAL::TPRScanGeometry geometry;
    if (!_calib_data || !scanGeometry(geometry))
        return;
    const CAL::TPRCalibKit* kit = (_calib_adjust && _calib_adjust->isKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // Same as the S11 path, but for the transmission channel.
    _correction.applyS21(*_calib_data, geometry, _band_edges, kit, data, quint16(start_idx), quint16(count));
}

namespace {

template <typename T>
void appendRaw(QByteArray& key, const T& value)
{
    // Appends the value's in-memory bytes, so keys compare equal only with keys built by this same
    // code in this program.
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

} // namespace

void SPRCalibration::appendCorrectionKey(QByteArray& key) const
{
    // With no calibration the revision is written as 0 and the range block is skipped, so the key
    // still differs from one with data.
    const quint64 revision = _calib_data ? _calib_data->revision() : 0;
    appendRaw(key, revision);
    if (_calib_data) {
        // Both calibration ranges, S11 (0) then S21 (1), each as start, stop, step and point
        // count.
        for (quint8 channel = 0; channel < 2; ++channel) {
            const CAL::TPRCalibRange& range = _calib_data->getRange(channel);
            appendRaw(key, range.start_hz);
            appendRaw(key, range.stop_hz);
            appendRaw(key, range.step_hz);
            appendRaw(key, range.points);
        }
    }
    // Scan geometry is written only when the data scan has a range.
    DS::PRRangeSliced* scan_range = _pr_ds ? _pr_ds->getScanRange() : nullptr;
    if (scan_range) {
        appendRaw(key, scan_range->getStart().toHz());
        appendRaw(key, scan_range->getStop().toHz());
        appendRaw(key, scan_range->getStep().toHz());
        appendRaw(key, scan_range->getPoints());
    }
    // The edge count comes first, so lists of different length give different keys even when one
    // is a prefix of the other.
    appendRaw(key, _band_edges.size());
    for (const quint64 edge : _band_edges)
        appendRaw(key, edge);
    const CAL::TPRCalibKit* kit = (_calib_adjust && _calib_adjust->isKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // The marker byte separates keys with and without a kit before any coefficients follow.
    key.append(kit ? 'K' : '-');
    if (kit) {
        // All 14 kit coefficients in a fixed order; changing any one changes the key.
        for (const double v : {kit->short_l0, kit->short_l1, kit->short_l2, kit->short_l3, kit->short_offset_delay,
                               kit->open_c0, kit->open_c1, kit->open_c2, kit->open_c3, kit->open_offset_delay,
                               kit->load_resistance, kit->load_inductance, kit->load_offset_delay,
                               kit->through_offset_delay})
            appendRaw(key, v);
    }
}

} // namespace PR
} // namespace ZData
