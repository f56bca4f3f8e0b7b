#include "core/services/PR/trm/prtracesstore.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/path.h"
#include "core/configurator/appconfigurator.h"
#include "core/managers/stm/zsettings.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QDebug>
#include <QStandardPaths>

namespace ZData {
namespace PR {
namespace TrM {

PRTracesStore::PRTracesStore() : QObject(nullptr), _subdir_name(QStringLiteral("traces"))
{
    _traces_dir = QStringLiteral("%1/%2/%3")
                      .arg(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                           _subdir_name,
                           EnumPrinter::toString(ZCore::AppConfigurator::instance().getActiveDeviceClass()));
    qDebug().noquote() << tag() << ">> PRTracesStore..";
    initDirs();
    _traces.reserve(MAX_TRACES);
}

PRTracesStore::~PRTracesStore()
{
    qDeleteAll(_traces);
    _traces.clear();
}

QString PRTracesStore::tag() const
{
    return QStringLiteral("PRTracesStore");
}

bool PRTracesStore::initDirs()
{
    qDebug().noquote() << tag() << ">> initDirs..";
    if (Utility::Path::createDir(_traces_dir, QStringLiteral("TRACE_PR_DIR")))
        return true;
    qCritical().noquote() << tag() + " >> " + qtTrId("nb_err_trace_cant_create_dirs") + _traces_dir;
    return false;
}

bool PRTracesStore::addTrace(PRTraceData* trace)
{
    if (!trace)
        return false;
    if (_traces.size() >= MAX_TRACES) {
        qWarning().noquote() << tag() << ">> traces list is full";
        delete trace;
        return false;
    }
    _traces.append(trace);
    Q_EMIT signalLoadedTrace(_traces.size() - 1);
    if (_traces.size() == MAX_TRACES)
        Q_EMIT signalBecameFull();
    return true;
}

void PRTracesStore::removeTrace(int idx)
{
    if (idx < 0 || idx >= _traces.size()) {
        qWarning().noquote() << tag() << ">> tried to remove trace at wrong index: " + QString::number(idx);
        return;
    }
    Q_EMIT signalRemovingTrace(idx);
    delete _traces.takeAt(idx);
    Q_EMIT signalRemovedTrace(idx);
    if (_traces.isEmpty())
        Q_EMIT signalBecameEmpty();
}

void PRTracesStore::clearTraces()
{
    Q_EMIT signalClearingTraces();
    qDeleteAll(_traces);
    _traces.clear();
    Q_EMIT signalClearedTraces();
    Q_EMIT signalBecameEmpty();
}

int PRTracesStore::getLoadedFromFileCount() const
{
    int count = 0;
    for (const PRTraceData* trace : _traces) {
        if (trace->isLoadedFromFile())
            ++count;
    }
    return count;
}

void PRTracesStore::generateDefaultSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> generateDefaultSettings..";
    settings.setValue(QStringLiteral("description"), QStringLiteral("list of loaded traces"));
}

void PRTracesStore::saveSettings(ZCore::ZSettings& settings)
{
    qInfo().noquote() << tag() << ">> saveSettings..";
    const QString key = QStringLiteral("loaded");
    settings.remove(key);

    QStringList paths;
    for (const PRTraceData* trace : _traces) {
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

void PRTracesStore::restoreSettings(const ZCore::ZSettings& settings)
{
    Q_UNUSED(settings)
    qInfo().noquote() << tag() << ">> restoreSettings..";
    clearTraces();
}

} // namespace TrM
} // namespace PR
} // namespace ZData
