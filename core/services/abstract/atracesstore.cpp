/*
 * Keeps the traces of one device class in a list of owned pointers, in the order they were added.
 * The traces directory path is built once, from the app data location and the device class, and is
 * only created on disk when initDirs runs. Each change to the list is wrapped in signals: a
 * "removing" or "clearing" signal before the traces are deleted, and a "removed" or "cleared"
 * signal after. The full and empty signals fire when that state is reached. The settings hold only
 * the paths of file-bound traces.
 */
#include "core/services/abstract/atracesstore.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/path.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/abstract/atracedata.h"

#include <QDebug>
#include <QStandardPaths>

namespace ZData {
namespace TrM {

// Takes the device class from the app configurator at construction, so a later change of the
// active class does not move this store's directory.
ATracesStore::ATracesStore(const QString& dir_label)
    : ATracesStore(dir_label, ZCore::AppConfigurator::instance().getActiveDeviceClass())
{
}

ATracesStore::ATracesStore(const QString& dir_label, ZData::EDeviceClasses device_class)
    : QObject(nullptr), _subdir_name(QStringLiteral("traces")), _dir_label(dir_label)
{
    // For example, "<app data>/traces/<class name>". Nothing is created here; initDirs creates the
    // directory.
    _traces_dir = QStringLiteral("%1/%2/%3")
                      .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), _subdir_name,
                           EnumPrinter::toString(device_class));
    _traces.reserve(MAX_TRACES);
}

ATracesStore::~ATracesStore()
{
    // Deletes the traces without emitting any signal.
    qDeleteAll(_traces);
    _traces.clear();
}

bool ATracesStore::initDirs()
{
    qDebug().noquote() << tag() << ">> initDirs..";
    if (Utility::Path::createDir(_traces_dir, _dir_label))
        return true;
    qCritical().noquote() << tag() + " >> " + qtTrId("nb_err_trace_cant_create_dirs") + _traces_dir;
    return false;
}

bool ATracesStore::addTraceData(ATraceData* trace)
{
    if (!trace)
        return false;
    // A refused trace is deleted because the store owns every trace passed to it. The caller must
    // not use the pointer after a false return.
    if (_traces.size() >= MAX_TRACES) {
        qWarning().noquote() << tag() << ">> traces list is full";
        delete trace;
        return false;
    }
    _traces.append(trace);
    // The index is the new last position: the first trace gives 0 and the sixth gives 5.
    Q_EMIT signalLoadedTrace(_traces.size() - 1);
    // Equality rather than >= makes signalBecameFull fire once, when the sixth trace is added.
    if (_traces.size() == MAX_TRACES)
        Q_EMIT signalBecameFull();
    return true;
}

// Appends a non-null trace with no capacity check and no signal. Returns the count, which stays
// unchanged when trace is null.
int ATracesStore::appendTraceData(ATraceData* trace)
{
    if (trace)
        _traces.append(trace);
    return _traces.size();
}

void ATracesStore::removeTrace(int idx)
{
    if (idx < 0 || idx >= _traces.size()) {
        qWarning().noquote() << tag() << ">> tried to remove trace at wrong index: " + QString::number(idx);
        return;
    }
    // Emitted while the trace still exists, so listeners can release what they hold for this
    // index.
    Q_EMIT signalRemovingTrace(idx);
    // takeAt moves every later trace down one index before signalRemovedTrace is emitted.
    delete _traces.takeAt(idx);
    Q_EMIT signalRemovedTrace(idx);
    if (_traces.isEmpty())
        Q_EMIT signalBecameEmpty();
}

void ATracesStore::clearTraces()
{
    // All four signals fire even when the list is already empty, so signalBecameEmpty can repeat.
    Q_EMIT signalClearingTraces();
    qDeleteAll(_traces);
    _traces.clear();
    Q_EMIT signalClearedTraces();
    Q_EMIT signalBecameEmpty();
}

int ATracesStore::getLoadedFromFileCount() const
{
    int count = 0;
    for (const ATraceData* trace : _traces) {
        if (trace->isLoadedFromFile())
            ++count;
    }
    return count;
}

void ATracesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    settings.setValue(QStringLiteral("description"), QStringLiteral("list of loaded traces"));
}

void ATracesStore::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    const QString key = QStringLiteral("loaded");
    // The old array is removed first. A save with no file-bound traces then leaves no stale paths
    // behind.
    settings.remove(key);

    QStringList paths;
    for (const ATraceData* trace : _traces) {
        if (trace->isLoadedFromFile())
            paths.append(trace->getFilePath());
    }
    if (paths.isEmpty())
        return;

    settings.beginWriteArray(key);
    for (int j = 0; j < paths.size(); ++j) {
        settings.setArrayIndex(j);
        settings.setValue(QStringLiteral("path"), paths.at(j));
    }
    settings.endArray();
}

void ATracesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
    qInfo().noquote() << tag() << ">> restoreSettings..";
    // The settings argument is not read. The store only empties itself, emitting the clearing
    // signals and signalBecameEmpty.
    clearTraces();
}

} // namespace TrM
} // namespace ZData
