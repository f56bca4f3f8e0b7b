/*
 * Writes and reads the SSA trace text. The writer takes the trace's points once, has Formats::Text
 * write the header with that count, and then writes each point as its whole-Hz frequency followed
 * by the strategy's level text. The reader parses the six header lines and checks the declared
 * count. It then collects exactly that many valid two-number lines, and only after that builds a
 * new trace from the header range and the collected points. Frequencies are held in MHz in memory
 * and written in Hz in the file.
 */
#include "core/services/ssa/trm/formats/ssatracetext.h"

#include "core/common/iformatscanpointtext.h"
#include "core/services/abstract/atracetext.h"
#include "core/services/ssa/trm/ssatracedata.h"

#include <QDebug>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cfloat>
#include <cmath>

namespace ZData {
namespace SSA {
namespace TrM {
namespace Formats {

namespace Text = ZData::TrM::Formats::Text;

namespace {

// Whole Hz of a frequency in MHz, truncated; 0 for what no frequency can be.
quint64 wholeHz(float mhz)
{
    // For example, 2400.5 MHz gives 2400500000.0, which becomes 2400500000 Hz. NaN, infinities,
    // values of zero or below, and values at or beyond 2^64 (where the cast would overflow) all
    // give 0.
    const double hz = double(mhz) * 1000000.0;
    if (!std::isfinite(hz) || hz <= 0.0 || hz >= 18446744073709551615.0)
        return 0;
    return quint64(hz);
}

// A header value truncated toward zero; false when it has no 64-bit integer part.
bool headerWhole(const QString& line, qint64& whole)
{
    const double value = Text::headerReal(line);
    // A header line with no value counts as 0 and is accepted.
    if (std::isnan(value)) {
        whole = 0;
        return true;
    }
    // This keeps the value inside the qint64 range before the cast. For example, "12.9" gives 12,
    // and 1e19 is refused.
    if (!(std::abs(value) < 9.2e18))
        return false;
    whole = qint64(value);
    return true;
}

const QString READER_TAG = QStringLiteral("SSATracesFormatStratS11Text");

// 2^64 Hz, the largest frequency a file may hold.
constexpr double MAX_FREQUENCY_HZ = 18446744073709551616.0;

void refuse(const QString& why)
{
    qWarning().noquote() << READER_TAG + " >> " + why;
}

} // namespace

void writeLevelText(QTextStream& stream, const ZData::TScanPoint& point)
{
    stream << double(point.value.real()) << "\t\n";
}

void readLevelText(QTextStream& stream, ZData::TScanPoint& point)
{
    quint64 hz = 0;
    float level = 0.0f;
    // If extraction fails, hz and level stay 0.
    stream >> hz >> level;
    // The level goes into the real part, and the imaginary part is 0.
    point = ZData::TScanPoint(hz, {level, 0.0f});
}

void writeSSATraceText(SSATraceData& trace, QIODevice* device, ZCore::IFormatScanPointText& point_text)
{
    if (!device)
        return;
    QTextStream stream(device);
    Text::prepareWriteStream(stream);
    // Copies the points once, so the count in the header always equals the number of lines
    // written.
    const QVector<DS::SSAScanPoint> points = trace.getData();
    Text::writeHeader(stream, trace, quint32(points.size()));
    for (const DS::SSAScanPoint& point : points) {
        // The same truncated Hz value is both written and passed on to writePoint.
        const quint64 hz = wholeHz(point.frequency);
        stream << hz << "\t";
        point_text.writePoint(stream, ZData::TScanPoint(hz, {point.level, 0.0f}));
    }
    // Flushes before the stream goes out of scope, so the device holds all the text before the
    // caller commits it.
    stream.flush();
}

SSATraceData* readSSATraceText(QIODevice* device)
{
    if (!device)
        return nullptr;
    QTextStream stream(device);
    const double start_hz = Text::headerReal(stream.readLine());
    const double stop_hz = Text::headerReal(stream.readLine());

    qint64 points = 0;
    const QString points_line = stream.readLine();
    const bool whole = headerWhole(points_line, points);
    // Refuses a count that is not a whole number, is negative, or is above 100000.
    if (!whole || points < 0 || points > MAX_TRACE_FILE_POINTS) {
        // When the count is not whole, the warning shows the raw real value, for example 1e+20.
        const QString declared = whole ? QString::number(points) : QString::number(Text::headerReal(points_line));
        qWarning().noquote() << READER_TAG + " >> trace file declares too many points: " + declared;
        return nullptr;
    }
    if (points == 0) {
        refuse(QStringLiteral("trace file holds no point"));
        return nullptr;
    }
    qint64 bandwidth = 0;
    if (!headerWhole(stream.readLine(), bandwidth))
        bandwidth = 0;
    // Skips the "!Data:" and column lines without checking them.
    stream.readLine();
    stream.readLine();

    // Only lines holding two numbers are points; anything else between them is passed over.
    QVector<DS::SSAScanPoint> data;
    // The count is at most MAX_TRACE_FILE_POINTS here, so the reservation is bounded.
    data.reserve(int(points));
    static const QRegularExpression separators(QStringLiteral("\\s+"));
    // Stops as soon as the declared count is reached, so any lines after it are never read.
    while (data.size() < int(points) && !stream.atEnd()) {
        // Splitting at white space also removes the trailing tab. For example,
        // "1000000\t-42.500000\t" gives the two fields "1000000" and "-42.500000".
        const QStringList fields = stream.readLine().split(separators, Qt::SkipEmptyParts);
        // Blank lines and one-field lines are passed over.
        if (fields.size() < 2)
            continue;
        bool frequency_ok = false;
        bool level_ok = false;
        const double hz = fields.at(0).toDouble(&frequency_ok);
        const double level = fields.at(1).toDouble(&level_ok);
        // Lines whose first two fields are not numbers, such as comments, are skipped and not
        // refused.
        if (!frequency_ok || !level_ok)
            continue;
        // A level a 32-bit float cannot hold is no finite level either.
        if (!std::isfinite(hz) || !std::isfinite(level) || std::abs(level) > double(FLT_MAX)) {
            refuse(QStringLiteral("trace file point %1 is not a finite number").arg(data.size()));
            return nullptr;
        }
        if (hz < 0.0 || hz > MAX_FREQUENCY_HZ) {
            refuse(QStringLiteral("trace file point %1 has a frequency outside 0 .. 2^64 Hz").arg(data.size()));
            return nullptr;
        }
        // Converts Hz to MHz. For example, 2400500000 Hz becomes 2400.5 MHz.
        data.append(DS::SSAScanPoint{float(hz) / 1000000.0f, float(level)});
    }
    // If the file ends before enough point lines were found, the whole file is refused, so no
    // partial trace is returned.
    if (data.size() < int(points)) {
        refuse(QStringLiteral("trace file holds %1 of its %2 points").arg(data.size()).arg(points));
        return nullptr;
    }

    // The range comes from the header values, not from the first and last points. The point count
    // is the header's count, which equals data.size() here.
    auto* trace = new SSATraceData(int(points), ZCommon::TFrequency::fromHz(start_hz),
                                   ZCommon::TFrequency::fromHz(stop_hz));
    trace->setBandwidth(quint32(quint64(bandwidth)));
    trace->getData() = data;
    return trace;
}

} // namespace Formats
} // namespace TrM
} // namespace SSA
} // namespace ZData
