/*
 * Provides the traces service for the VNA_PR device class. resolveServices looks up the
 * calibration, data-scan and device-parameter services of the VNA_PR preset. loadResources builds
 * a formatter over those pointers plus a fresh traces store. Loading, creating and writing traces
 * all go through the formatter and return null or false while it is absent. resolveServices must
 * run before loadResources, since the formatter keeps whatever pointers were resolved at that
 * moment.
 */
#include "core/services/PR/sprtraces.h"

#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesformatter.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>

namespace ZData {
namespace PR {

SPRTraces::SPRTraces()
{
    unloadResources();
}

SPRTraces::~SPRTraces()
{
    // The formatter and the store are owned here.
    delete _formatter;
    delete _traces_store;
}

void SPRTraces::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
    // dynamic_cast gives null when the preset holds a service of another type, which the asserts
    // below then report.
    _pr_calib = preset ? dynamic_cast<SPRCalibration*>(preset->getCalibration()) : nullptr;
    _pr_ds = preset ? dynamic_cast<SPRDataScan*>(preset->getDataScan()) : nullptr;
    _pr_dp = preset ? dynamic_cast<SPRDeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_pr_calib) != nullptr);
    Z_ASSERT((_pr_ds) != nullptr);
    Z_ASSERT((_pr_dp) != nullptr);
}

void SPRTraces::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Old objects are deleted first, so repeated loads replace them instead of piling up.
    delete _formatter;
    delete _traces_store;
    _formatter = new TrM::PRTracesFormatter(_pr_calib, _pr_ds, _pr_dp, this);
    _traces_store = new TrM::PRTracesStore();
}

void SPRTraces::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _formatter;
    // The pointers are reset so the getters return null and the destructor's deletes do nothing.
    _formatter = nullptr;
    delete _traces_store;
    _traces_store = nullptr;
}

bool SPRTraces::saveMemoryTraceToFile(TrM::PRTraceData* trace, const QString& path)
{
    return saveTraceToFile(trace, path);
}

ZData::TrM::ATracesStore* SPRTraces::tracesStore() const
{
    return _traces_store;
}

ZData::TrM::ATraceData* SPRTraces::loadTrace(const QString& path)
{
    return _formatter ? _formatter->loadTraceData(path) : nullptr;
}

ZData::TrM::ATraceData* SPRTraces::createMemoryTrace()
{
    // The memory trace is made for the channel the data scan currently has active.
    return (_formatter && _pr_ds) ? _formatter->createTraceData(_pr_ds->getActiveChannel()) : nullptr;
}

bool SPRTraces::writeCurrentScan(const QString& path)
{
    return _formatter && _formatter->saveCurrentScanToFile(path);
}

bool SPRTraces::writeTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    // The trace is converted with static_cast, which does not check its type, so it is expected to
    // be a PRTraceData.
    return _formatter && _formatter->saveTraceData(static_cast<TrM::PRTraceData*>(trace), path);
}

} // namespace PR
} // namespace ZData
