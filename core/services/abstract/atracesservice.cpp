/*
 * Implements the traces service on top of the class's hooks. While the class is loaded, the
 * settings manager's three signals are connected and route to default generation, saving and
 * restoring of the "Traces" group through the store. Each trace operation checks its path and the
 * store, gets a new trace from the class, names it and hands it to the store. Restoring reloads
 * each file listed under "loaded" and records the positions that failed, so readers that keep
 * per-position settings can skip them.
 */
#include "core/services/abstract/atracesservice.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/stm/msettings.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/atracedata.h"
#include "core/services/abstract/atracesstore.h"

#include <QDebug>

namespace ZData {
namespace TrM {

namespace {

QString tracesGroup()
{
    return EnumPrinter::toString(ZCore::ESettingsGroups::Traces);
}

} // namespace

bool ATracesService::loadConnections()
{
    qDebug().noquote() << tag() << ">> loadConnections..";
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    // UniqueConnection keeps a repeated loadConnections() from making a handler run twice per
    // signal.
    connect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
            &ATracesService::generateDefaultSettings, Qt::UniqueConnection);
    connect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ATracesService::saveSettings,
            Qt::UniqueConnection);
    connect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ATracesService::restoreSettings,
            Qt::UniqueConnection);
    return true;
}

bool ATracesService::unloadConnections()
{
    qDebug().noquote() << tag() << ">> unloadConnections..";
    ZCore::MSettings* settings = &ZCore::MSettings::instance();
    disconnect(settings, &ZCore::MSettings::signalGenerateDefaultSettings, this,
               &ATracesService::generateDefaultSettings);
    disconnect(settings, &ZCore::MSettings::signalSaveCurrentSettings, this, &ATracesService::saveSettings);
    disconnect(settings, &ZCore::MSettings::signalRestoreCurrentSettings, this, &ATracesService::restoreSettings);
    return true;
}

void ATracesService::generateDefaultSettings()
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    // Defaults are written straight into the current document.
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_default_settings");
        return;
    }
    ATracesStore* store = tracesStore();
    // When the class is not loaded, nothing is written and nothing is logged.
    if (!store)
        return;
    // The group is opened here, so the store writes keys relative to "Traces".
    settings->beginGroup(tracesGroup());
    store->generateDefaultSettings(*settings);
    settings->endGroup();
}

void ATracesService::saveSettings()
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    ZCore::ZSettings* settings = ZCore::MSettings::instance().currentSettings();
    if (!settings) {
        qCritical().noquote() << tag() << ">>" << qtTrId("nb_err_cant_write_settings");
        return;
    }
    ATracesStore* store = tracesStore();
    if (!store)
        return;
    settings->beginGroup(tracesGroup());
    store->saveSettings(*settings);
    settings->endGroup();
}

void ATracesService::restoreSettings()
{
    qInfo().noquote() << tag() << ">> restoreSettings..";
    // Restoring works on a private copy, so opening groups and stepping through arrays leaves the
    // current document's state untouched.
    ZCore::ZSettings settings;
    if (!ZCore::MSettings::instance().copyCurrentSettings(settings)) {
        qWarning().noquote() << tag() << ">> no settings loaded";
        return;
    }
    ATracesStore* store = tracesStore();
    if (!store)
        return;

    // Emitted before the ignored list is cleared and before the store restores, so listeners hear
    // of the restore before the store's own clearing signals.
    Q_EMIT signalRestoringSettings();
    // Each restore starts a fresh list, so positions from an earlier profile cannot linger.
    clearIgnoredTraceIndexes();

    settings.beginGroup(tracesGroup());
    store->restoreSettings(settings);

    // Example: paths [a, missing, c] add a and c to the store and record position 1 as ignored.
    // The recorded positions are array positions, not store positions.
    const int count = settings.beginReadArray(QStringLiteral("loaded"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString path = settings.value(QStringLiteral("path")).as<QString>(QString());
        if (!readTraceFile(path)) {
            qWarning().noquote() << tag() << ">> failed to load trace file at: " + path
                                        + ". Given index will be ignored: " + QString::number(i);
            addIgnoredTraceIndex(i);
        }
    }
    settings.endArray();
    settings.endGroup();
}

bool ATracesService::readTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot read trace file";
        return false;
    }
    ATracesStore* store = tracesStore();
    if (!store)
        return false;
    // loadTrace reports its own read failures; here a null result only turns into false.
    ATraceData* trace = loadTrace(path);
    if (!trace)
        return false;
    // The trace is named before it reaches the store, so the store sees its final name.
    trace->setNameFromFile();
    return store->addTraceData(trace);
}

bool ATracesService::saveTraceFile(const QString& path)
{
    if (path.isEmpty()) {
        qWarning().noquote() << tag() << ">> given path is emtpy thus cannot save trace file";
        return false;
    }
    // The class chooses the file format; this layer only rejects an empty path.
    return writeCurrentScan(path);
}

bool ATracesService::saveToMemory()
{
    ATracesStore* store = tracesStore();
    if (!store)
        return false;
    ATraceData* trace = createMemoryTrace();
    if (!trace)
        return false;
    // Memory traces are named "mem_" plus the current time, since they have no file to name them
    // after.
    trace->setMemoryName();
    return store->addTraceData(trace);
}

bool ATracesService::saveTraceToFile(ATraceData* trace, const QString& path)
{
    // writeTrace binds the trace to the file, which the next call asserts, so the write must come
    // first.
    if (!trace || !writeTrace(trace, path))
        return false;
    trace->setNameFromFile();
    // The trace emits first, then the service, on every successful save.
    Q_EMIT trace->signalSavedMemoryFile();
    Q_EMIT signalSavedMemoryFile();
    return true;
}

} // namespace TrM
} // namespace ZData
