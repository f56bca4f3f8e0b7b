#pragma once

// The part of a trace fill both vector analyser classes share.

#include "core/common/tscanpoint.h"

namespace ZData {
namespace DS {
class ARangeWindow;
}

namespace VNA {
namespace TrM {
namespace Fill {

// Gives the points copied from the sweep the range's frequencies (point i: start + i x step, capped
// at stop, whole Hz). A point the range has no frequency for (the range changed under the sweep)
// is dropped.
void applyRangeFrequencies(const ZData::DS::ARangeWindow& range, ZData::TScanPoints& points);

} // namespace Fill
} // namespace TrM
} // namespace VNA
} // namespace ZData
