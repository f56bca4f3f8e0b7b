/*
 * Stores SSA traces under the "TRACE_SSA_DIR" setting and tracks at most one trace holder among
 * the entries, through a QPointer that reads null once the holder object is destroyed.
 */
#include "core/services/ssa/trm/ssatracesstore.h"

#include <QDebug>

namespace ZData {
namespace SSA {
namespace TrM {

SSATracesStore::SSATracesStore() : ATracesStore(QStringLiteral("TRACE_SSA_DIR"), ZData::EDeviceClasses::SSA)
{
    qDebug().noquote() << tag() << ">> SSATracesStore..";
    initDirs();
}

QString SSATracesStore::tag() const
{
    return QStringLiteral("SSATracesStore");
}

bool SSATracesStore::addTraceHolder(SSATraceHolderData* holder)
{
    if (!holder || getTraceHolder())
        return false;
    // appendTraceData skips the limit, so count may exceed MAX_TRACES; it is the entry count after
    // the append.
    const int count = appendTraceData(holder);
    _trace_holder = holder;
    Q_EMIT signalLoadedTraceHolder(count);
    if (count >= MAX_TRACES)
        Q_EMIT signalBecameFull();
    return true;
}

bool SSATracesStore::removeTraceHolder(SSATraceHolderData* holder)
{
    const int idx = holder ? traceList().indexOf(holder) : -1;
    if (idx < 0)
        return false;
    takeTraceData(idx);
    // Only the tracked holder clears the pointer; any other holder found in the list is still
    // taken out.
    if (_trace_holder == holder)
        _trace_holder = nullptr;
    Q_EMIT signalRemovedTraceHolder(idx);
    if (isEmpty())
        Q_EMIT signalBecameEmpty();
    return true;
}

SSATraceData* SSATracesStore::getTrace(int idx) const
{
    if (idx < 0 || idx >= getTracesCount())
        return nullptr;
    return static_cast<SSATraceData*>(traceAt(idx));
}

SSATraceHolderData* SSATracesStore::getTraceHolder(int idx) const
{
    Q_UNUSED(idx)
    return _trace_holder.data();
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
