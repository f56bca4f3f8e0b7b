/*
 * Reads and writes one-port trace text and supplies the parsing helpers the other trace formats
 * share. readOnePort collects all lines first. It takes range, point count and bandwidth from the
 * "!" header, and unit, format and reference resistance from the option line. It then turns each
 * data line into a scan point through cleanDataLine, splitColumns, toFrequencyHz and toValue.
 * writeOnePort writes the shared header and then one point line each through writePointText, and
 * readPointText reads such a line's frequency and value back.
 */
#include "core/services/VNA/trm/vnaoneporttext.h"

#include "core/services/abstract/atracedata.h"

#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace ZData {
namespace VNA {
namespace TrM {
namespace Formats {
namespace Text {

namespace {

// Used both to find range and count in a file without a header and to skip lines inside the data
// part.
bool isDataLine(const QString& raw)
{
    const QString trimmed = raw.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('!')) && !trimmed.startsWith(QLatin1Char('#'));
}

// The first number of a data line, × multiplier (0 when it holds none).
double firstNumber(const QString& line, double multiplier)
{
    // Takes the first match anywhere on the line after commas become points: "1,5 0.2 0.3" with
    // multiplier 1e6 gives 1500000.
    static const QRegularExpression number(QStringLiteral("([-+]?\\d*\\.?\\d+(?:[eE][-+]?\\d+)?)"));
    QString text = line;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() * multiplier : 0.0;
}

} // namespace

TOptions parseOptionLine(const QString& line)
{
    TOptions options;
    const QString upper = line.toUpper();

    // The unit is picked by substring, checked as MHZ, GHZ, KHZ in that order; a line with none of
    // them (plain HZ) keeps multiplier 1.
    if (upper.contains(QLatin1String("MHZ")))
        options.multiplier = 1000000.0;
    else if (upper.contains(QLatin1String("GHZ")))
        options.multiplier = 1000000000.0;
    else if (upper.contains(QLatin1String("KHZ")))
        options.multiplier = 1000.0;

    // DB is checked before MA; a line with neither stays RI.
    if (upper.contains(QLatin1String("DB")))
        options.format = EDataFormat::DB;
    else if (upper.contains(QLatin1String("MA")))
        options.format = EDataFormat::MA;

    // "R <ohm>": the reference resistance the values are normalised to.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // mid(1) drops the leading "#". Only the first "R" token counts: "# GHZ S RI R 75" gives 75,
    // an unparsable or out-of-range value after it keeps 50 and stops the search, and a fractional
    // value is truncated.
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

QString cleanDataLine(const QString& line)
{
    QString cleaned = line.trimmed();
    const int comment = cleaned.indexOf(QLatin1Char('!'));
    if (comment >= 0)
        cleaned = cleaned.left(comment).trimmed();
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
    // Rounded to nearest: 1.5 with multiplier 1e9 gives 1500000000 Hz, and 0.4999 Hz gives 0.
    hz = quint64(std::llround(scaled));
    return true;
}

std::complex<float> toValue(float a, float b, EDataFormat format)
{
    if (format == EDataFormat::RI)
        return {a, b};
    // For MA and DB, a is the magnitude and b the angle in degrees. DB takes 10^(a/20), so 20 dB
    // at 90 degrees gives about (0, 10).
    const float magnitude = format == EDataFormat::DB ? float(std::pow(10.0, double(a) / 20.0)) : a;
    const double angle = double(b) * 3.141592653589793 / 180.0;
    return {float(magnitude * std::cos(angle)), float(magnitude * std::sin(angle))};
}

TOnePortRead readOnePort(QIODevice* device, bool value_pair_of_two_port)
{
    QStringList lines;
    // A null device reads as an empty file: no points, a range of 0 to 0, and the default
    // bandwidth and reference resistance.
    if (device) {
        QTextStream stream(device);
        while (!stream.atEnd())
            lines.append(stream.readLine());
    }

    double start_hz = 0.0;
    double stop_hz = 0.0;
    quint32 header_points = 0;
    quint32 bandwidth = DEFAULT_BANDWIDTH_HZ;
    TOptions options;
    bool header_seen = false;

    // Header: raw lines, prefixes compared at the first character. It ends after the option line
    // or at the first data line, where the data part then begins.
    int data_begin = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String("!Start"))) {
            start_hz = headerReal(line);
            header_seen = true;
        } else if (line.startsWith(QLatin1String("!Stop"))) {
            stop_hz = headerReal(line);
        } else if (line.startsWith(QLatin1String("!Points"))) {
            header_points = headerUInt(line);
        } else if (line.startsWith(QLatin1String("!Bandwidth"))) {
            bandwidth = headerUInt(line);
        } else if (line.startsWith(QLatin1Char('#'))) {
            options = parseOptionLine(line);
            // Lines after the option line belong to the data part even when they start with "!";
            // isDataLine skips those there.
            data_begin = i + 1;
            break;
        } else if (line.startsWith(QLatin1Char('!')) || line.trimmed().isEmpty()) {
            continue;
        } else {
            data_begin = i;
            break;
        }
    }

