#include "core/services/ssa/sssatraces.h"

#include "core/common/enumprinter.h"
#include "core/common/zassert.h"
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracesformatter.h"
#include "core/services/ssa/trm/ssatracesholderformatter.h"
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QDebug>

namespace ZData {
namespace SSA {

namespace {

const QColor DEFAULT_CUSTOM_COLOR(0x0A, 0xBA, 0xB5);

QString tracesGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

} // namespace

SSSATraces::SSSATraces() : _holder_custom_color(DEFAULT_CUSTOM_COLOR)
{
    unloadResources();
}

SSSATraces::~SSSATraces()
{
    delete _traces_formatter;
    delete _holder_formatter;
    delete _traces_store;
}

void SSSATraces::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    _ssa_dp = preset ? dynamic_cast<SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_ssa_dp) != nullptr);
}

void SSSATraces::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    unloadResources();
    _traces_formatter = new TrM::SSATracesFormatter(_ssa_dp);
    _holder_formatter = new TrM::SSATracesHolderFormatter(_ssa_dp);
    _traces_store = new TrM::SSATracesStore();
}

void SSSATraces::unloadResources()
{
    qDebug().noquote() << tag() << ">> unloadResources..";
    delete _traces_formatter;
    _traces_formatter = nullptr;
    delete _holder_formatter;
    _holder_formatter = nullptr;
    // The store destroys the holder with its other entries.
    delete _traces_store;
    _traces_store = nullptr;
}

bool SSSATraces::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SSSATraces::generateDefaultSettings,
            Qt::UniqueConnection);
    connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SSSATraces::saveSettings,
            Qt::UniqueConnection);
    connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SSSATraces::restoreSettings,
            Qt::UniqueConnection);
    return true;
}

bool SSSATraces::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this, &SSSATraces::generateDefaultSettings);
    disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &SSSATraces::saveSettings);
    disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &SSSATraces::restoreSettings);
    return true;
}

void SSSATraces::generateDefaultSettings()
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

void SSSATraces::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    settings->beginGroup(tracesGroup());
    if (_traces_store)
        _traces_store->saveSettings(*settings);
    settings->setValue(QStringLiteral("trace_holder_palette"), uint(_holder_palette));
    settings->setValue(QStringLiteral("trace_holder_palette_custom_enabled"), _holder_custom_enabled);
    if (_holder_custom_enabled)
        settings->setValue(QStringLiteral("trace_holder_palette_custom_color"), _holder_custom_color.name());
    else
        settings->remove(QStringLiteral("trace_holder_palette_custom_color"));
    settings->endGroup();
}

void SSSATraces::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }

    Q_EMIT signalRestoringSettings();
    _ignored_trace_indexes.clear();

    settings.beginGroup(tracesGroup());
    if (_traces_store)
        _traces_store->restoreSettings(settings);

    _holder_palette = quint8(settings.value(QStringLiteral("trace_holder_palette")).as<quint64>(0) & 0xFFu);
    _holder_custom_enabled = settings.value(QStringLiteral("trace_holder_palette_custom_enabled")).as<bool>(false);
    if (_holder_custom_enabled) {
        const QString name = settings.value(QStringLiteral("trace_holder_palette_custom_color"))
                                 .as<QString>(DEFAULT_CUSTOM_COLOR.name());
        const QColor color(name);
        if (color.isValid())
            _holder_custom_color = color;
        else
            _holder_custom_enabled = false;
    }

    const int count = settings.beginReadArray(QStringLiteral("loaded"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(QStringLiteral("path")).as<QString>(QString());
        if (!readTraceFile(path)) {
            qWarning().noquote() << tag() << ">> failed to load trace file at: " + path
                                        + ". Given index will be ignored: " + QString::number(i);
            _ignored_trace_indexes.append(qint16(i));
        }
    }
    settings.endArray();
    settings.endGroup();
}

bool SSSATraces::readTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read trace file";
        return false;
    }
    if (!_traces_formatter || !_traces_store)
        return false;
    TrM::SSATraceData* trace = _traces_formatter->loadTraceData(path);
    if (!trace)
        return false;
    trace->setNameFromFile();
    return _traces_store->addTrace(trace);
}

bool SSSATraces::saveTraceFile(const QString& path, ESSARangeNo range)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    return _traces_formatter && _traces_formatter->saveTraceFile(path, range);
}

bool SSSATraces::saveTraceHolderFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    return _holder_formatter && _holder_formatter->saveTraceHolderFile(path);
}

bool SSSATraces::saveToMemory(ESSARangeNo range)
{
    if (!_traces_formatter || !_traces_store)
        return false;
    TrM::SSATraceData* trace = _traces_formatter->createTraceData(range);
    if (!trace)
        return false;
    trace->setMemoryName();
    return _traces_store->addTrace(trace);
}

bool SSSATraces::saveMemoryTraceToFile(TrM::SSATraceData* trace, const QString& path, ESSARangeNo range)
{
    if (!trace || !_traces_formatter || !_traces_formatter->saveTraceData(trace, path, range))
        return false;
    trace->setNameFromFile();
    trace->notifySavedMemoryFile();
    return true;
}

void SSSATraces::createTraceHolder()
{
    if (!_holder_formatter || !_traces_store || _traces_store->getTraceHolder())
        return;
    TrM::SSATraceHolderData* holder = _holder_formatter->createTraceHolderData();
    if (!holder)
        return;
    _trace_holder = holder;
    holder->getData();
    if (!_traces_store->addTraceHolder(holder))
        delete holder;
}

TrM::SSATraceHolderData* SSSATraces::getTraceHolder() const
{
    return _trace_holder.data();
}

void SSSATraces::removeTraceHolder()
{
    TrM::SSATraceHolderData* holder = _trace_holder.data();
    _trace_holder = nullptr;
    if (holder && _traces_store && _traces_store->removeTraceHolder(holder))
        delete holder;
}

} // namespace SSA
} // namespace ZData
