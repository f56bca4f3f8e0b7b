#pragma once

// Controller::Abstract::TVNAPageServices — IVNAPageServices of one vector class, over its
// calibration, data-scan and device-parameters services (any of them may be null: every operation
// then does nothing and every getter returns null or false). CalibType is the class's calibration
// type enumeration. Include it where a class's page builds its services, with the class's service
// headers (and its calibration data and transfer headers) included first.

#include "ui/controllers/abstract/vnapageservices.h"

#include <QtGlobal>

namespace Controller {
namespace Abstract {

template <typename Calib, typename DataScan, typename DeviceParams, typename CalibType>
class TVNAPageServices final : public IVNAPageServices
{
public:
    TVNAPageServices(Calib* calib, DataScan* data_scan, DeviceParams* device_params)
        : _calib(calib)
        , _ds(data_scan)
        , _dp(device_params)
    {
    }

    ZData::VNA::AVNACalibration* calibration() const override { return _calib; }
    ZData::VNA::AVNADataScan* dataScan() const override { return _ds; }
    ZData::VNA::AScanDeviceParams* deviceParams() const override { return _dp; }
    ZData::DS::ARangeSliced* scanRange() const override { return _ds ? _ds->getScanRange() : nullptr; }

    void setBandwidthIdx(quint8 idx) override
    {
        if (_calib)
            _calib->setBandwidthIdx(idx);
    }
    void setUseCWMode(bool on) override
    {
        if (_ds)
            _ds->setUseCWMode(on);
    }

    ZData::VNA::CAL::CalibAdjust* calibAdjust() const override { return _calib ? _calib->getCalibAdjust() : nullptr; }
    ZData::VNA::CAL::CalibStore* calibStore() const override { return _calib ? _calib->getCalibStore() : nullptr; }
    ZData::VNA::CAL::ACalibTransfer* calibTransfer() const override
    {
        return _calib ? _calib->getCalibTransfer() : nullptr;
    }
    bool hasCalibData() const override { return _calib && _calib->getCalibData(); }
    bool hasCalibrationType(int type) const override
    {
        return hasCalibData() && _calib->getCalibData()->hasCalibrationType(CalibType(quint8(type)));
    }
    QString calibDisplayName() const override
    {
        return hasCalibData() ? _calib->getCalibData()->displayName() : qtTrId("nb_calib_loaded_none");
    }
    QString calibKitName() const override { return hasCalibData() ? _calib->getCalibData()->getCalibKitName() : QString(); }
    void setupCalibration(int type) override
    {
        if (_calib)
            _calib->setupCalibration(CalibType(quint8(type)));
    }
    void removeCalibration(int type) override
    {
        if (_calib)
            _calib->removeCalibration(CalibType(quint8(type)));
    }
    void resetCalibration() override
    {
        if (_calib)
            _calib->resetCalibration();
    }
    void readCalibrationFile(const QString& path) override
    {
        if (_calib)
            _calib->readCalibrationFile(path);
    }
    void saveCalibrationFile(const QString& path) override
    {
        if (_calib)
            _calib->saveCalibrationFile(path);
    }
    bool requestCalibData(quint16 slot) override
    {
        auto* transfer = _calib ? _calib->getCalibTransfer() : nullptr;
        if (!transfer)
            return false;
        transfer->setTargetCalibIdx(slot);
        transfer->initRequestCalibData();
        return true;
    }

    Calib* typedCalibration() const { return _calib; }
    DataScan* typedDataScan() const { return _ds; }
    DeviceParams* typedDeviceParams() const { return _dp; }

private:
    Calib* _calib;
    DataScan* _ds;
    DeviceParams* _dp;
};

} // namespace Abstract
} // namespace Controller
