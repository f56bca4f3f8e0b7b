#pragma once

// The SSA trace file text, for traces and trace holders alike (whatever the file's suffix; it is
// not Touchstone):
//   the six-line header of Formats::Text (start and stop in Hz, six decimals; "!Points:" the number
//   of data lines; the bandwidth; "!Data:"; "# Hz S RI R 0"), then one line per point:
//   <frequency in whole Hz>\t<level, six decimals>\t\n
//
// Reading takes the header values after their last ":" (no value reads 0) and the first "!Points:"
// data lines holding two numbers, split at white space (frequency in Hz, level); other lines are
// passed over. The file is refused (null, with a warning giving the reason) when its "!Points:"
// value is 0, negative or above MAX_TRACE_FILE_POINTS, when fewer lines hold two numbers, or when
// a point's values are not finite numbers or its frequency lies outside 0 .. 2^64 Hz: no point is
// ever made up.

#include "core/common/tscanpoint.h"

#include <QtGlobal>

class QIODevice;
class QTextStream;

namespace ZCore {
class IFormatScanPointText;
} // namespace ZCore

namespace ZData {
namespace SSA {
namespace TrM {

class SSATraceData;

namespace Formats {

constexpr qint64 MAX_TRACE_FILE_POINTS = 100000;

// The point text of both strategies: the level (re) and "\t\n" on a stream set up for writing;
// reading takes the frequency in Hz and the level.
void writeLevelText(QTextStream& stream, const ZData::TScanPoint& point);
void readLevelText(QTextStream& stream, ZData::TScanPoint& point);
// Writes the trace (its getData once: a holder refreshes) through point_text for the levels.
void writeSSATraceText(SSATraceData& trace, QIODevice* device, ZCore::IFormatScanPointText& point_text);
// A new trace the caller owns, not bound to a file and unnamed; null when refused.
SSATraceData* readSSATraceText(QIODevice* device);

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
