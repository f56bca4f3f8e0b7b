#pragma once

// A VR trace file format: writes a trace to an open device and reads a new trace from one. The
// formatter opens and commits the file.

class QIODevice;

namespace ZData {
namespace VR {
namespace TrM {

class VRTraceData;

class IVRTracesFormatStrat
{
public:
    virtual ~IVRTracesFormatStrat() = default;

    // Writes the trace: as many data lines as it holds points, at most its point count; the
    // header's point count states that number.
    virtual void write(VRTraceData* trace, QIODevice* device) = 0;
    // A new trace read from the device (never null; lines that do not fit are skipped). The caller
    // owns it.
    virtual VRTraceData* read(QIODevice* device) = 0;
};

} // namespace TrM
} // namespace VR
} // namespace ZData
