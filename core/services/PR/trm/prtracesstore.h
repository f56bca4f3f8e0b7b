#pragma once

// The stored PR traces (see ATracesStore): at most six, in the order they were added. The traces
// service is the only writer; chart views, trace-list widgets and the traces page read through the
// typed getters and follow the signals.
//
// Ownership: every trace handed to addTrace belongs to the store from then on, also one the full
// store refuses (it is destroyed at once). removeTrace, clearTraces, restoreSettings and the
// store's destruction destroy traces. Listeners drop their references on signalRemovingTrace and
// signalClearingTraces; on signalRemovedTrace / signalClearedTraces the traces are gone and the
// indexes behind a removed trace have moved down by one. Destruction emits nothing.
//
// Settings (inside the group "Traces" that the service opens): "description" with the defaults,
// "loaded" as an array of {"path": <absolute file path>} for each trace bound to a file. Restoring
// only clears the store; the service reads "loaded" and reloads the files itself.

#include "core/services/abstract/atracesstore.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QString>
#include <QVector>

namespace ZData {
namespace PR {
namespace TrM {

class PRTracesStore : public ZData::TrM::ATracesStore
{
    Q_OBJECT

public:
    PRTracesStore();
    ~PRTracesStore() override = default;

    QString tag() const override;

    // Appends the trace and returns true; a full store logs a warning, destroys the trace and
    // returns false.
    bool addTrace(PRTraceData* trace) { return addTraceData(trace); }

    // The caller keeps idx within 0 .. count - 1.
    PRTraceData* getTrace(int idx) const { return static_cast<PRTraceData*>(traceAt(idx)); }
    QVector<PRTraceData*> getTraces() const;
};

} // namespace TrM
} // namespace PR
} // namespace ZData
