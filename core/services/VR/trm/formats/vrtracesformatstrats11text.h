#pragma once

// The VR trace file: one-port ".s1p" text (see vnaoneporttext.h for the header, the option line and
// the data lines), whatever the path's suffix.

#include "core/common/iformatscanpointtext.h"
#include "core/services/VR/trm/ivrtracesformatstrat.h"

namespace ZData {
namespace VR {
namespace TrM {
namespace Formats {

class VRTracesFormatStratS11Text : public IVRTracesFormatStrat, public ZCore::IFormatScanPointText
{
public:
    ~VRTracesFormatStratS11Text() override = default;

    void write(VRTraceData* trace, QIODevice* device) override;
    VRTraceData* read(QIODevice* device) override;

    // re, tab, im, "\n".
    void writePoint(QTextStream& stream, const ZData::TScanPoint& point) override;
    // Frequency in Hz (rounded; 0 when negative or not finite), re, im, separated by white space.
    void readPoint(QTextStream& stream, ZData::TScanPoint& point) override;
};

} // namespace Formats
} // namespace TrM
} // namespace VR
} // namespace ZData
