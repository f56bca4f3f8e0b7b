#pragma once

// What the SSA traces read of the live spectrum: the SSA data scan's scan ranges, the current
// points of a range and the trace-holder buffer that the chart views fill. findSSATraceSource()
// looks the source up through the configurator's SSA preset at every call, so the traces never
// keep a pointer to it.

#include "core/services/ssa/ds/ssascanpoint.h"
#include "core/services/ssa/ssatypes.h"

#include <QVector>

namespace ZData {
namespace SSA {
namespace DS {
class SSARangeSliced;
} // namespace DS

namespace TrM {

class ISSATraceSource
{
public:
    virtual ~ISSATraceSource() = default;

    // The range of the number; null when the data scan holds no such range.
    virtual DS::SSARangeSliced* getTraceRange(ESSARangeNo range_no) const = 0;
    // Replaces out with the range's current points (range FIRST: the processed spectrum).
    virtual void copyTracePoints(ESSARangeNo range_no, QVector<DS::SSAScanPoint>* out) const = 0;
    // The trace-holder buffer: the hold curve the chart view computed last.
    virtual const QVector<DS::SSAScanPoint>& getTraceHolderPoints() const = 0;
};

// The SSA preset's data scan as a trace source; null when there is none.
ISSATraceSource* findSSATraceSource();

} // namespace TrM
} // namespace SSA
} // namespace ZData
