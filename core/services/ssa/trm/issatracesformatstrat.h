#pragma once

// An SSA trace file format: writes a trace to an open device and reads a new trace from one. The
// formatter opens and commits the file.

class QIODevice;

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceData;

class ISSATracesFormatStrat
{
public:
    virtual ~ISSATracesFormatStrat() = default;

    virtual void write(SSATraceData* trace, QIODevice* device) = 0;
    // A new trace the caller owns, or null when the file is refused.
    virtual SSATraceData* read(QIODevice* device) = 0;
};

} // namespace TrM
} // namespace SSA
} // namespace ZData
