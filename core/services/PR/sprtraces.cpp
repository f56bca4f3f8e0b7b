#include "core/services/PR/sprtraces.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesformatter.h"
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>

namespace ZData {
namespace PR {

namespace {

QString tracesGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

} // namespace

SPRTraces::SPRTraces()
{
    unloadResources();
}

SPRTraces::~SPRTraces()
{
    delete _formatter;
    delete _traces_store;
}

void SPRTraces::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::VNA_PR);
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
    delete _formatter;
    delete _traces_store;
    _formatter = new TrM::PRTracesFormatter(_pr_calib, _pr_ds, _pr_dp, this);
    _traces_store = new TrM::PRTracesStore();
}

void SPRTraces::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _formatter;
    _formatter = nullptr;
    delete _traces_store;
    _traces_store = nullptr;
}

bool SPRTraces::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    connectSettingsSignals(this);
    return true;
}

bool SPRTraces::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    disconnectSettingsSignals();
    return true;
}

void SPRTraces::generateDefaultSettings()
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

void SPRTraces::saveSettings()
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

void SPRTraces::restoreSettings()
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
        _ignored_trace_indexes.append(quint16(i));
    settings.endGroup();
}

bool SPRTraces::readTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read trace file";
        return false;
    }
    if (!_formatter || !_traces_store)
        return false;
    TrM::PRTraceData* trace = _formatter->loadTraceData(path);
    if (!trace)
        return false;
    trace->setNameFromFile();
    return _traces_store->addTrace(trace);
}

bool SPRTraces::saveTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    return _formatter && _formatter->saveCurrentScanToFile(path);
}

bool SPRTraces::saveToMemory()
{
    if (!_formatter || !_traces_store || !_pr_ds)
        return false;
    TrM::PRTraceData* trace = _formatter->createTraceData(_pr_ds->getActiveChannel());
    if (!trace)
        return false;
    trace->setMemoryName();
    return _traces_store->addTrace(trace);
}

bool SPRTraces::saveMemoryTraceToFile(TrM::PRTraceData* trace, const QString& path)
{
    if (!trace || !_formatter || !_formatter->saveTraceData(trace, path))
        return false;
    trace->setNameFromFile();
    Q_EMIT trace->signalSavedMemoryFile();
    Q_EMIT signalSavedMemoryFile();
    return true;
}

} // namespace PR
} // namespace ZData
