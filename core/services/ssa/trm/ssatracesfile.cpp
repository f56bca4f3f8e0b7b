/*
 * Implements the save path shared by both formatters. currentBandwidth reads the range's bandwidth
 * index from the data scan and turns the matching entry of the instrument's list into whole Hz.
 * saveTraceToFile fills in a missing trace bandwidth from it, runs the caller's write callback
 * into a QSaveFile, and binds the trace to the path only after the commit succeeds. If the open or
 * commit fails, the trace gets back the bandwidth it had on entry.
 */
#include "core/services/ssa/trm/ssatracesfile.h"

#include "core/common/itaggable.h"
#include "core/common/logger.h"
#include "core/common/zassert.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/trm/ssadatascanlookup.h"
#include "core/services/ssa/trm/ssatracedata.h"

#include <QDebug>
#include <QSaveFile>

#include <cmath>

namespace ZData {
namespace SSA {
namespace TrM {

bool currentBandwidth(const SSSADeviceParams* ssa_dp, ESSARangeNo range, quint32& bandwidth_hz)
{
    SSSADataScan* ssa_ds = findSSADataScan();
    // A missing data scan or range gives false before the list is read.
    const DS::SSARangeSliced* scan_range = ssa_ds ? ssa_ds->getScanRange(range) : nullptr;
    if (!ssa_dp || !scan_range)
        return false;
    const QVector<float>& bandwidths = ssa_dp->getBandwidths();
    const int idx = int(scan_range->getBWIndex());
    if (idx >= bandwidths.size())
        return false;
    const float value = bandwidths.at(idx);
    // Rejects values the quint32 cast cannot hold. For example, 2500.7 gives 2500 Hz, while NaN or
    // 5e9 gives false.
    if (!std::isfinite(value) || value < 0.0f || value >= 4294967296.0f)
        return false;
    bandwidth_hz = quint32(value);
    return true;
}

bool saveTraceToFile(const ZCore::ITaggable& owner, const SSSADeviceParams* ssa_dp, SSATraceData* trace,
                     const QString& path, ESSARangeNo range, const QString& info_line,
                     const std::function<void(QIODevice*)>& write)
{
    if (!trace)
        return false;
    Z_ASSERT((ssa_dp) != nullptr);
    const quint32 own_bandwidth = trace->getBandwidth();
    // Only a bandwidth of 0, meaning none known, is replaced. A nonzero bandwidth, such as one
    // read from a file, is kept.
    if (own_bandwidth == 0) {
        quint32 bandwidth_hz = 0;
        if (!currentBandwidth(ssa_dp, range, bandwidth_hz)) {
            qWarning().noquote() << owner.tag() << ">> failed to get BW values";
            return false;
        }
        trace->setBandwidth(bandwidth_hz);
    }

    qInfo().noquote() << owner.tag() << info_line + path;
    // Written whole or not at all: an existing file keeps its content until the new one is complete.
    QSaveFile file(path);
    // Puts back the bandwidth the trace had on entry, which is 0 if it was filled in above, and
    // shows a warning box naming the path.
    const auto refuse = [&owner, &path, trace, own_bandwidth] {
        trace->setBandwidth(own_bandwidth);
        ZCore::Logger::execWarning(owner.tag() + " >> " + qtTrId("nb_err_trace_cant_create_file").arg(path), nullptr);
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return refuse();
    // The callback's result is not checked. A write error on a QSaveFile makes the commit below
    // fail instead.
    write(&file);
    if (!file.commit())
        return refuse();
    // The trace is bound to the path only after the file has fully replaced any old one.
    trace->setFile(path);
    return true;
}

} // namespace TrM
} // namespace SSA
} // namespace ZData
