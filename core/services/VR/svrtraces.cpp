/*
 * Implements the VR traces service. resolveServices takes the VR calibration, data scan and device
 * parameters from the VNA_VR preset. loadResources builds the formatter and the trace store from
 * them, and unloadResources deletes both. The base class's trace operations are forwarded to the
 * formatter or the store. While no formatter exists, every forwarding method returns null or
 * false, so calls made before load or after unload do nothing.
 */
#include "core/services/VR/svrtraces.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesformatter.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <QDebug>

namespace ZData {
namespace VR {

SVRTraces::SVRTraces()
{
    // Leaves the formatter and the store null until loadResources runs; deleting a null pointer
    // does nothing.
    unloadResources();
}

SVRTraces::~SVRTraces()
{
    delete _formatter;
    delete _traces_store;
}

void SVRTraces::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_VR);
    // dynamic_cast gives null when the preset holds another class's service, and the asserts below
    // flag that case.
    _vr_calib = preset ? dynamic_cast<SVRCalibration*>(preset->getCalibration()) : nullptr;
    _vr_ds = preset ? dynamic_cast<SVRDataScan*>(preset->getDataScan()) : nullptr;
    _vr_dp = preset ? dynamic_cast<SVRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_vr_calib) != nullptr);
    Z_ASSERT((_vr_ds) != nullptr);
    Z_ASSERT((_vr_dp) != nullptr);
}

void SVRTraces::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Deleting first lets a second load replace the old objects instead of leaking them; the old
    // store's traces go with it.
    delete _formatter;
    delete _traces_store;
    // The formatter is built from the services resolved earlier, so resolveServices must run
    // before loadResources.
    _formatter = new TrM::VRTracesFormatter(_vr_calib, _vr_ds, _vr_dp, this);
    _traces_store = new TrM::VRTracesStore();
}

void SVRTraces::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _formatter;
    _formatter = nullptr;
    delete _traces_store;
    _traces_store = nullptr;
}

bool SVRTraces::saveMemoryTraceToFile(TrM::VRTraceData* trace, const QString& path)
{
    return saveTraceToFile(trace, path);
}

ZData::TrM::ATracesStore* SVRTraces::tracesStore() const
{
    return _traces_store;
}

ZData::TrM::ATraceData* SVRTraces::loadTrace(const QString& path)
{
    return _formatter ? _formatter->load(path) : nullptr;
}

ZData::TrM::ATraceData* SVRTraces::createMemoryTrace()
{
    return _formatter ? _formatter->createTraceData() : nullptr;
}

bool SVRTraces::writeCurrentScan(const QString& path)
{
    return _formatter && _formatter->saveCurrentScan(path);
}

bool SVRTraces::writeTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    // The static_cast assumes every trace handed in was made by this service's formatter or store,
    // that is, a VRTraceData.
    return _formatter && _formatter->save(static_cast<TrM::VRTraceData*>(trace), path);
}

} // namespace VR
} // namespace ZData
