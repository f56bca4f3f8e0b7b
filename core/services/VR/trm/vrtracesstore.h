#pragma once

// The stored VR traces (see ATracesStore for ownership, signals and settings), at most six, in the
// traces directory <app data>/traces/VNA_VR. The VR traces service is the only writer; the VR
// charts, markers and pages read through the typed getters.

#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/abstract/atracesstore.h"

#include <QVector>

namespace ZData {
namespace VR {
namespace TrM {

class VRTracesStore : public ZData::TrM::ATracesStore
{
    Q_OBJECT

public:
    VRTracesStore();
    ~VRTracesStore() override = default;

    QString tag() const override;

    // Appends the trace and returns true; a full store logs a warning, destroys the trace and
    // returns false.
    bool addTrace(VRTraceData* trace) { return addTraceData(trace); }

    // The caller keeps idx within 0 .. count - 1.
    VRTraceData* getTrace(int idx) const { return static_cast<VRTraceData*>(traceAt(idx)); }
    QVector<VRTraceData*> getTraces() const;
};

} // namespace TrM
} // namespace VR
} // namespace ZData
