/*
 * Holds the text helpers shared by the PR trace formats. For writing, they set up a C-locale
 * fixed-notation stream and print values and the header. For reading, they clean and split each
 * data line and apply the units and value format of the latest option line. They then turn each
 * value pair into a complex value.
 */
#include "core/services/PR/trm/formats/prtracetext.h"

#include "core/services/PR/trm/prtracedata.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {
namespace Text {

void prepareWriteStream(QTextStream& stream)
{
    stream.setLocale(QLocale::c());
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(6);
}

void writeValue(QTextStream& stream, float value)
{
    // Non-zero magnitudes below 1e-3 switch to five-digit scientific notation, because six fixed
    // digits would print 2.5e-7 as 0.000000. The settings of prepareWriteStream are restored
    // afterwards.
    if (!std::isfinite(value) || value == 0.0f || std::abs(value) >= 1e-3f) {
        stream << value;
        return;
    }
    stream.setRealNumberNotation(QTextStream::ScientificNotation);
    stream.setRealNumberPrecision(5);
    stream << value;
    stream.setRealNumberNotation(QTextStream::FixedNotation);
    stream.setRealNumberPrecision(6);
}

void writeHeader(QTextStream& stream, const PRTraceData& trace, quint32 points)
{
    stream << "!Start (Hz):      " << trace.getStart().toHz() << "\n";
    stream << "!Stop (Hz):       " << trace.getStop().toHz() << "\n";
    stream << "!Points:          " << points << "\n";
    stream << "!Bandwidth (Hz):  " << trace.getBandwidth() << "\n";
    stream << "!Data:" << "\n";
    // Writing always uses Hz and real/imaginary pairs, so the option line states those together
    // with the trace's reference resistance.
    stream << "# Hz S RI R " << trace.getRefResist() << "\n";
}

TOptions parseOptionLine(const QString& line)
{
    TOptions options;
    const QString upper = line.toUpper();

    // Units are matched by substring, with MHZ tested before GHZ and KHZ. A line naming none of
    // them keeps the default multiplier. Example: "# GHZ S MA R 50" gives 1e9, MA and 50.
    if (upper.contains(QLatin1String("MHZ")))
        options.multiplier = 1000000.0;
    else if (upper.contains(QLatin1String("GHZ")))
        options.multiplier = 1000000000.0;
    else if (upper.contains(QLatin1String("KHZ")))
        options.multiplier = 1000.0;

    // DB is tested before MA; a line with neither, such as RI, keeps the default format.
    if (upper.contains(QLatin1String("DB")))
        options.format = EDataFormat::DB;
    else if (upper.contains(QLatin1String("MA")))
        options.format = EDataFormat::MA;

    // "R <ohm>": the reference resistance the values are normalised to.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // mid(1) drops the leading '#'. Example: "# HZ S RI R 75" gives ref_resist 75. A value below
    // 1, at or above 65536, or not a number keeps the default, and the search stops at the first R
    // either way.
    const QStringList tokens = upper.mid(1).split(blanks, Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens.at(i) != QLatin1String("R"))
            continue;
        bool ok = false;
        const double ohm = QLocale::c().toDouble(tokens.at(i + 1), &ok);
        if (ok && std::isfinite(ohm) && ohm >= 1.0 && ohm < 65536.0)
            options.ref_resist = quint16(ohm);
        break;
    }
    return options;
}

namespace {

QString headerValue(const QString& line)
{
    // Takes the text after the last colon, so "!Bandwidth (Hz):  1000" gives "1000". A line
    // without a colon yields the whole line, which fails to parse and reads as 0.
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
    const uint value = headerValue(line).toUInt(&ok, 10);
    return ok ? quint32(value) : 0;
}

QString cleanDataLine(const QString& line)
{
    QString cleaned = line.trimmed();
    // Everything from the first '!' onwards is an inline comment.
    const int comment = cleaned.indexOf(QLatin1Char('!'));
    if (comment >= 0)
        cleaned = cleaned.left(comment).trimmed();
    // Commas become dots so that decimal-comma numbers parse in the C locale.
    cleaned.replace(QLatin1Char(','), QLatin1Char('.'));
    return cleaned;
}

QStringList splitColumns(const QString& cleaned)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return cleaned.split(blanks, Qt::SkipEmptyParts);
}

bool toFrequencyHz(double value, double multiplier, quint64& hz)
{
    const double scaled = value * multiplier;
    // 2^63: far beyond any instrument, and the rounding below stays inside a signed 64-bit value.
    if (!std::isfinite(scaled) || scaled < 0.0 || scaled >= 9223372036854775808.0)
        return false;
    // llround rounds halves away from zero: 1.5 Hz becomes 2.
    hz = quint64(std::llround(scaled));
    return true;
}

std::complex<float> toValue(float a, float b, EDataFormat format)
{
    if (format == EDataFormat::RI)
        return {a, b};
    // DB gives the magnitude 10^(a/20), so -6 dB is about 0.501; MA uses a as it stands. In both,
    // b is an angle in degrees, so MA 1 at 90 gives about (0, 1).
    const float magnitude = format == EDataFormat::DB ? float(std::pow(10.0, double(a) / 20.0)) : a;
    const double angle = double(b) * 3.141592653589793 / 180.0;
    return {float(magnitude * std::cos(angle)), float(magnitude * std::sin(angle))};
}

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
