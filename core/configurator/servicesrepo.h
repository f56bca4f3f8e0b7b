#pragma once

// The services repository binds every device class to its five services (calibration, data scan,
// device parameters, settings upgrader, traces). init() creates every service singleton once and
// files it under each class it serves; the configurator builds one preset per class from it.
//
// A device class that brings its own services replaces its row's entries in init(); rows of classes
// without a service of some role hold the null service of that role.

#include "core/common/enums.h"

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
} // namespace ZCore

namespace ServicesRepo {

QString tag();

// Fills the five lists, one entry per device class. Called once by the start-up sequence, after the
// command queue and before the configurator's init. No result.
void init();

// The service of a class (device_class holds a ZData::EDeviceClasses value). A class outside the
// known ones fails an assertion and gets the DEFAULT row's service; before init() the result is null.
ZData::Abstract::ASCalibration* getCalibration(int device_class);
ZData::Abstract::ASDataScan* getDataScan(int device_class);
ZData::Abstract::ASDeviceParams* getDeviceParams(int device_class);
ZCore::Abstract::ASSettingsUpgrader* getSettingsUpgrader(int device_class);
ZData::Abstract::ASTraces* getTraces(int device_class);

// Calls resolveServices() on every entry, list by list and class by class (a shared service is
// resolved once per row). Called by the configurator once its presets exist.
void resolveServices();

} // namespace ServicesRepo
