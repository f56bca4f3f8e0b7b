#pragma once

// One SSA spectrum point as every SSA buffer keeps it (sweeps, processed data, traces, the trace
// holder): the frequency in MHz and the level in dBm (dB after through-normalisation), two 32-bit
// floats. A value-initialised point is (0, 0), what the accessors hand out for a range without data.

#include <QMetaType>
#include <QVector>

namespace ZData {
namespace SSA {
namespace DS {

struct SSAScanPoint
{
    float frequency = 0.0f; // MHz
    float level = 0.0f;     // dBm, or dB relative to the through measurement
};

static_assert(sizeof(SSAScanPoint) == 8, "an SSA point is two packed floats");

} // namespace DS
} // namespace SSA
} // namespace ZData

Q_DECLARE_TYPEINFO(ZData::SSA::DS::SSAScanPoint, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(ZData::SSA::DS::SSAScanPoint)
