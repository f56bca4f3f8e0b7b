/*
 * Builds, saves and loads VR traces. It owns one fill strategy and one ".s1p" text strategy,
 * created in the constructor and deleted in the destructor. createTraceData sizes a trace from the
 * scan range, fills it from the sweep and stamps its measurement conditions. save passes the
 * format strategy to the base's writeTraceFile as the writer. load opens the file through the
 * base, reads a new trace and binds it to the path.
 */
#include "core/services/VR/trm/vrtracesformatter.h"

#include "core/common/zassert.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/trm/fill/vrtracesfillstrats11.h"
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"
#include "core/services/VR/trm/vrtracedata.h"

#include <QDebug>
#include <QFile>

namespace ZData {
namespace VR {
namespace TrM {

VRTracesFormatter::VRTracesFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds, SVRDeviceParams* vr_dp,
                                     SVRTraces* vr_traces)
    : AVNATracesFormatter(vr_ds, vr_dp), _vr_calib(vr_calib), _vr_ds(vr_ds), _vr_dp(vr_dp), _vr_traces(vr_traces)
{
    Z_ASSERT((vr_calib) != nullptr);
    Z_ASSERT((vr_ds) != nullptr);
    Z_ASSERT((vr_dp) != nullptr);
    Z_ASSERT((vr_traces) != nullptr);
    _fill_strat = new Fill::VRTracesFillStratS11();
    _format_strat = new Formats::VRTracesFormatStratS11Text();
}

VRTracesFormatter::~VRTracesFormatter()
{
    delete _fill_strat;
    delete _format_strat;
}

QString VRTracesFormatter::tag() const
{
    return QStringLiteral("VRTracesFormatter");
}

VRTraceData* VRTracesFormatter::createTraceData()
{
    const DS::VRRangeSliced* scan_range = _vr_ds ? _vr_ds->getScanRange() : nullptr;
    Z_ASSERT((scan_range) != nullptr);
    if (!scan_range)
        return nullptr;

    qInfo().noquote() << tag() << ">> creating new trace data..";
    // qMax keeps a negative point count from wrapping to a huge unsigned value: -1 becomes 0.
    auto* trace = new VRTraceData(quint32(qMax(0, scan_range->getPoints())), scan_range->getStart(),
                                  scan_range->getStop());
    _fill_strat->fill(trace);
    // Stamping happens after the fill; the bandwidth recorded comes from bandwidthIdx below.
    stampMeasurement(trace);
    return trace;
}

int VRTracesFormatter::bandwidthIdx() const
{
    // Gives -1 when no calibration service is held.
    return _vr_calib ? int(_vr_calib->getBandwidthIdx()) : -1;
}

bool VRTracesFormatter::save(VRTraceData* trace, const QString& path)
{
    if (!trace)
        return false;
    Z_ASSERT((_vr_dp) != nullptr);
    // The lambda captures the trace by reference and runs only inside writeTraceFile, on the
    // device that call opened.
    return writeTraceFile(trace, path, [&](QIODevice* device) { _format_strat->write(trace, device); });
}

bool VRTracesFormatter::saveCurrentScan(const QString& path)
{
    VRTraceData* trace = createTraceData();
    if (!trace)
        return false;
    const bool saved = save(trace, path);
    // The temporary trace is deleted whether or not saving succeeded; it never reaches the store.
    delete trace;
    return saved;
}

VRTraceData* VRTracesFormatter::load(const QString& path)
{
    QFile file;
    if (!openTraceFile(file, path))
        return nullptr;
    qInfo().noquote() << tag() << ">> loading trace data from: " + path;
    VRTraceData* trace = _format_strat->read(&file);
    // Binding the trace to the path ties the trace to the file it was read from.
    if (trace)
        trace->setFile(path);
    return trace;
}

} // namespace TrM
} // namespace VR
} // namespace ZData
