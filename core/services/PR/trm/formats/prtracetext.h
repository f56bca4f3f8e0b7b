#pragma once

// Shared pieces of the PR trace text formats (".s1p", ".s21p", ".s2p").
//
// Written files: a six-line header
//   !Start (Hz):      <start, real>          labels padded to 18 characters
//   !Stop (Hz):       <stop, real>
//   !Points:          <number of data lines>
//   !Bandwidth (Hz):  <bandwidth>
//   !Data:
//   # Hz S RI R <reference resistance>
// then one line per point, columns separated by tabs; reals with "." and six decimals, no exponent;
// point values below 1e-3 in magnitude (but not 0) with six significant digits in exponent form
// ("3.16000e-06"), so that low levels keep their digits.
//
// Read files (ours and Touchstone files of other sources): "!" comment and header lines, an option
// line "# <unit> S <RI|MA|DB> R <ohm>", data lines of numbers separated by white space; decimal
// commas read as points, a trailing "!" comment on a data line is ignored. Frequencies are rounded
// to whole Hz; a frequency that is negative, not finite or beyond 2^63 Hz skips its line.

#include "core/common/tscanpoint.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QTextStream;

namespace ZData {
namespace PR {
namespace TrM {

class PRTraceData;

namespace Formats {
namespace Text {

// Defaults of a read when the file does not say otherwise.
constexpr quint32 DEFAULT_BANDWIDTH_HZ = 1000;
constexpr quint16 DEFAULT_REF_RESIST_OHM = 50;
// The point list reserved from a file's "!Points" line never exceeds this many entries.
constexpr quint32 MAX_RESERVED_POINTS = 100000;

// A stream set up for writing: C locale, fixed notation, six decimals.
void prepareWriteStream(QTextStream& stream);
void writeHeader(QTextStream& stream, const PRTraceData& trace, quint32 points);
// A point value on a stream set up by prepareWriteStream: fixed six decimals when its magnitude is
// 1e-3 or more (or it is 0 or not finite), else exponent form with six significant digits.
void writeValue(QTextStream& stream, float value);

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

// Value of a header line "!<label>: <value>" (the part after the last ":"): as a real (0 when no
// number) and as an unsigned integer (0 when no number).
double headerReal(const QString& line);
quint32 headerUInt(const QString& line);

// A data line made ready for splitting: trimmed, trailing "!" comment cut off, "," read as ".".
QString cleanDataLine(const QString& line);
// Columns of a cleaned data line.
QStringList splitColumns(const QString& cleaned);

// Frequency × multiplier rounded to whole Hz; false when it is negative, not finite or too large.
bool toFrequencyHz(double value, double multiplier, quint64& hz);
// The complex value of a pair in the given format.
std::complex<float> toValue(float a, float b, EDataFormat format);

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
