/*
 * Writes and reads the text of trace files. prepareWriteStream sets a fixed baseline on the
 * stream. writeValue switches small values to exponent form and then restores that baseline.
 * writeHeader prints the header through the same stream. headerReal and headerUInt pull the value
 * out of a header line and return 0 on failure.
 */
#include "core/services/abstract/atracetext.h"

#include "core/services/abstract/atracedata.h"

#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace ZData {
namespace TrM {
namespace Formats {
namespace Text {

void prepareWriteStream(QTextStream& stream)
{
    // The C locale always writes '.' as the decimal point, whatever the system locale is.
    stream.setLocale(QLocale::c());
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(6);
}

void writeValue(QTextStream& stream, float value)
{
    // Examples: 0.5 stays fixed and prints as "0.500000"; 0.0005 takes the exponent branch. Zero,
    // NaN and infinity stay fixed so they print as usual.
    if (!std::isfinite(value) || value == 0.0f || std::abs(value) >= 1e-3f) {
        stream << value;
        return;
    }
    stream.setRealNumberNotation(QTextStream::ScientificNotation);
    stream.setRealNumberPrecision(5);
    stream << value;
    // Restores the setup from prepareWriteStream, because the values that follow rely on it.
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(6);
}

void writeHeader(QTextStream& stream, const ATraceData& trace, quint32 points)
{
    stream << "!Start (Hz):      " << trace.getStart().toHz() << "\n";
    stream << "!Stop (Hz):       " << trace.getStop().toHz() << "\n";
    stream << "!Points:          " << points << "\n";
    stream << "!Bandwidth (Hz):  " << trace.getBandwidth() << "\n";
    stream << "!Data:" << "\n";
    stream << "# Hz S RI R " << trace.getRefResist() << "\n";
}

namespace {

QString headerValue(const QString& line)
{
    // A line with nothing after its colon, such as "!Data:", returns its own label. That label
    // then fails to convert and reads as 0.
    const QStringList parts = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? QString() : parts.last().trimmed();
}

} // namespace

double headerReal(const QString& line)
{
    bool ok = false;
    const double value = headerValue(line).toDouble(&ok);
    return ok ? value : 0.0;
}

quint32 headerUInt(const QString& line)
{
    bool ok = false;
    // A negative, fractional or non-numeric value gives 0.
    const uint value = headerValue(line).toUInt(&ok, 10);
    return ok ? quint32(value) : 0;
}

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace ZData
