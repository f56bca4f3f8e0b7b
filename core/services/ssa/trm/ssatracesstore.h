#pragma once

// The stored SSA traces (see ATracesStore for ownership, signals and settings) in the directory
// <app data>/traces/SSA, and the trace holder while it is on.
//
// The holder is an entry of the list like any trace, at the place where it was added: it counts,
// is reachable by index and is destroyed by removeTrace, clearTraces, restoreSettings and the
// store's destruction. addTraceHolder ignores the six-trace limit (six traces and the holder make
// seven entries) and announces the number of entries after the append, which listeners take as the
// holder's series (series = position + 1). removeTraceHolder only takes the holder out: the caller
// owns it again. One holder at most: a second addTraceHolder while one is in the list is refused.
// getTraceHolder is null whenever the holder is not in the list.

#include "core/services/abstract/atracesstore.h"
#include "core/services/ssa/trm/ssatraceholderdata.h"
#include "core/services/ssa/trm/ssatracedata.h"

#include <QPointer>

namespace ZData {
namespace SSA {
namespace TrM {

class SSATracesStore : public ZData::TrM::ATracesStore
{
    Q_OBJECT

public:
    SSATracesStore();
    ~SSATracesStore() override = default;

    QString tag() const override;

    // Appends the trace and returns true; a full store logs a warning, destroys the trace and
    // returns false.
    bool addTrace(SSATraceData* trace) { return addTraceData(trace); }
    // Appends the holder without the limit; false (and nothing happens) for null or while a holder
    // is in the list.
    bool addTraceHolder(SSATraceHolderData* holder);
    // Takes the holder out of the list without destroying it; false for null or a holder not in the
    // list.
    bool removeTraceHolder(SSATraceHolderData* holder);
    void notifyRemovingTraceHolder(int idx) { Q_EMIT signalRemovingTraceHolder(idx); }

    // The entry at idx; null outside the list.
    SSATraceData* getTrace(int idx) const;
    // The holder in the list (the index is not used); null when there is none.
    SSATraceHolderData* getTraceHolder(int idx = 0) const;

Q_SIGNALS:
    // count: the number of entries after the append, the holder's position + 1.
    void signalLoadedTraceHolder(int count);
    void signalRemovingTraceHolder(int idx);
    void signalRemovedTraceHolder(int index);

private:
    QPointer<SSATraceHolderData> _trace_holder;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
