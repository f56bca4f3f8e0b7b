#pragma once

// The one-port trace text (".s1p") shared by the vector analyser classes, and the reading rules
// their other trace formats share.
//
// Written: the six-line header of every trace file (ZData::TrM::Formats::Text) stating the number
// of data lines, then one line "<frequency Hz>\t<re>\t<im>" per point; reals with "." and six
// decimals, no exponent. A writer never reads past the point list: it writes min(point count,
// points held) lines.
//
// Read (ours and Touchstone files of other sources): "!" comment and header lines, an option line
// "# <unit> S <RI|MA|DB> R <ohm>" (R defaults to 50), data lines of numbers separated by white
// space; decimal commas read as points, a trailing "!" comment on a data line is ignored.
// Frequencies are rounded to whole Hz; a frequency that is negative, not finite or beyond 2^63 Hz
// skips its line. The reservation taken from "!Points" is capped; the read holds the data lines
// found, and point count, start and stop come from them.

#include "core/common/tfrequency.h"
#include "core/common/tscanpoint.h"
#include "core/services/abstract/atracetext.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QIODevice;
class QTextStream;

namespace ZData {
namespace TrM {
class ATraceData;
}

namespace VNA {
namespace TrM {
namespace Formats {
namespace Text {

using ZData::TrM::Formats::Text::headerReal;
using ZData::TrM::Formats::Text::headerUInt;
using ZData::TrM::Formats::Text::prepareWriteStream;
using ZData::TrM::Formats::Text::writeValue;
using ZData::TrM::Formats::Text::writeHeader;

// Defaults of a read when the file does not say otherwise.
constexpr quint32 DEFAULT_BANDWIDTH_HZ = 1000;
constexpr quint16 DEFAULT_REF_RESIST_OHM = 50;
// The point list reserved from a file's "!Points" line never exceeds this many entries.
constexpr quint32 MAX_RESERVED_POINTS = 100000;

enum class EDataFormat
{
    RI, // real and imaginary part
    MA, // magnitude and angle in degrees
    DB  // magnitude in dB and angle in degrees
};

// What an option line says.
struct TOptions
{
    double multiplier = 1.0;
    EDataFormat format = EDataFormat::RI;
    quint16 ref_resist = DEFAULT_REF_RESIST_OHM;
};

TOptions parseOptionLine(const QString& line);

// A data line made ready for splitting: trimmed, trailing "!" comment cut off, "," read as ".".
QString cleanDataLine(const QString& line);
// Columns of a cleaned data line.
QStringList splitColumns(const QString& cleaned);

// Frequency × multiplier rounded to whole Hz; false when it is negative, not finite or too large.
bool toFrequencyHz(double value, double multiplier, quint64& hz);
// The complex value of a pair in the given format.
std::complex<float> toValue(float a, float b, EDataFormat format);

// What a one-port read found. value_pair_of_two_port: a line of five or more columns (a two-port
// line) gives columns 3 and 4 instead of 1 and 2.
struct TOnePortRead
{
    double start_hz = 0.0;
    double stop_hz = 0.0;
    quint32 points = 0; // data lines read
    quint32 bandwidth = DEFAULT_BANDWIDTH_HZ;
    quint16 ref_resist = DEFAULT_REF_RESIST_OHM;
    ZData::TScanPoints data;
};

TOnePortRead readOnePort(QIODevice* device, bool value_pair_of_two_port = false);

// A new trace of type T (an ATraceData built from point count, start and stop) with the read's
// range, point count, bandwidth and reference resistance; the caller moves read.data into it.
template <class T>
T* newTraceOf(const TOnePortRead& read)
{
    auto* trace = new T(read.points, ZCommon::TFrequency::fromHz(read.start_hz),
                        ZCommon::TFrequency::fromHz(read.stop_hz));
    trace->setBandwidth(read.bandwidth);
    trace->setRefResist(read.ref_resist);
    return trace;
}

// The point text of a data line after its frequency: "<re>\t<im>\n" (writeValue's notation).
void writePointText(QTextStream& stream, const ZData::TScanPoint& point);
// Frequency in Hz (rounded; 0 when negative or not finite), re, im, separated by white space.
void readPointText(QTextStream& stream, ZData::TScanPoint& point);

// Header and min(trace's point count, points held) data lines.
void writeOnePort(QIODevice* device, const ZData::TrM::ATraceData& trace, const ZData::TScanPoints& points);

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace VNA
} // namespace ZData
