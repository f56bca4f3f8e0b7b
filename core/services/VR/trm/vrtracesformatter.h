#pragma once

// The VR trace files: a new trace from the current sweep (fill strategy) and the ".s1p" text
// (format strategy), whatever the path's suffix; no suffix is checked or added.
//
// A trace keeps the reference resistance and bandwidth it was made with: createTraceData takes the
// effective reference resistance and the current bandwidth, the reader takes the file's; saving
// and its refusals are those of every vector analyser (AVNATracesFormatter).
//
// The traces service owns one formatter while it is loaded. Returned traces belong to the caller.

#include "core/services/VNA/trm/avnatracesformatter.h"

#include <QString>

namespace ZData {
namespace VR {

class SVRCalibration;
class SVRDataScan;
class SVRDeviceParams;
class SVRTraces;

namespace TrM {

class IVRTracesFillStrat;
class IVRTracesFormatStrat;
class VRTraceData;

class VRTracesFormatter : public ZData::VNA::TrM::AVNATracesFormatter
{
public:
    VRTracesFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds, SVRDeviceParams* vr_dp, SVRTraces* vr_traces);
    ~VRTracesFormatter() override;

    QString tag() const override;

    // A new trace of the current sweep; null without a scan range.
    VRTraceData* createTraceData();
    bool save(VRTraceData* trace, const QString& path);
    bool saveCurrentScan(const QString& path);
    // A new trace bound to the file, or null (missing or unreadable file).
    VRTraceData* load(const QString& path);

    // The traces service that owns this formatter.
    SVRTraces* getTracesService() const { return _vr_traces; }

protected:
    int bandwidthIdx() const override;

private:
    SVRCalibration* _vr_calib = nullptr;
    SVRDataScan* _vr_ds = nullptr;
    SVRDeviceParams* _vr_dp = nullptr;
    SVRTraces* _vr_traces = nullptr;
    IVRTracesFillStrat* _fill_strat = nullptr;
    IVRTracesFormatStrat* _format_strat = nullptr;
};

} // namespace TrM
} // namespace VR
} // namespace ZData
