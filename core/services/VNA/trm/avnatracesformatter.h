#pragma once

// What the trace formatters of the vector analyser classes (PR, VR) share: the measurement state
// a trace is stamped with, and the opening, writing and refusals around a trace file. The class's
// formatter adds its strategies (fill and format) and its typed operations.
//
// A trace keeps the reference resistance and bandwidth it was made with: stampMeasurement gives a
// new trace of the current sweep the effective reference resistance and the bandwidth at the
// calibration's bandwidth index (0 when there is none); writeTraceFile fills in the current values
// only for a trace without them (0).
//
// writeTraceFile refuses before any file is created or an existing one is touched when the trace
// has no bandwidth of its own and the instrument's bandwidth list is empty or the index lies
// outside it (">> failed to get BW values"). Files are written whole or not at all (QSaveFile; a
// warning box when the file cannot be written); a written trace is bound to its file.

#include "core/common/itaggable.h"

#include <QString>

#include <functional>

class QFile;
class QIODevice;

namespace ZData {
namespace TrM {
class ATraceData;
}

namespace VNA {

class AVNADataScan;
class AScanDeviceParams;

namespace TrM {

class AVNATracesFormatter : public ZCore::ITaggable
{
public:
    ~AVNATracesFormatter() override = default;
    AVNATracesFormatter(const AVNATracesFormatter&) = delete;
    AVNATracesFormatter& operator=(const AVNATracesFormatter&) = delete;

protected:
    AVNATracesFormatter(AVNADataScan* data_scan, AScanDeviceParams* device_params);

    // The calibration service's bandwidth index; -1 without a calibration service.
    virtual int bandwidthIdx() const = 0;

    // Bandwidth in Hz at the calibration's bandwidth index; false when there is none.
    bool currentBandwidth(quint32& bandwidth_hz) const;
    // The effective reference resistance in whole ohm (50 when it is not usable).
    quint16 currentRefResist() const;
    // The state the current sweep is measured in, into a new trace of it.
    void stampMeasurement(ZData::TrM::ATraceData* trace) const;

    // Fills in a missing bandwidth and reference resistance, then writes the file through write
    // and binds the trace to it. False (reported) when refused or not written.
    bool writeTraceFile(ZData::TrM::ATraceData* trace, const QString& path,
                        const std::function<void(QIODevice*)>& write);
    // Opens an existing trace file for reading; false (reported) when it is missing or cannot be
    // opened.
    bool openTraceFile(QFile& file, const QString& path);

    void showBox(const QString& text) const;

private:
    AVNADataScan* _data_scan;
    AScanDeviceParams* _device_params;
};

} // namespace TrM
} // namespace VNA
} // namespace ZData
