/*
 * Connects the SSA trace pieces for the traces service. The formatter owns one fill strategy and
 * one text format strategy, created in the constructor and deleted in the destructor, and keeps
 * the device params for bandwidth lookups. createTraceData sizes a new trace from the data scan's
 * range and has the fill strategy copy the points into it. saveTraceData passes a writer lambda to
 * saveTraceToFile, and saveTraceFile chains the two around a temporary trace. loadTraceData opens
 * the file and lets the format strategy parse it.
 */
#include "core/services/ssa/trm/ssatracesformatter.h"

#include "core/common/logger.h"
#include "core/common/modules/path.h"
#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/trm/fill/ssatracesfillstrats11.h"
#include "core/services/ssa/trm/formats/ssatracesformatstrats11text.h"
#include "core/services/ssa/trm/ssadatascanlookup.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesfile.h"

#include <QDebug>
#include <QFile>

namespace ZData {
namespace SSA {
namespace TrM {

SSATracesFormatter::SSATracesFormatter(SSSADeviceParams* ssa_dp) : _ssa_dp(ssa_dp)
{
    // Only asserted. currentBandwidth returns false when the params are null.
    Z_ASSERT((ssa_dp) != nullptr);
    _fill_strat = new Fill::SSATracesFillStratS11();
    _format_strat = new Formats::SSATracesFormatStratS11Text();
}

SSATracesFormatter::~SSATracesFormatter()
{
    delete _fill_strat;
    delete _format_strat;
}

QString SSATracesFormatter::tag() const
{
    return QStringLiteral("SSATracesFormatter");
}

SSATraceData* SSATracesFormatter::createTraceData(ESSARangeNo range)
{
    SSSADataScan* ssa_ds = findSSADataScan();
    const DS::SSARangeSliced* scan_range = ssa_ds ? ssa_ds->getScanRange(range) : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return nullptr;

    qInfo().noquote() << tag() << ">> creating new trace data..";
    // The constructor count only sizes the trace. After fill, getPoints counts the copied list
    // instead.
    auto* trace = new SSATraceData(scan_range->getPoints(), scan_range->getStart(), scan_range->getStop());
    _fill_strat->fill(trace, range);
    // The trace keeps the bandwidth it was measured with; 0 (none known yet) is filled in on save.
    quint32 bandwidth_hz = 0;
    // If no bandwidth is available yet, the trace keeps 0, and saveTraceToFile tries again when
    // the trace is saved.
    if (currentBandwidth(_ssa_dp, range, bandwidth_hz))
        trace->setBandwidth(bandwidth_hz);
    return trace;
}

bool SSATracesFormatter::saveTraceData(SSATraceData* trace, const QString& path, ESSARangeNo range)
{
    return saveTraceToFile(*this, _ssa_dp, trace, path, range, QStringLiteral(">> saving trace data to: "),
                           [this, trace](QIODevice* device) { _format_strat->write(trace, device); });
}

bool SSATracesFormatter::saveTraceFile(const QString& path, ESSARangeNo range)
{
    SSATraceData* trace = createTraceData(range);
    if (!trace)
        return false;
    const bool saved = saveTraceData(trace, path, range);
    // The temporary trace is deleted whether or not the save succeeded.
    delete trace;
    return saved;
}

SSATraceData* SSATracesFormatter::loadTraceData(const QString& path)
{
    // A missing file is only logged. Open and read failures, below, also show a warning box.
    if (!Utility::Path::isExistingFile(path)) {
        qWarning().noquote() << tag() + " >> " + "tried to open missing trace file: " + path;
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_trace_cant_open_file").arg(path), nullptr);
        return nullptr;
    }
    qInfo().noquote() << tag() << ">> loading trace data from: " + path;
    // Gives null, with the reason already logged by the reader, when the file is refused.
    SSATraceData* trace = _format_strat->read(&file);
    if (!trace) {
        ZCore::Logger::execWarning(tag() + " >> " + qtTrId("nb_err_trace_cant_read_file").arg(path), nullptr);
        return nullptr;
    }
    // The trace is bound to the path only after a successful read. The QFile closes when it goes
    // out of scope.
    trace->setFile(path);
    return trace;
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
