#include "core/services/ssa/sssacalibration.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/ssa/sssadatascan.h"

#include <QDebug>

#include <algorithm>

namespace ZData {
namespace SSA {

SSSACalibration::SSSACalibration()
{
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
    delete _calib_data;
    _calib_data = new TCalibData();
}

void SSSACalibration::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _calib_data;
    _calib_data = nullptr;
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
    return true;
}

void SSSACalibration::clearTable()
{
    if (_calib_data)
        *_calib_data = TCalibData();
}

void SSSACalibration::removeCalibration()
{
    qWarning().noquote() << tag() << ">> removeCalibration..";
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
    const quint16 end = quint16(start + count);
    if (!_calib_data || end <= start)
        return;
    const int last = std::min({int(end), points.size(), TABLE_SIZE});
    for (int i = start; i < last; ++i)
        points[i].level = points[i].level - _calib_data->levels[i];
}

void SSSACalibration::slotSerialPortClosed()
{
    clearTable();
}

} // namespace SSA
} // namespace ZData
