/*
 * Runs the VR calibration service. It owns the formatter, store, transfer, kit adjuster, and the
 * current and factory calibration records; loadResources creates them and unloadResources deletes
 * them. loadConnections wires the transfer's read and send signals, instrument startup, the data
 * scan's processed range, link closure on both serial and TCP, settings events and preset changes.
 * unloadConnections undoes each of these and drops the range connection. Points are corrected by
 * handing the current record's one-port view, the scan geometry, the interpolation boundaries and
 * any loaded kit to the one-port correction.
 */
#include "core/services/VR/svrcalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/managers/stm/msettings.h"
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

SVRCalibration::SVRCalibration()
{
    // The service starts unloaded: every owned pointer is null and the correction is invalid.
    unloadResources();
}

void SVRCalibration::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    _vr_ds = preset ? qobject_cast<SVRDataScan*>(preset->getDataScan()) : nullptr;
    // Without the data scan, scanRange() returns null and the range-based calls do nothing.
    Z_ASSERT((_vr_ds) != nullptr);
}

void SVRCalibration::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // The formatter takes the data scan pointer, so resolveServices must have run first.
    _calib_formatter = new CAL::VRCalibFormatter(this, _vr_ds);
    _calib_store = new CAL::VRCalibStore();
    _calib_transfer = new CAL::VRCalibTransfer(this);
    // The kit manager's standards directory lies in the store's.
    _calib_adjust = new CAL::VRCalibAdjust(_calib_store);
    _calib_data = new CAL::VRCalibData();
    _factory_calib_data = new CAL::VRCalibData();
    // The current record starts with the service's stored bandwidth index.
    _calib_data->setBandwidthIdx(_bandwidth_idx);
    // Any correction built before this load is discarded so it is rebuilt from the new records.
    _correction.invalidate();
}

void SVRCalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    // Pending work is cancelled before the objects below are deleted.
    cancelPendingWork();
    // Each pointer is nulled after delete, so a repeated unload deletes nothing twice and later
    // calls see the service as unloaded.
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
    _calibrating_type = 0;
    // The interpolation boundaries are cleared with the records they were derived from.
    _interp_boundaries_hz.clear();
    _correction.invalidate();
}

bool SVRCalibration::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    // The transfer signals are wired only when the transfer exists, i.e. after loadResources.
    if (_calib_transfer) {
        connect(_calib_transfer, &CAL::VRCalibTransfer::signalInitRequestCalibData, this,
                &SVRCalibration::slotInitRequestCalibData);
        connect(_calib_transfer, &CAL::VRCalibTransfer::signalFinishedRequestCalibData, this,
                &SVRCalibration::slotFinishedRequestCalibData);
        connect(_calib_transfer, &CAL::VRCalibTransfer::signalFailedRequestCalibData, this,
                &SVRCalibration::slotFailedRequestCalibData);
        connect(_calib_transfer, &CAL::VRCalibTransfer::signalInitSendCalibData, this,
                &SVRCalibration::slotInitSendCalibData);
        connect(_calib_transfer, &CAL::VRCalibTransfer::signalFinishedSendCalibData, this,
                &SVRCalibration::slotFinishedSendCalibData);
    }
    connect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
            &SVRCalibration::slotPostDeviceStartup);
    if (_vr_ds)
        connect(_vr_ds, &SVRDataScan::signalProcessedScanRange, this, &SVRCalibration::slotScanProcessedScanRange);
    connect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
            &SVRCalibration::slotSerialPortClosed);
    // An instrument reached over TCP is handled exactly like one on the serial port.
    connect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
            &SVRCalibration::slotSerialPortClosed);
    auto& settings = ZCore::MSettings::instance();
    connect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SVRCalibration::generateDefaultSettings);
    connect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRCalibration::saveSettings);
    connect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRCalibration::restoreSettings);
    auto& configurator = ZCore::AppConfigurator::instance();
    connect(&configurator, &ZCore::AppConfigurator::signalChangingPreset, this, &SVRCalibration::slotChangingAppPreset);
    connect(&configurator, &ZCore::AppConfigurator::signalPostChangedPreset, this,
            &SVRCalibration::slotPostChangedAppPreset);
    return true;
}

