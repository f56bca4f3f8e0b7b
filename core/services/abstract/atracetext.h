#pragma once

// Text pieces shared by the trace files of every instrument class.
//
// Written files start with a six-line header
//   !Start (Hz):      <start, real>          labels padded to 18 characters
//   !Stop (Hz):       <stop, real>
//   !Points:          <number of data lines>
//   !Bandwidth (Hz):  <bandwidth>
//   !Data:
//   # Hz S RI R <reference resistance>
// written on a stream set up by prepareWriteStream (C locale, fixed notation, six decimals).
// Read files give header values "!<label>: <value>" through headerReal / headerUInt.

#include <QString>
#include <QtGlobal>

class QTextStream;

namespace ZData {
namespace TrM {

class ATraceData;

namespace Formats {
namespace Text {

// A stream set up for writing: C locale, fixed notation, six decimals.
void prepareWriteStream(QTextStream& stream);
// A point value on a stream set up by prepareWriteStream: fixed six decimals when its magnitude is
// 1e-3 or more (or it is 0 or not finite), else exponent form with six significant digits
// ("3.16000e-06"), so that low levels keep their digits.
void writeValue(QTextStream& stream, float value);
// The six header lines for the trace, "!Points:" stating points.
void writeHeader(QTextStream& stream, const ATraceData& trace, quint32 points);

// Value of a header line "!<label>: <value>" (the part after the last ":"): as a real (0 when no
// number) and as an unsigned integer (0 when no number).
double headerReal(const QString& line);
quint32 headerUInt(const QString& line);

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace ZData
