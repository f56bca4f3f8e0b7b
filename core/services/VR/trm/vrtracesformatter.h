#pragma once

// The VR trace files: a new trace from the current sweep (fill strategy) and the ".s1p" text
// (format strategy), whatever the path's suffix; no suffix is checked or added.
//
// A trace keeps the reference resistance and bandwidth it was made with: createTraceData takes the
// effective reference resistance and the current bandwidth, the reader takes the file's; a save
// fills in the current values only for a trace without them (0).
//
// Saving refuses before any file is created or an existing one is touched: a trace without a
// bandwidth of its own while the instrument's bandwidth list is empty or the calibration's index
// lies outside it (">> failed to get BW values"). Files are written whole or not at all
// (QSaveFile); a written trace is bound to its file.
//
// The traces service owns one formatter while it is loaded. Returned traces belong to the caller.

#include "core/common/itaggable.h"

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

class VRTracesFormatter : public ZCore::ITaggable
{
public:
    VRTracesFormatter(SVRCalibration* vr_calib, SVRDataScan* vr_ds, SVRDeviceParams* vr_dp, SVRTraces* vr_traces);
    ~VRTracesFormatter() override;
    VRTracesFormatter(const VRTracesFormatter&) = delete;
    VRTracesFormatter& operator=(const VRTracesFormatter&) = delete;

    QString tag() const override;

    // A new trace of the current sweep; null without a scan range.
    VRTraceData* createTraceData();
    bool save(VRTraceData* trace, const QString& path);
    bool saveCurrentScan(const QString& path);
    // A new trace bound to the file, or null (missing or unreadable file).
    VRTraceData* load(const QString& path);

private:
    bool currentBandwidth(quint32& bandwidth_hz) const;
    quint16 currentRefResist() const;
    void showBox(const QString& text) const;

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
