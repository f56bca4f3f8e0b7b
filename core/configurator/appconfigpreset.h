#pragma once

namespace ZData {
namespace Abstract {
class ASCalibration;
class ASDataScan;
class ASDeviceParams;
class ASTraces;
} // namespace Abstract
} // namespace ZData

namespace ZCore {

namespace Abstract {
class ASSettingsUpgrader;
} // namespace Abstract

// The five services of one device class. The pointers are the services' singletons and are not
// owned. Code that must work for whatever class is active calls only the role-base operations;
// code of one class casts the pointer of its own class to the concrete service.
class AppConfigPreset
{
public:
    AppConfigPreset(ZData::Abstract::ASCalibration* cb, ZData::Abstract::ASDataScan* ds,
                    ZData::Abstract::ASDeviceParams* dp, ZCore::Abstract::ASSettingsUpgrader* su,
                    ZData::Abstract::ASTraces* tr);

    // Load and unload the five services in the order calibration, data scan, device parameters,
    // settings upgrader, traces. A service that fails is reported and the next one still runs.
    void load();
    void unload();

    ZData::Abstract::ASCalibration* getCalibration() const { return _cb; }
    ZData::Abstract::ASDataScan* getDataScan() const { return _ds; }
    ZData::Abstract::ASDeviceParams* getDeviceParams() const { return _dp; }
    ZCore::Abstract::ASSettingsUpgrader* getSettingsUpgrader() const { return _su; }
    ZData::Abstract::ASTraces* getTraces() const { return _tr; }

private:
    ZData::Abstract::ASCalibration* _cb;
    ZData::Abstract::ASDataScan* _ds;
    ZData::Abstract::ASDeviceParams* _dp;
    ZCore::Abstract::ASSettingsUpgrader* _su;
    ZData::Abstract::ASTraces* _tr;
};

} // namespace ZCore
