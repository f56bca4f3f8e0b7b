/*
 * Supplies the SSA side of the traces service: ATracesService drives saving, loading and restoring
 * and calls back here for the store, reading and writing. Each public save entry point first
 * stores the caller's range in _range, so the callbacks it triggers use that range. Formatters and
 * store exist only between loadResources and unloadResources; each callback checks them and fails
 * while they are null. The trace holder is tracked through a QPointer, so its destruction by the
 * store leaves getTraceHolder null.
 */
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

// Initial custom holder colour, and the fallback name when the saved colour key is missing.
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
    // After an unload these are null, and deleting null does nothing.
    delete _traces_formatter;
    delete _holder_formatter;
    delete _traces_store;
}

void SSSATraces::resolveServices()
{
    ZCore::AppConfigPreset* preset = ZCore::AppConfigurator::instance().getPreset(ZData::EDeviceClasses::SSA);
    // dynamic_cast gives null if the preset holds parameters of another type; the formatters later
    // receive whatever pointer is found here.
    _ssa_dp = preset ? dynamic_cast<SSSADeviceParams*>(preset->getDeviceParams()) : nullptr;
    Z_ASSERT((_ssa_dp) != nullptr);
}

void SSSATraces::loadResources()
{
    qDebug().noquote() << tag() << ">> loadResources..";
    // Freeing first keeps a repeated load from leaking the previous formatters and store.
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

void SSSATraces::saveSettings()
{
    ATracesService::saveSettings();
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings)
        return;
    settings->beginGroup(tracesGroup());
    settings->setValue(QStringLiteral("trace_holder_palette"), uint(_holder_palette));
    settings->setValue(QStringLiteral("trace_holder_palette_custom_enabled"), _holder_custom_enabled);
    // The colour is written only while enabled and removed otherwise, so a disabled colour never
    // lingers in the group.
    if (_holder_custom_enabled)
        settings->setValue(QStringLiteral("trace_holder_palette_custom_color"), _holder_custom_color.name());
    else
        settings->remove(QStringLiteral("trace_holder_palette_custom_color"));
    settings->endGroup();
}

void SSSATraces::restoreSettings()
{
    ATracesService::restoreSettings();
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings))
        return;
    settings.beginGroup(tracesGroup());
    // Only the low byte is kept: a stored 260 gives 260 & 0xFF = 4, which is CUSTOM_PALETTE.
    _holder_palette = quint8(settings.value(QStringLiteral("trace_holder_palette")).as<quint64>(0) & 0xFFu);
    _holder_custom_enabled = settings.value(QStringLiteral("trace_holder_palette_custom_enabled")).as<bool>(false);
    // A colour name that does not parse disables the custom colour instead of keeping an invalid
    // QColor.
    if (_holder_custom_enabled) {
        const QString name = settings.value(QStringLiteral("trace_holder_palette_custom_color"))
                                 .as<QString>(DEFAULT_CUSTOM_COLOR.name());
        const QColor color(name);
        if (color.isValid())
            _holder_custom_color = color;
        else
            _holder_custom_enabled = false;
    }
    settings.endGroup();
}

bool SSSATraces::saveTraceFile(const QString& path, ESSARangeNo range)
{
    // Set before delegating, so the overrides the base calls during the save read this range.
    _range = range;
    return ATracesService::saveTraceFile(path);
}

bool SSSATraces::saveTraceHolderFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    // Fails while the class is unloaded, because the holder formatter is then null.
    return _holder_formatter && _holder_formatter->saveTraceHolderFile(path);
}

bool SSSATraces::saveToMemory(ESSARangeNo range)
{
    _range = range;
    return ATracesService::saveToMemory();
}

bool SSSATraces::saveMemoryTraceToFile(TrM::SSATraceData* trace, const QString& path, ESSARangeNo range)
{
    _range = range;
    return saveTraceToFile(trace, path);
}

ZData::TrM::ATracesStore* SSSATraces::tracesStore() const
{
    return _traces_store;
}

ZData::TrM::ATraceData* SSSATraces::loadTrace(const QString& path)
{
    return _traces_formatter ? _traces_formatter->loadTraceData(path) : nullptr;
}

ZData::TrM::ATraceData* SSSATraces::createMemoryTrace()
{
    return _traces_formatter ? _traces_formatter->createTraceData(_range) : nullptr;
}

bool SSSATraces::writeCurrentScan(const QString& path)
{
    return _traces_formatter && _traces_formatter->saveTraceFile(path, _range);
}

bool SSSATraces::writeTrace(ZData::TrM::ATraceData* trace, const QString& path)
{
    auto* ssa_trace = qobject_cast<TrM::SSATraceData*>(trace);
    // qobject_cast gives null for traces of another class, and the write then fails.
    return ssa_trace && _traces_formatter && _traces_formatter->saveTraceData(ssa_trace, path, _range);
}

void SSSATraces::createTraceHolder()
{
    // Does nothing while unloaded, or when the store already has a holder, which keeps at most
    // one.
    if (!_holder_formatter || !_traces_store || _traces_store->getTraceHolder())
        return;
    TrM::SSATraceHolderData* holder = _holder_formatter->createTraceHolderData();
    if (!holder)
        return;
    // Recorded before the store accepts it; if the store refuses, the delete below clears this
    // QPointer.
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
    // The service forgets the holder first; the holder is destroyed only when the store actually
    // took it out.
    TrM::SSATraceHolderData* holder = _trace_holder.data();
    _trace_holder = nullptr;
    if (holder && _traces_store && _traces_store->removeTraceHolder(holder))
        delete holder;
}

} // namespace SSA
} // namespace ZData
