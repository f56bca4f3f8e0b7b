/*
 * Writes and reads the two-port trace file. save writes the header through the Text helpers, then
 * one nine-column line per index, pairing S11 and S21. load scans every line and tracks the
 * bandwidth and the latest option line. It keeps each line with a valid frequency and eight
 * numeric values, then builds a new two-list trace. That trace's start, stop and point count come
 * from the lines it kept.
 */
#include "core/services/PR/trm/formats/prtracesformatstrats21text.h"

#include "core/services/PR/trm/formats/prtracetext.h"
#include "core/services/PR/trm/prtracedata.h"

#include <QDebug>
#include <QIODevice>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace ZData {
namespace PR {
namespace TrM {
namespace Formats {

QVector<EPRScanChannels> PRTracesFormatStratS21Text::getChannels() const
{
    return {EPRScanChannels::S11, EPRScanChannels::S21};
}

void PRTracesFormatStratS21Text::save(PRTraceData* trace, QIODevice* device)
{
    if (!trace || !device)
        return;
    const ZData::TScanPoints& s11 = trace->getChannelData(EPRScanChannels::S11);
    const ZData::TScanPoints& s21 = trace->getChannelData(EPRScanChannels::S21);
    // Example: 201 trace points, 201 S11 points and 150 S21 points give 150 data lines, and the
    // header's !Points says 150.
    const quint32 count = std::min({trace->getPoints(), quint32(s11.size()), quint32(s21.size())});

    QTextStream stream(device);
    // Sets the C locale with fixed notation, so the decimal separator is a dot whatever the system
    // locale is.
    Text::prepareWriteStream(stream);
    Text::writeHeader(stream, *trace, count);
    for (quint32 i = 0; i < count; ++i) {
        stream << s11.at(int(i)).frequency_hz << "\t";
        writePoint(stream, s11.at(int(i)));
        stream << "\t";
        writePoint(stream, s21.at(int(i)));
        stream << "\t" << 0.0 << "\t" << 0.0 << "\t" << 0.0 << "\t" << 0.0 << "\n";
    }
    stream.flush();
}

PRTraceData* PRTracesFormatStratS21Text::load(QIODevice* device)
{
    quint32 bandwidth = Text::DEFAULT_BANDWIDTH_HZ;
    Text::TOptions options;
    ZData::TScanPoints s11;
    ZData::TScanPoints s21;

    QTextStream stream(device);
    stream.setLocale(QLocale::c());
    // A null device yields no lines, so the result is an empty trace, not a null one.
    while (device && !stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        // The start, stop and points header lines are skipped; those values are rebuilt from the
        // data lines that parse.
        if (line.isEmpty() || line.startsWith(QLatin1String("!Points")) || line.startsWith(QLatin1String("!Start"))
            || line.startsWith(QLatin1String("!Stop")))
            continue;
        if (line.startsWith(QLatin1String("!Bandwidth"))) {
            bandwidth = Text::headerUInt(line);
            continue;
        }
        if (line.startsWith(QLatin1Char('#'))) {
            // Each option line replaces the options in full. A later line without R therefore
            // returns the reference resistance to its default.
            options = Text::parseOptionLine(line);
            continue;
        }

        const QStringList parts = Text::splitColumns(Text::cleanDataLine(line));
        // Lines with fewer than nine columns, such as one-port lines, are skipped; columns beyond
        // the ninth are ignored.
        if (parts.size() < 9)
            continue;
        bool ok = false;
        const double frequency = parts.at(0).toDouble(&ok);
        quint64 hz = 0;
        // The frequency is scaled by the option line's unit. A negative, non-finite or overflowing
        // result drops the line.
        if (!ok || !Text::toFrequencyHz(frequency, options.multiplier, hz))
            continue;
        float values[8] = {};
        // The loop stops at the first column that fails to parse. All eight values must parse,
        // though only the first four are stored.
        for (int k = 0; k < 8 && ok; ++k)
            values[k] = parts.at(k + 1).toFloat(&ok);
        if (!ok)
            continue;

        // Logs only the first five data lines.
        if (s11.size() < 5) {
            qDebug().noquote() << "PR S21 PARSER: data_line[" << s11.size() << "] freq=" << hz
                               << " orig_line=" << line;
        }
        s11.append(ZData::TScanPoint(hz, Text::toValue(values[0], values[1], options.format)));
        s21.append(ZData::TScanPoint(hz, Text::toValue(values[2], values[3], options.format)));
    }

    const quint32 n = quint32(s11.size());
    // An empty file gives a trace of zero points with start and stop at 0 Hz.
    const double start_hz = n ? double(s11.first().frequency_hz) : 0.0;
    const double stop_hz = n ? double(s11.last().frequency_hz) : 0.0;
    // Start and stop are the first and last frequencies in file order; nothing sorts the points.
    auto* trace = new PRTraceData(n, ZCommon::TFrequency::fromHz(start_hz), ZCommon::TFrequency::fromHz(stop_hz));
    trace->setBandwidth(bandwidth);
    trace->setRefResist(options.ref_resist);
    trace->setChannelsCount(2);
    trace->setPoints(n);
    if (n > 0) {
        qDebug().noquote() << "PR S21 PARSER: temp_s11.size()=" << n;
        qDebug().noquote() << "PR S21 PARSER: temp_s11[0] freq=" << s11.first().frequency_hz
                           << " val=" << s11.first().value.real() << s11.first().value.imag();
        qDebug().noquote() << "PR S21 PARSER: temp_s11[last] freq=" << s11.last().frequency_hz
                           << " val=" << s11.last().value.real() << s11.last().value.imag();
        qDebug().noquote() << "PR S21 PARSER: start=" << start_hz << ", stop=" << stop_hz;
    }
    trace->getChannelData(EPRScanChannels::S11) = std::move(s11);
    trace->getChannelData(EPRScanChannels::S21) = std::move(s21);
    return trace;
}

void PRTracesFormatStratS21Text::writePoint(QTextStream& stream, const ZData::TScanPoint& point)
{
    Text::writeValue(stream, point.value.real());
    stream << "\t";
    Text::writeValue(stream, point.value.imag());
}

void PRTracesFormatStratS21Text::readPoint(QTextStream& stream, ZData::TScanPoint& point)
{
    float re = 0.0f;
    float im = 0.0f;
    stream >> re >> im;
    point.value = {re, im};
}

} // namespace Formats
} // namespace TrM
} // namespace PR
} // namespace ZData
