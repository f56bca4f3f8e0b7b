/*
 * Gives the PR trace store its directory settings key and typed views over the base class's trace
 * list.
 */
#include "core/services/PR/trm/prtracesstore.h"

#include <QDebug>

namespace ZData {
namespace PR {
namespace TrM {

PRTracesStore::PRTracesStore() : ATracesStore(QStringLiteral("TRACE_PR_DIR"))
{
    qDebug().noquote() << tag() << ">> PRTracesStore..";
    // The directories are set up once at construction.
    initDirs();
}

QString PRTracesStore::tag() const
{
    return QStringLiteral("PRTracesStore");
}

QVector<PRTraceData*> PRTracesStore::getTraces() const
{
    QVector<PRTraceData*> traces;
    traces.reserve(traceList().size());
    // The unchecked cast holds as long as traces reach the list only through addTrace, which takes
    // PRTraceData alone.
    for (ZData::TrM::ATraceData* trace : traceList())
        traces.append(static_cast<PRTraceData*>(trace));
    return traces;
}

} // namespace TrM
} // namespace PR
} // namespace ZData
