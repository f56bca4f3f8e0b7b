#pragma once

// A PR trace as the traces store keeps a sweep taken into memory, for tests that need stored traces
// without a file: two channels, bandwidth 1000 Hz, reference resistance 50 Ohm, the memory name, the
// given range and S11 points (S21 empty), and as many points as S11 holds. The caller owns it.

#include "core/common/tfrequency.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QVector>

namespace TolvexTest {

ZData::PR::TrM::PRTraceData* newMemoryTrace(const ZCommon::TFrequency& start, const ZCommon::TFrequency& stop,
                                            const QVector<ZData::TScanPoint>& s11);

} // namespace TolvexTest
