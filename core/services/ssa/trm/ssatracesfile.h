#pragma once

// Saving an SSA trace or holder to a file, shared by the two SSA formatters.
//
// The bandwidth is settled before anything is created: the trace's own (a trace keeps the bandwidth
// it was made with or read with), otherwise the range's current one from the instrument's list; an
// empty list or an index outside it refuses the save (">> failed to get BW values"). The file is
// then written whole or not at all (QSaveFile): a refused or failed save neither creates nor
// truncates a file. A written trace is bound to its file.

#include "core/services/ssa/ssatypes.h"

#include <QString>

#include <functional>

class QIODevice;

namespace ZCore {
class ITaggable;
} // namespace ZCore

namespace ZData {
namespace SSA {

class SSSADeviceParams;

namespace TrM {

class SSATraceData;

// The range's current bandwidth in Hz; false without a data scan, range, list or list entry.
bool currentBandwidth(const SSSADeviceParams* ssa_dp, ESSARangeNo range, quint32& bandwidth_hz);

bool saveTraceToFile(const ZCore::ITaggable& owner, const SSSADeviceParams* ssa_dp, SSATraceData* trace,
                     const QString& path, ESSARangeNo range, const QString& info_line,
                     const std::function<void(QIODevice*)>& write);

} // namespace TrM
} // namespace SSA
} // namespace ZData
