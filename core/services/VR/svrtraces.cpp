#include "core/services/VR/svrtraces.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesformatter.h"
#include "core/services/VR/trm/vrtracesstore.h"

#include <QDebug>

namespace ZData {
namespace VR {

namespace {

QString tracesGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

} // namespace

SVRTraces::SVRTraces()
{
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
    delete _formatter;
    delete _traces_store;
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

bool SVRTraces::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    connectSettingsSignals(this);
    return true;
}

bool SVRTraces::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    disconnectSettingsSignals();
    return true;
}

void SVRTraces::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    if (!_traces_store)
        return;
    settings->beginGroup(tracesGroup());
    _traces_store->generateDefaultSettings(*settings);
    settings->endGroup();
}

void SVRTraces::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    if (!_traces_store)
        return;
    settings->beginGroup(tracesGroup());
    _traces_store->saveSettings(*settings);
    settings->endGroup();
}

void SVRTraces::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    if (!_traces_store)
        return;

    Q_EMIT signalRestoringSettings();
    _ignored_trace_indexes.clear();

    settings.beginGroup(tracesGroup());
    _traces_store->restoreSettings(settings);

    for (int i : reloadTraceFiles(settings, [this](const QString& path) { return readTraceFile(path); }))
        _ignored_trace_indexes.append(qint16(i));
    settings.endGroup();
}

bool SVRTraces::readTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read trace file";
        return false;
    }
    if (!_formatter || !_traces_store)
        return false;
    TrM::VRTraceData* trace = _formatter->load(path);
    if (!trace)
        return false;
    trace->setNameFromFile();
    return _traces_store->addTrace(trace);
}

bool SVRTraces::saveTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    return _formatter && _formatter->saveCurrentScan(path);
}

bool SVRTraces::saveToMemory()
{
    if (!_formatter || !_traces_store)
        return false;
    TrM::VRTraceData* trace = _formatter->createTraceData();
    if (!trace)
        return false;
    trace->setMemoryName();
    return _traces_store->addTrace(trace);
}

bool SVRTraces::saveMemoryTraceToFile(TrM::VRTraceData* trace, const QString& path)
{
    if (!trace || !_formatter || !_formatter->save(trace, path))
        return false;
    trace->setNameFromFile();
    Q_EMIT trace->signalSavedMemoryFile();
    Q_EMIT signalSavedMemoryFile();
    return true;
}

} // namespace VR
} // namespace ZData
