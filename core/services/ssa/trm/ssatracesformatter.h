#pragma once

// The SSA trace files and memory traces (see ssatracesfile.h for saving, ssatracetext.h for the
// text): a new trace from a scan range's current data (fill strategy), saving a trace, and loading
// a file into a new trace (format strategy). The file's suffix is not looked at.
//
// A trace keeps the bandwidth it was made with: createTraceData takes the range's current bandwidth
// (0 while the instrument reported none); loadTraceData the file's. A file the reader refuses is
// reported in a warning box naming it ("nb_err_trace_cant_read_file").
//
// The traces service owns one formatter while it is loaded. Returned traces belong to the caller.

#include "core/common/itaggable.h"
#include "core/services/ssa/ssatypes.h"

#include <QString>

namespace ZData {
namespace SSA {

class SSSADeviceParams;

namespace TrM {

class ISSATracesFillStrat;
class ISSATracesFormatStrat;
class SSATraceData;

class SSATracesFormatter : public ZCore::ITaggable
{
public:
    explicit SSATracesFormatter(SSSADeviceParams* ssa_dp);
    ~SSATracesFormatter() override;
    SSATracesFormatter(const SSATracesFormatter&) = delete;
    SSATracesFormatter& operator=(const SSATracesFormatter&) = delete;

    QString tag() const override;

    // A new trace of the range's current data; null without the data scan or the range.
    SSATraceData* createTraceData(ESSARangeNo range);
    // Writes the trace; a trace without a bandwidth takes the range's current one.
    bool saveTraceData(SSATraceData* trace, const QString& path, ESSARangeNo range);
    // Writes the range's current data (a temporary trace).
    bool saveTraceFile(const QString& path, ESSARangeNo range);
    // A new trace bound to the file, or null (missing, unreadable or refused file).
    SSATraceData* loadTraceData(const QString& path);

private:
    SSSADeviceParams* _ssa_dp = nullptr;
    ISSATracesFillStrat* _fill_strat = nullptr;
    ISSATracesFormatStrat* _format_strat = nullptr;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