    // A file without "!Start": range and point count from its data lines.
    if (!header_seen) {
        // Searches from the file's start. An option line that came after the first data line was
        // never reached by the header loop, so its options stay at their defaults.
        const auto first = std::find_if(lines.cbegin(), lines.cend(), isDataLine);
        if (first != lines.cend()) {
            const int first_idx = int(first - lines.cbegin());
            int last_idx = first_idx;
            // Counts every data line, including ones later skipped for too few columns or bad
            // numbers; this count only sizes the reservation, because read.points comes from the
            // points actually parsed.
            header_points = 0;
            for (int i = first_idx; i < lines.size(); ++i) {
                if (isDataLine(lines.at(i))) {
                    last_idx = i;
                    ++header_points;
                }
            }
            start_hz = firstNumber(lines.at(first_idx), options.multiplier);
            stop_hz = firstNumber(lines.at(last_idx), options.multiplier);
            data_begin = first_idx;
        }
    }

    ZData::TScanPoints points;
    points.reserve(int(std::min(header_points, MAX_RESERVED_POINTS)));
    for (int i = data_begin; i < lines.size(); ++i) {
        if (!isDataLine(lines.at(i)))
            continue;
        const QStringList parts = splitColumns(cleanDataLine(lines.at(i)));
        // A line needs a frequency and a value pair; shorter lines are skipped.
        if (parts.size() < 3)
            continue;
        // A line of five or more columns gives columns 3 and 4 when value_pair_of_two_port is set;
        // lines of three or four columns always use 1 and 2.
        const int value_col = (value_pair_of_two_port && parts.size() >= 5) ? 3 : 1;

        bool ok_f = false;
        bool ok_a = false;
        bool ok_b = false;
        const double frequency = parts.at(0).toDouble(&ok_f);
        const float a = parts.at(value_col).toFloat(&ok_a);
        const float b = parts.at(value_col + 1).toFloat(&ok_b);
        quint64 hz = 0;
        // Any field that fails to parse, or a rejected frequency, skips the whole line rather than
        // storing a zero.
        if (!ok_f || !ok_a || !ok_b || !toFrequencyHz(frequency, options.multiplier, hz))
            continue;
        points.append(ZData::TScanPoint(hz, toValue(a, b, options.format)));
    }

    TOnePortRead read;
    read.bandwidth = bandwidth;
    read.ref_resist = options.ref_resist;
    read.points = quint32(points.size());
    // Start and stop come from the parsed points whenever there are any, so header values that
    // disagree with the data are overridden.
    if (points.isEmpty()) {
        read.start_hz = start_hz;
        read.stop_hz = stop_hz;
    } else {
        read.start_hz = double(points.first().frequency_hz);
        read.stop_hz = double(points.last().frequency_hz);
    }
    read.data = std::move(points);
    return read;
}

void writePointText(QTextStream& stream, const ZData::TScanPoint& point)
{
    writeValue(stream, point.value.real());
    stream << "\t";
    writeValue(stream, point.value.imag());
    stream << "\n";
}

void readPointText(QTextStream& stream, ZData::TScanPoint& point)
{
    double frequency = 0.0;
    float re = 0.0f;
    float im = 0.0f;
    stream >> frequency >> re >> im;
    quint64 hz = 0;
    // A failed or negative frequency read becomes 0 Hz, with no error reported.
    point.frequency_hz = toFrequencyHz(frequency, 1.0, hz) ? hz : 0;
    point.value = {re, im};
}

void writeOnePort(QIODevice* device, const ZData::TrM::ATraceData& trace, const ZData::TScanPoints& points)
{
    if (!device)
        return;
    // The header states count, so the header and the lines written agree even when the trace
    // claims more points than are held.
    const quint32 count = std::min<quint32>(trace.getPoints(), quint32(points.size()));
    QTextStream stream(device);
    prepareWriteStream(stream);
    writeHeader(stream, trace, count);
    for (quint32 i = 0; i < count; ++i) {
        const ZData::TScanPoint& point = points.at(int(i));
        // The frequency is written as a whole-Hz integer, matching what readPointText and
        // readOnePort round to.
        stream << point.frequency_hz << "\t";
        writePointText(stream, point);
    }
    stream.flush();
}

} // namespace Text
} // namespace Formats
} // namespace TrM
} // namespace VNA
} // namespace ZData