bool SVRCalibration::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    // One call removes every transfer signal connected to this service.
    if (_calib_transfer)
        disconnect(_calib_transfer, nullptr, this, nullptr);
    disconnect(&ZData::MDevice::instance(), &ZData::MDevice::signalStartupFinished, this,
               &SVRCalibration::slotPostDeviceStartup);
    if (_vr_ds)
        disconnect(_vr_ds, &SVRDataScan::signalProcessedScanRange, this,
                   &SVRCalibration::slotScanProcessedScanRange);
    disconnect(&ZData::DM::SerialPort::instance(), &ZData::DM::SerialPort::signalClosed, this,
               &SVRCalibration::slotSerialPortClosed);
    disconnect(&ZData::DM::TcpLink::instance(), &ZData::DM::TcpLink::signalClosed, this,
               &SVRCalibration::slotSerialPortClosed);
    auto& settings = ZCore::MSettings::instance();
    disconnect(&settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &SVRCalibration::generateDefaultSettings);
    disconnect(&settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SVRCalibration::saveSettings);
    disconnect(&settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SVRCalibration::restoreSettings);
    auto& configurator = ZCore::AppConfigurator::instance();
    disconnect(&configurator, &ZCore::AppConfigurator::signalChangingPreset, this,
               &SVRCalibration::slotChangingAppPreset);
    disconnect(&configurator, &ZCore::AppConfigurator::signalPostChangedPreset, this,
               &SVRCalibration::slotPostChangedAppPreset);
    // The range connection lives while the VR preset is active; it never outlives the service.
    disconnect(_range_connection);
    // The handle is reset, so a later disconnect on it is harmless.
    _range_connection = QMetaObject::Connection();
    return true;
}

void SVRCalibration::setCalibDataBandwidthIdx(quint8 idx)
{
    // Does nothing while the records are unloaded; the index stored for loadResources is not
    // changed here.
    if (_calib_data)
        _calib_data->setBandwidthIdx(idx);
}

ZData::DS::ARangeSliced* SVRCalibration::scanRange() const
{
    return _vr_ds ? _vr_ds->getScanRange() : nullptr;
}

void SVRCalibration::slotRangeUpdated()
{
    VNA::CAL::TScanGeometry geometry;
    // Without a geometry neither the range match is updated nor the signal sent.
    if (!scanGeometry(geometry))
        return;
    if (_calib_data)
        _calib_data->updateRangeMatch(geometry);
    // Emitted after the current record has been matched to the new range.
    emit signalUpdatedRangeMatches();
}

void SVRCalibration::applyCalibration(QVector<ZData::TScanPoint>& data, int start_idx, int count)
{
    VNA::CAL::TScanGeometry geometry;
    // When no geometry is available, the points pass through uncorrected.
    if (!scanGeometry(geometry))
        return;
    applyCalibration(data, geometry, start_idx, count);
}

void SVRCalibration::applyCalibration(QVector<ZData::TScanPoint>& data, const VNA::CAL::TScanGeometry& scan,
                                      int start_idx, int count)
{
    // Without a current record, no correction is applied.
    if (!_calib_data)
        return;
    // The kit is passed only when the adjuster has one loaded; otherwise null goes to the
    // correction.
    const CAL::TVRCalibKit* kit =
        (_calib_adjust && _calib_adjust->isCalibKitLoaded()) ? _calib_adjust->getCalibKit() : nullptr;
    // The start and count are narrowed to 16 bits; a range holds at most 1000 points.
    _correction.apply(_calib_data->onePortView(), scan, _interp_boundaries_hz, kit, data, quint16(start_idx),
                      quint16(count));
}

std::complex<double> SVRCalibration::computeErrorTerms(const std::complex<float>& short_m,
                                                       const std::complex<float>& open_m,
                                                       const std::complex<float>& load_m, std::complex<double>& e00,
                                                       std::complex<double>& e11, std::complex<double>& delta_e,
                                                       float freq_hz) const
{
    // The float measurements are widened to double before solving.
    const std::complex<double> ms(short_m.real(), short_m.imag());
    const std::complex<double> mo(open_m.real(), open_m.imag());
    const std::complex<double> ml(load_m.real(), load_m.imag());
    // When no kit is loaded, an ideal kit is used whose load is exactly 50 Ω and whose other
    // fields keep their defaults.
    CAL::TVRCalibKit ideal;
    ideal.load_resistance = 50.0;
    const CAL::TVRCalibKit* kit =
        (_calib_adjust && _calib_adjust->isCalibKitLoaded() && _calib_adjust->getCalibKit())
            ? _calib_adjust->getCalibKit()
            : &ideal;
    // The three error terms come back through e00, e11 and delta_e; the return value is solveKit's
    // own result.
    return VNA::CAL::OnePortCorrection::solveKit(ms, mo, ml, *kit, double(freq_hz), e00, e11, delta_e);
}

} // namespace VR
} // namespace ZData
