#include "core/services/PR/trm/formats/prtracesformatstrats11text.h"

#include "core/services/PR/trm/formats/prtracetext.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {

namespace {

bool isDataLine(const QString& raw)
{
    const QString trimmed = raw.trimmed();
    return !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('!')) && !trimmed.startsWith(QLatin1Char('#'));
}

// The first number of a data line, × multiplier (0 when it holds none).
double firstNumber(const QString& line, double multiplier)
{
    static const QRegularExpression number(QStringLiteral("([-+]?\\d*\\.?\\d+(?:[eE][-+]?\\d+)?)"));
    QString text = line;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() * multiplier : 0.0;
}

} // namespace

PRTracesFormatStratS11Text::PRTracesFormatStratS11Text(quint16 channel)
    : _channel(qBound<quint16>(1, channel, 2))
{
}

QVector<EPRScanChannels> PRTracesFormatStratS11Text::getChannels() const
{
    return {EPRScanChannels(_channel)};
}

void PRTracesFormatStratS11Text::fitToFile(PRTraceData* trace) const
{
    if (!trace || trace->getChannelsCount() != 2)
        return;
    const EPRScanChannels other = _channel == 1 ? EPRScanChannels::S21 : EPRScanChannels::S11;
    trace->getChannelData(other).clear();
}

void PRTracesFormatStratS11Text::save(PRTraceData* trace, QIODevice* device)
{
    if (!trace || !device)
        return;
    const ZData::TScanPoints& points = trace->getChannelData(EPRScanChannels(_channel));
    const quint32 count = std::min<quint32>(trace->getPoints(), quint32(points.size()));

    QTextStream stream(device);
    Text::prepareWriteStream(stream);
    Text::writeHeader(stream, *trace, count);
    for (quint32 i = 0; i < count; ++i) {
        const ZData::TScanPoint& point = points.at(int(i));
        stream << point.frequency_hz << "\t";
        writePoint(stream, point);
    }
    stream.flush();
}

PRTraceData* PRTracesFormatStratS11Text::load(QIODevice* device)
{
    QStringList lines;
    if (device) {
        QTextStream stream(device);
        while (!stream.atEnd())
            lines.append(stream.readLine());
    }

    double start_hz = 0.0;
    double stop_hz = 0.0;
    quint32 header_points = 0;
    quint32 bandwidth = Text::DEFAULT_BANDWIDTH_HZ;
    Text::TOptions options;
    bool header_seen = false;

    // Header: raw lines, prefixes compared at the first character. It ends after the option line
    // or at the first data line, where the data part then begins.
    int data_begin = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1String("!Start"))) {
            start_hz = Text::headerReal(line);
            header_seen = true;
        } else if (line.startsWith(QLatin1String("!Stop"))) {
            stop_hz = Text::headerReal(line);
        } else if (line.startsWith(QLatin1String("!Points"))) {
            header_points = Text::headerUInt(line);
        } else if (line.startsWith(QLatin1String("!Bandwidth"))) {
            bandwidth = Text::headerUInt(line);
        } else if (line.startsWith(QLatin1Char('#'))) {
            options = Text::parseOptionLine(line);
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
        const auto first = std::find_if(lines.cbegin(), lines.cend(), isDataLine);
        if (first != lines.cend()) {
            const int first_idx = int(first - lines.cbegin());
            int last_idx = first_idx;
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

    auto* trace = new PRTraceData(header_points, ZCommon::TFrequency::fromHz(start_hz),
                                  ZCommon::TFrequency::fromHz(stop_hz));
    trace->setBandwidth(bandwidth);
    trace->setRefResist(options.ref_resist);
    trace->setChannelsCount(_channel);

    ZData::TScanPoints points;
    points.reserve(int(std::min(header_points, Text::MAX_RESERVED_POINTS)));
    for (int i = data_begin; i < lines.size(); ++i) {
        if (!isDataLine(lines.at(i)))
            continue;
        const QStringList parts = Text::splitColumns(Text::cleanDataLine(lines.at(i)));
        if (parts.size() < 3)
            continue;
        const int value_col = (_channel == 2 && parts.size() >= 5) ? 3 : 1;

        bool ok_f = false;
        bool ok_a = false;
        bool ok_b = false;
        const double frequency = parts.at(0).toDouble(&ok_f);
        const float a = parts.at(value_col).toFloat(&ok_a);
        const float b = parts.at(value_col + 1).toFloat(&ok_b);
        quint64 hz = 0;
        if (!ok_f || !ok_a || !ok_b || !Text::toFrequencyHz(frequency, options.multiplier, hz))
            continue;
        points.append(ZData::TScanPoint(hz, Text::toValue(a, b, options.format)));
    }

    trace->setPoints(quint32(points.size()));
    if (!points.isEmpty()) {
        trace->setStart(ZCommon::TFrequency::fromHz(double(points.first().frequency_hz)));
        trace->setStop(ZCommon::TFrequency::fromHz(double(points.last().frequency_hz)));
    }
    trace->getChannelData(EPRScanChannels(_channel)) = std::move(points);
    return trace;
}

void PRTracesFormatStratS11Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    Text::writeValue(stream, point.value.real());
    stream << "\t";
    Text::writeValue(stream, point.value.imag());
    stream << "\n";
}

void PRTracesFormatStratS11Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    double frequency = 0.0;
    float re = 0.0f;
    float im = 0.0f;
    stream >> frequency >> re >> im;
    quint64 hz = 0;
    point.frequency_hz = Text::toFrequencyHz(frequency, 1.0, hz) ? hz : 0;
    point.value = {re, im};
}

} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
