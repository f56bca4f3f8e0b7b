// The PR trace text formats: exact texts written, files of other sources read, round trips.

#include "core/common/tfrequency.h"
#include "core/services/PR/trm/formats/prtracesformatstrats11text.h"
#include "core/services/PR/trm/formats/prtracesformatstrats21text.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesformatter.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <memory>

using ZCommon::TFrequency;
using ZData::TScanPoint;
using ZData::PR::EPRScanChannels;
using ZData::PR::TrM::IPRTracesFormatStrat;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesFormatter;
using ZData::PR::TrM::Formats::PRTracesFormatStratS11Text;
using ZData::PR::TrM::Formats::PRTracesFormatStratS21Text;

namespace {

// 11 points 1000..1100 MHz, S11 (0.5, -0.25), S21 (0.125, 0.75), bandwidth 10 kHz, 50 ohm.
std::unique_ptr<PRTraceData> makeSweep(int s11_count = 11, int s21_count = 11)
{
    // Frequencies step by 10 MHz from 1000000000 Hz, so i = 10 gives 1100000000 Hz, the stop that
    // HEADER expects. The list lengths may differ from the 11 declared points: tests pass shorter
    // lists (4, 7, 3) and longer ones (20) to see which bound the writer obeys.
    std::unique_ptr<PRTraceData> trace(new PRTraceData(11, TFrequency(1000000, 1000), TFrequency(1000000, 1100)));
    // Two channels, so S11 and S21 lists are both filled; the two-port and S21 formats need points
    // in S21.
    trace->setChannelsCount(2);
    // Appears in the written header as "!Bandwidth (Hz):  10000". The refused-save test overrides
    // it with 0 to force the formatter to look for a bandwidth elsewhere.
    trace->setBandwidth(10000);
    // Appears as the "R 50" at the end of the option line "# Hz S RI R 50".
    trace->setRefResist(50);
    // The sum is done in 64 bits, which matches the point's frequency type; for the 20-point row,
    // i = 19 gives 1190000000 Hz.
    for (int i = 0; i < s11_count; ++i)
        trace->getChannelData(EPRScanChannels::S11).append(TScanPoint(quint64(1000000000) + quint64(i) * 10000000, {0.5f, -0.25f}));
    for (int i = 0; i < s21_count; ++i)
        trace->getChannelData(EPRScanChannels::S21).append(TScanPoint(quint64(1000000000) + quint64(i) * 10000000, {0.125f, 0.75f}));
    return trace;
}

// Runs a format's save into an in-memory buffer and returns the exact bytes, so tests can compare
// text without touching the disk.
QByteArray written(IPRTracesFormatStrat& format, PRTraceData* trace)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The save result is not checked here; callers judge the write by the bytes it produced.
    format.save(trace, &buffer);
    return buffer.data();
}

// Feeds text to a format's load through a read-only buffer. Callers own the returned trace and
// wrap it in QScopedPointer; the buffer dies with this function, so the load has to finish reading
// before it returns.
PRTraceData* readText(IPRTracesFormatStrat& format, const QByteArray& text)
{
    QBuffer buffer;
    // The data is set before open, so the buffer starts reading at the first byte.
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return format.load(&buffer);
}

// Maps a suffix to the strategy the tests use for it. "s1p" and "s21p" share the one-port class,
// and the number picks the channel: 1 for S11, 2 for S21. Every other suffix, "s2p" included, gets
// the two-port class.
std::unique_ptr<IPRTracesFormatStrat> formatFor(const QString& suffix)
{
    if (suffix == QLatin1String("s1p"))
        return std::make_unique<PRTracesFormatStratS11Text>(1);
    if (suffix == QLatin1String("s21p"))
        return std::make_unique<PRTracesFormatStratS11Text>(2);
    return std::make_unique<PRTracesFormatStratS21Text>();
}

// Six header lines: "!Points" is the third (index 2), and the tests count these six when they
// split the output into lines.
const char* const HEADER = "!Start (Hz):      1000000000.000000\n"
                           "!Stop (Hz):       1100000000.000000\n"
                           "!Points:          11\n"
                           "!Bandwidth (Hz):  10000\n"
                           "!Data:\n"
                           "# Hz S RI R 50\n";

QByteArray dataLines(const char* values)
{
    QByteArray out;
    for (int i = 0; i <= 10; ++i)
        out += QByteArray::number(1000000000 + i * 10000000) + "\t" + values + "\n";
    return out;
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // A missing file reads as "<missing>" rather than as empty, so it never equals an expected
    // empty or non-empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // True only when the file opened and every byte was written; WriteOnly truncates a file that
    // already exists.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The formatter over the PR services as they stand: no device, so no bandwidth list.
std::unique_ptr<PRTracesFormatter> makeFormatter()
{
    // Each call builds a new formatter over the same singleton services, so whatever state those
    // services hold is shared by every test here.
    return std::make_unique<PRTracesFormatter>(&ZData::PR::SPRCalibration::instance(),
                                               &ZData::PR::SPRDataScan::instance(),
                                               &ZData::PR::SPRDeviceParams::instance(),
                                               &ZData::PR::SPRTraces::instance());
}

} // namespace

// QtTest runs each slot once per row of its matching "_data" slot, and QFETCH reads the row's
// columns by name.
class TestPRTraceFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesExactText_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("sha256");
        // A one-port file writes one real/imaginary pair per line, in fixed notation with six
        // decimals.
        QTest::newRow("s1p") << "s1p" << QByteArray(HEADER) + dataLines("0.500000\t-0.250000")
                             << QByteArray("2e97e9bc5ee9edbd50c805d156e8bab056f5478e45e51c548b4a76604649ce61");
        QTest::newRow("s21p") << "s21p" << QByteArray(HEADER) + dataLines("0.125000\t0.750000")
                              << QByteArray("59f2f6219bc07c544e2b578eda9873a57b0ad012d8d96052d5c68f25626075b9");
        // A two-port line has eight value columns in Touchstone's two-port order (S11, S21, S12,
        // S22). Only S11 and S21 are measured, so the last four columns are written as zeros.
        QTest::newRow("s2p") << "s2p"
                             << QByteArray(HEADER)
                                    + dataLines("0.500000\t-0.250000\t0.125000\t0.750000\t0.000000\t0.000000\t0.000000\t0.000000")
                             << QByteArray("3959154ede4ed7cb00624d5b66abdaec6b09bbd4ab935291b30273bfcd6e87cf");
    }
    void writesExactText()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, sha256);
        auto trace = makeSweep();
        auto format = formatFor(suffix);
        const QByteArray text = written(*format, trace.get());
        // The text must match byte for byte, header spacing and tabs included.
        QCOMPARE(text, expected);
        // The SHA-256 digest pins the same bytes a second time, independent of the literal, so a
        // change made to both the writer and the expected text still fails here.
        QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex(), sha256);
        // Writing leaves the trace as it was; only fitToFile adapts it to the file.
        QCOMPARE(trace->getChannelData(EPRScanChannels::S11).size(), 11);
        // Both lists keep all 11 points, even for the one-port formats that write only one of
        // them.
        QCOMPARE(trace->getChannelData(EPRScanChannels::S21).size(), 11);
    }

    // Never past a list: as many lines as the shortest written list holds, and the header says so.
    void writesNoMoreLinesThanTheListsHold_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<int>("s11");
        QTest::addColumn<int>("s21");
        QTest::addColumn<int>("lines");
        // Lines = min(declared points, length of each list the format writes): s1p looks only at
        // S11, so 4 lines; s21p only at S21, so 7; s2p at both, so min(11, 3) = 3; with lists of
        // 20 the count of 11 wins.
        QTest::newRow("s1p, 4 of 11 processed") << "s1p" << 4 << 11 << 4;
        QTest::newRow("s21p, S21 shorter") << "s21p" << 11 << 7 << 7;
        QTest::newRow("s2p, S21 shorter") << "s2p" << 11 << 3 << 3;
        QTest::newRow("s2p, lists longer than the count") << "s2p" << 20 << 20 << 11;
    }
    void writesNoMoreLinesThanTheListsHold()
    {
        QFETCH(QString, suffix);
        QFETCH(int, s11);
        QFETCH(int, s21);
        QFETCH(int, lines);
        auto trace = makeSweep(s11, s21);
        auto format = formatFor(suffix);
        const QList<QByteArray> text = written(*format, trace.get()).split('\n');
        // "!Points" reports the number of lines actually written, not the trace's declared count
        // of 11.
        QCOMPARE(text.at(2), QByteArray("!Points:          ") + QByteArray::number(lines));
        // Splitting on '\n' gives the 6 header lines, one element per data line, and one empty
        // element after the final newline: for 4 data lines, 11 elements.
        QCOMPARE(text.size(), 6 + lines + 1); // header, data, empty rest after the last "\n"
    }

    void writesSignsAndSmallValues()
    {
        // Two points at 1 GHz and 3 GHz; the header prints them as 1000000000.000000 and
        // 3000000000.000000.
        PRTraceData trace(2, TFrequency::fromHz(1e9), TFrequency::fromHz(3e9));
        trace.setChannelsCount(1);
        trace.setBandwidth(100);
        trace.setRefResist(75);
        // Both tiny values are written in scientific notation with six significant digits
        // (-1.00000e-06, 4.00000e-07), while 1.5 and -123.456787 keep fixed notation with six
        // decimals. Notation is chosen per value, not per line.
        trace.getChannelData(EPRScanChannels::S11) << TScanPoint(1000000000, {-0.000001f, 0.0000004f})
                                                   << TScanPoint(3000000000, {1.5f, -123.456787f});
        // Channel 1 selects S11, and the option line carries the trace's 75 ohm.
        PRTracesFormatStratS11Text s1p(1);
        QCOMPARE(written(s1p, &trace),
                 QByteArray("!Start (Hz):      1000000000.000000\n"
                            "!Stop (Hz):       3000000000.000000\n"
                            "!Points:          2\n"
                            "!Bandwidth (Hz):  100\n"
                            "!Data:\n"
                            "# Hz S RI R 75\n"
                            "1000000000\t-1.00000e-06\t4.00000e-07\n"
                            "3000000000\t1.500000\t-123.456787\n"));
    }

    // Levels far below 1 keep six significant digits through a save and a load (-110 dB is not
    // written as 0.000003, nor -140 dB as 0); 0 and ordinary levels stay in fixed notation.
    void smallValuesKeepTheirDigits_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("s1p") << "s1p";
        // The same values run through both a one-port and a two-port writer and reader.
        QTest::newRow("s2p") << "s2p";
    }
    void smallValuesKeepTheirDigits()
    {
        QFETCH(QString, suffix);
        // Both channels get identical values, so one set of "contains" checks fits either format;
        // a two-port line only has extra columns after the S11 pair.
        PRTraceData trace(3, TFrequency::fromHz(1e9), TFrequency::fromHz(3e9));
        trace.setChannelsCount(2);
        trace.setBandwidth(1000);
        trace.setRefResist(50);
        // 3.16e-6 and 1e-7 are levels well below 1. The zero imaginary part and -1e-3 test that
        // ordinary values and 0 stay in fixed notation.
        const QVector<std::complex<float>> values = {{0.5f, -0.25f}, {3.16e-6f, 0.0f}, {1e-7f, -1e-3f}};
        for (int i = 0; i < values.size(); ++i) {
            // 1e9 * (i + 1) reaches 3000000000, past the 32-bit signed range, hence the unsigned
            // 64-bit literal.
            const quint64 hz = 1000000000ull * quint64(i + 1);
            trace.getChannelData(EPRScanChannels::S11).append(TScanPoint(hz, values.at(i)));
            trace.getChannelData(EPRScanChannels::S21).append(TScanPoint(hz, values.at(i)));
        }
        auto format = formatFor(suffix);
        const QByteArray text = written(*format, &trace);
        // On failure the whole written text is printed, which shows the notation that was actually
        // chosen.
        QVERIFY2(text.contains("1000000000\t0.500000\t-0.250000"), text.constData());
        QVERIFY2(text.contains("2000000000\t3.16000e-06\t0.000000"), text.constData());
        QVERIFY2(text.contains("3000000000\t1.00000e-07\t-0.001000"), text.constData());
        QScopedPointer<PRTraceData> back(readText(*format, text));
        QVERIFY(back);
        // Only the channels the format writes are compared; S21 is not checked for the one-port
        // file.
        for (EPRScanChannels channel : format->getChannels()) {
            const ZData::TScanPoints& out = back->getChannelData(channel);
            QCOMPARE(out.size(), values.size());
            for (int i = 0; i < values.size(); ++i) {
                // The tolerance is relative: 3.16e-6 may differ by at most 3.16e-11. For a wanted
                // 0 the bound is 0, so zero must read back exactly.
                for (const auto& [got, want] : {std::make_pair(out.at(i).value.real(), values.at(i).real()),
                                                std::make_pair(out.at(i).value.imag(), values.at(i).imag())})
                    QVERIFY2(std::abs(got - want) <= 1e-5f * std::abs(want),
                             qPrintable(QStringLiteral("%1 read back as %2").arg(double(want)).arg(double(got))));
            }
        }
    }

    void fitToFileKeepsTheFilesChannel()
    {
        auto trace = makeSweep();
        // Fitting to a channel-1 file keeps S11 and empties S21.
        PRTracesFormatStratS11Text(1).fitToFile(trace.get());
        QCOMPARE(trace->getChannelData(EPRScanChannels::S11).size(), 11);
        QVERIFY(trace->isChannelEmpty(EPRScanChannels::S21));

        // fitToFile changes the trace it is given, so each case starts again from a fresh
        // two-channel sweep.
        trace = makeSweep();
        PRTracesFormatStratS11Text(2).fitToFile(trace.get());
        QVERIFY(trace->isChannelEmpty(EPRScanChannels::S11));
        // The channel-2 file keeps S21 alone, and the trace's scan channels follow that.
        QCOMPARE(trace->getScanChannels(), EPRScanChannels::S21);

        trace = makeSweep();
        PRTracesFormatStratS21Text().fitToFile(trace.get());
        // The two-port format keeps both lists, so the trace still reports S11_S21.
        QCOMPARE(trace->getScanChannels(), EPRScanChannels::S11_S21);
    }

    void pointMixIn()
    {
        PRTracesFormatStratS11Text one_port(5); // clamped to S21
        // getChannel reports 2, the highest channel, for an out-of-range request of 5.
        QCOMPARE(one_port.getChannel(), quint16(2));
        PRTracesFormatStratS21Text two_port;

        QString text;
        QTextStream out(&text);
        // The stream is set to fixed notation with six decimals, the settings under which the
        // expected text below holds.
        out.setRealNumberNotation(QTextStream::FixedNotation);
        out.setRealNumberPrecision(6);
        one_port.writePoint(out, TScanPoint(1, {0.5f, -0.25f}));
        two_port.writePoint(out, TScanPoint(1, {0.125f, 0.75f}));
        out.flush();
        // writePoint writes only the value pair, never the frequency, for both classes.
        QCOMPARE(text, QStringLiteral("0.500000\t-0.250000\n0.125000\t0.750000"));

        // The first line separates its fields with two blanks and a tab; the second line has no
        // frequency at all.
        QString input = QStringLiteral("1000000000.6  0.5\t-0.25\n0.125 0.75");
        QTextStream in(&input);
        TScanPoint point;
        one_port.readPoint(in, point);
        // The one-port readPoint reads a frequency and a pair; 1000000000.6 Hz rounds to the
        // nearest whole Hz, 1000000001.
        QCOMPARE(point, TScanPoint(1000000001, {0.5f, -0.25f}));
        two_port.readPoint(in, point);
        // The two-port readPoint reads only the pair and leaves the frequency from the previous
        // read as it was.
        QCOMPARE(point, TScanPoint(1000000001, {0.125f, 0.75f})); // frequency untouched
    }

    void readsFiles_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<qulonglong>("first_hz");
        QTest::addColumn<double>("re");
        QTest::addColumn<double>("im");
        QTest::addColumn<int>("bandwidth");
        // Rows without a "!Bandwidth" line expect 1000, and rows without an "R" value expect 50.
        QTest::addColumn<int>("ref_resist");

        // Magnitude 0.5 at -30 degrees: re = 0.5 * cos(-30°) = 0.4330127, im = 0.5 * sin(-30°) =
        // -0.25. 1.0 GHz is 1000000000 Hz.
        QTest::newRow("GHz, magnitude and angle") << "s1p" << QByteArray("! from elsewhere\n# GHZ S MA R 50\n1.0 0.5 -30\n")
                                                  << 1 << 1000000000ull << 0.4330127 << -0.25 << 1000 << 50;
        // -20 dB is magnitude 10^(-20/20) = 0.1, and an angle of 90 degrees puts all of it in the
        // imaginary part: (0, 0.1). 100 MHz is 100000000 Hz.
        QTest::newRow("MHz, dB and angle") << "s1p" << QByteArray("# MHZ S DB R 50\n100 -20 90\n") << 1
                                           << 100000000ull << 0.0 << 0.1 << 1000 << 50;
        // Without an option line the columns are read as Hz and real/imaginary, and decimal commas
        // are accepted.
        QTest::newRow("decimal commas, no option line") << "s1p" << QByteArray("1000000000 0,5 0,25\n") << 1
                                                        << 1000000000ull << 0.5 << 0.25 << 1000 << 50;
        // 0.126463 GHz scaled by 1e9 may land just off a whole number in floating point; rounding
        // to the nearest Hz gives exactly 126463000.
        QTest::newRow("GHz rounded to the nearest Hz") << "s1p" << QByteArray("# GHZ S RI R 50\n0.126463 0.5 0\n")
                                                       << 1 << 126463000ull << 0.5 << 0.0 << 1000 << 50;
        // The option line is accepted in lower case, and leading blanks and runs of tabs and
        // blanks between fields are tolerated; R 75 is taken up.
        QTest::newRow("kHz, tabs and blank runs, R 75") << "s1p" << QByteArray("# khz s ri r 75\n  1\t \t0.1    0.2  \n")
                                                        << 1 << 1000ull << 0.1 << 0.2 << 1000 << 75;
        QTest::newRow("trailing comment") << "s1p" << QByteArray("# HZ S RI R 50\n1000 0.5 0.25 ! marker 1\n") << 1
                                          << 1000ull << 0.5 << 0.25 << 1000 << 50;
        // Commas count as decimal commas, not separators, so "1000,0.5,0.25" is one field and the
        // line yields no point.
        QTest::newRow("commas as separators make one column") << "s1p" << QByteArray("# HZ S RI R 50\n1000,0.5,0.25\n")
                                                               << 0 << 0ull << 0.0 << 0.0 << 1000 << 50;
        // Negative, NaN and infinite frequencies are dropped, and so is 1e300, which no 64-bit Hz
        // count can hold; only the line at 7 Hz survives.
        QTest::newRow("negative and non-finite frequencies skipped")
            << "s1p" << QByteArray("# HZ S RI R 50\n-5 0.1 0.1\nnan 0.1 0.1\ninf 0.1 0.1\n1e300 0.1 0.1\n7 0.3 0.4\n") << 1
            << 7ull << 0.3 << 0.4 << 1000 << 50;
        // A line of words and a line with a non-numeric value are both skipped, not taken as
        // zeros.
        QTest::newRow("words skipped") << "s1p" << QByteArray("# HZ S RI R 50\nfreq re im\n8 0.1 x\n9 0.3 0.4\n") << 1
                                       << 9ull << 0.3 << 0.4 << 1000 << 50;
        // Header lines without an option line still let the following data lines count as points.
        // Bandwidth 300 is taken from the header, and R stays 50.
        QTest::newRow("!Start without option line: first data line is a point")
            << "s1p" << QByteArray("!Start (Hz): 1000\n!Bandwidth (Hz):  300\n1000 0.1 0.2\n2000 0.3 0.4\n") << 2 << 1000ull
            << 0.1 << 0.2 << 300 << 50;
        // A header keyword counts only at the start of its line, so the indented "!Start" is
        // ignored. The start then comes from the first point (1000 Hz), not from the 5 written
        // there.
        QTest::newRow("!Start with leading blanks is no header")
            << "s1p" << QByteArray("  !Start (Hz): 5\n# HZ S RI R 50\n1000 0.1 0.2\n") << 1 << 1000ull << 0.1 << 0.2 << 1000 << 50;
        // A declared count of 4000000000 (more than 32-bit signed but within unsigned) does not
        // drive the read: only the two lines present become points.
        QTest::newRow("huge !Points, two lines") << "s1p" << QByteArray("!Start (Hz): 1\n!Points: 4000000000\n# HZ S RI R 50\n1 0.1 0.2\n2 0.3 0.4\n")
                                                 << 2 << 1ull << 0.1 << 0.2 << 1000 << 50;
        // A declared count of 1 does not cut the read short: all three lines are kept.
        QTest::newRow("more lines than !Points") << "s1p" << QByteArray("!Start (Hz): 1\n!Points: 1\n# HZ S RI R 50\n1 0.1 0.2\n2 0.3 0.4\n3 0 0\n")
                                                 << 3 << 1ull << 0.1 << 0.2 << 1000 << 50;
        // Given a two-port line, the S21 reader takes the second pair (0.3, 0.4).
        QTest::newRow("s21p of a two-port line takes columns 3 and 4")
            << "s21p" << QByteArray("# HZ S RI R 50\n1000 0.1 0.2 0.3 0.4\n") << 1 << 1000ull << 0.3 << 0.4 << 1000 << 50;
        // With only three values after the frequency there is no second pair, so the S21 reader
        // falls back to the first pair.
        QTest::newRow("s21p of a four-column line takes columns 1 and 2")
            << "s21p" << QByteArray("# HZ S RI R 50\n1000 0.1 0.2 0.3\n") << 1 << 1000ull << 0.1 << 0.2 << 1000 << 50;
        // A two-port line needs a frequency plus eight values; five numbers are not enough, so the
        // line yields nothing.
        QTest::newRow("s2p line of five numbers skipped") << "s2p" << QByteArray("# HZ S RI R 50\n1000 0.1 0.2 0.3 0.4\n")
                                                          << 0 << 0ull << 0.0 << 0.0 << 1000 << 50;
        // "1,5" in MHz is 1500000 Hz; bandwidth 100000 and R 25 come from the header and option
        // lines, and the trailing "! x" comment is dropped.
        QTest::newRow("s2p, option line and bandwidth") << "s2p" << QByteArray("!Bandwidth (Hz): 100000\n# MHZ S RI R 25\n1,5 0.1 0.2 0.3 0.4 0 0 0 0 ! x\n")
                                                        << 1 << 1500000ull << 0.1 << 0.2 << 100000 << 25;
        // An empty file still gives a trace, just with no points and start and stop at 0.
        QTest::newRow("s1p empty file") << "s1p" << QByteArray() << 0 << 0ull << 0.0 << 0.0 << 1000 << 50;
        QTest::newRow("s2p empty file") << "s2p" << QByteArray() << 0 << 0ull << 0.0 << 0.0 << 1000 << 50;
    }
    void readsFiles()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        QFETCH(qulonglong, first_hz);
        QFETCH(double, re);
        QFETCH(double, im);
        QFETCH(int, bandwidth);
        QFETCH(int, ref_resist);

        auto format = formatFor(suffix);
        QScopedPointer<PRTraceData> trace(readText(*format, text));
        QVERIFY(trace);
        // s21p rows check the S21 list; s1p and s2p rows check S11.
        const EPRScanChannels channel = suffix == QLatin1String("s21p") ? EPRScanChannels::S21 : EPRScanChannels::S11;
        const ZData::TScanPoints& points = trace->getChannelData(channel);
        QCOMPARE(points.size(), count);
        // The point count is the number of lines read, not any "!Points" value from the file.
        QCOMPARE(trace->getPoints(), quint32(count));
        QCOMPARE(trace->getBandwidth(), quint32(bandwidth));
        QCOMPARE(int(trace->getRefResist()), ref_resist);
        // Only s1p reads into a one-channel trace; s21p, though it holds one parameter, still
        // reads as two channels.
        QCOMPARE(int(trace->getChannelsCount()), suffix == QLatin1String("s1p") ? 1 : 2);
        if (count == 0) {
            // Start and stop are checked only for truly empty input; rows whose lines were all
            // skipped leave them unchecked.
            if (text.isEmpty()) {
                QCOMPARE(trace->getStart().toHz(), 0.0);
                QCOMPARE(trace->getStop().toHz(), 0.0);
            }
            return;
        }
        QCOMPARE(qulonglong(points.first().frequency_hz), first_hz);
        // On failure the value is printed with nine significant digits, enough to show float
        // error.
        QVERIFY2(qAbs(points.first().value.real() - re) < 1e-6, qPrintable(QString::number(points.first().value.real(), 'g', 9)));
        QVERIFY2(qAbs(points.first().value.imag() - im) < 1e-6, qPrintable(QString::number(points.first().value.imag(), 'g', 9)));
        // Start and stop are the first and last point's frequencies.
        QCOMPARE(trace->getStart().toHz(), double(points.first().frequency_hz));
        // For the header row the stop is 2000 Hz, the last point, whatever "!Start" said.
        QCOMPARE(trace->getStop().toHz(), double(points.last().frequency_hz));
    }

    // Each option line of a two-port file applies to the lines after it.
    void twoPortOptionLinesApplyOnward()
    {
        PRTracesFormatStratS21Text s2p;
        // The KHZ/DB option line applies only to the line after it: "2" becomes 2000 Hz, 0 dB at 0
        // degrees becomes (1, 0), -20 dB at 90 degrees becomes (0, 0.1). The trailing 9s fill the
        // S12 and S22 columns and are not checked.
        QScopedPointer<PRTraceData> trace(readText(s2p, "# HZ S RI R 50\n"
                                                        "1000 1 0 2 0 0 0 0 0\n"
                                                        "# KHZ S DB R 50\n"
                                                        "2 0 0 -20 90 9 9 9 9\n"));
        const ZData::TScanPoints& s11 = trace->getChannelData(EPRScanChannels::S11);
        const ZData::TScanPoints& s21 = trace->getChannelData(EPRScanChannels::S21);
        QCOMPARE(s11.size(), 2);
        QCOMPARE(s21.size(), 2);
        // The first line, read under Hz/RI, keeps its values unchanged.
        QCOMPARE(s11.at(0), TScanPoint(1000, {1.0f, 0.0f}));
        QCOMPARE(s21.at(0), TScanPoint(1000, {2.0f, 0.0f}));
        QCOMPARE(s11.at(1).frequency_hz, quint64(2000));
        QVERIFY(qAbs(s11.at(1).value.real() - 1.0f) < 1e-6f); // 0 dB
        QVERIFY(qAbs(s21.at(1).value.imag() - 0.1f) < 1e-6f);
        // Start and stop span the points read under both option lines.
        QCOMPARE(trace->getStart().toHz(), 1000.0);
        QCOMPARE(trace->getStop().toHz(), 2000.0);
    }

    // What we write reads back: same count, whole-Hz frequencies, six decimals, bandwidth, resistance.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("s1p") << "s1p";
        QTest::newRow("s21p") << "s21p";
        QTest::newRow("s2p") << "s2p";
    }
    void roundTrip()
    {
        QFETCH(QString, suffix);
        // Three points from 10 MHz to 8.8 GHz; 8800000000 Hz is beyond 32 bits, so the frequencies
        // are 64-bit.
        PRTraceData trace(3, TFrequency::fromHz(10e6), TFrequency::fromHz(8.8e9));
        trace.setChannelsCount(2);
        trace.setBandwidth(100000);
        trace.setRefResist(75);
        const QVector<quint64> hz = {10000000, 4405000000, 8800000000};
        for (int i = 0; i < 3; ++i) {
            // S11 real parts have more digits than six decimals can hold, so they are rounded on
            // writing. The S21 real part, -0.000000499, is small enough to take the scientific
            // notation.
            trace.getChannelData(EPRScanChannels::S11).append(TScanPoint(hz.at(i), {0.123456789f * float(i + 1), -0.987654321f}));
            trace.getChannelData(EPRScanChannels::S21).append(TScanPoint(hz.at(i), {-0.000000499f, 0.5f / float(i + 1)}));
        }
        auto format = formatFor(suffix);
        // Writes the trace and reads the bytes straight back with the same strategy.
        QScopedPointer<PRTraceData> back(readText(*format, written(*format, &trace)));
        QCOMPARE(back->getPoints(), 3u);
        QCOMPARE(back->getBandwidth(), 100000u);
        QCOMPARE(back->getRefResist(), quint16(75));
        QCOMPARE(back->getStart().toHz(), 10e6);
        QCOMPARE(back->getStop().toHz(), 8.8e9);
        // A one-port format compares only the channel it wrote.
        for (EPRScanChannels channel : format->getChannels()) {
            const ZData::TScanPoints& in = trace.getChannelData(channel);
            const ZData::TScanPoints& out = back->getChannelData(channel);
            QCOMPARE(out.size(), 3);
            for (int i = 0; i < 3; ++i) {
                QCOMPARE(out.at(i).frequency_hz, in.at(i).frequency_hz);
                // Six decimals round by at most 5e-7 (for example 0.123456789 is written as
                // 0.123457, off by 2.11e-7); the extra 1e-8 allows for float error.
                QVERIFY(qAbs(out.at(i).value.real() - in.at(i).value.real()) <= 5.1e-7f);
                QVERIFY(qAbs(out.at(i).value.imag() - in.at(i).value.imag()) <= 5.1e-7f);
            }
        }
    }

    // Every refusal comes before a file is created: no empty file, and an existing one untouched.
    void refusedSavesTouchNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("s21_points");
        QTest::addColumn<quint32>("bandwidth");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("warning");
        // Suffix matching is case-sensitive: ".S1P" is as unsupported as ".txt". These rows expect
        // a box whose text carries %1 for the path, and no warning.
        QTest::newRow("upper-case suffix") << "y.S1P" << 11 << 10000u
                                           << "cannot save trace data using unsupported file format: %1" << "";
        QTest::newRow("unknown suffix") << "y.txt" << 11 << 10000u
                                        << "cannot save trace data using unsupported file format: %1" << "";
        // An empty S21 list refuses both the two-port and the S21 format; these rows expect a
        // warning and no box.
        QTest::newRow("s2p without S21 points") << "y.s2p" << 0 << 10000u << ""
                                                << "PRTracesFormatter >> trace holds no points for channel S21";
        QTest::newRow("s21p without S21 points") << "y.s21p" << 0 << 10000u << ""
                                                 << "PRTracesFormatter >> trace holds no points for channel S21";
        // With bandwidth 0 the formatter looks for a device bandwidth list, and without a device
        // there is none.
        QTest::newRow("no bandwidth of its own, none reported") << "y.s1p" << 11 << 0u << ""
                                                                << "PRTracesFormatter >> failed to get BW values";
    }
    void refusedSavesTouchNoFile()
    {
        QFETCH(QString, name);
        QFETCH(int, s21_points);
        QFETCH(quint32, bandwidth);
        QFETCH(QString, box);
        QFETCH(QString, warning);
        TolvexTest::ScopedCatalogue catalogue(QStringLiteral("en"));
        // Collects the message boxes the formatter raises, so the test can count and read them.
        TolvexTest::RecordingBoxPresenter boxes;
        auto formatter = makeFormatter();
        QTemporaryDir dir;
        const QString fresh = dir.filePath(name);
        const QString existing = dir.filePath(QStringLiteral("old_") + name);
        // An existing file with the same suffix, which a refused save must leave as it was.
        QVERIFY(writeFile(existing, "previous content\n"));

        // Each refusal is tried once for a new path and once for the existing file.
        for (const QString& path : {fresh, existing}) {
            auto trace = makeSweep(11, s21_points);
            trace->setBandwidth(bandwidth);
            // The expected warning is registered before every call, because each of the two saves
            // emits it once.
            if (!warning.isEmpty())
                QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
            QVERIFY(!formatter->saveTraceData(trace.get(), path));
            // A refused save does not bind the trace to the path.
            QVERIFY(!trace->isLoadedFromFile());
        }
        QVERIFY(!QFileInfo::exists(fresh));
        QCOMPARE(fileContent(existing), QByteArray("previous content\n"));
        // QDir::Hidden is included so that a leftover hidden temporary file would show up in the
        // listing too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("old_") + name}));
        if (box.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
        } else {
            // One box per refused save; the first one names the fresh path.
            QCOMPARE(boxes.count(), 2);
            QCOMPARE(boxes.boxes().at(0).text, box.arg(fresh));
            QCOMPARE(boxes.boxes().at(0).kind, ZCore::EMessageBoxKind::WARNING);
        }
    }

    void saveReplacesTheFileAndBindsTheTrace()
    {
        TolvexTest::ScopedCatalogue catalogue(QStringLiteral("en"));
        TolvexTest::RecordingBoxPresenter boxes;
        auto formatter = makeFormatter();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("antenna.s1p"));
        // An old file of 5000 bytes, longer than the new text, so any leftover tail would be seen.
        QVERIFY(writeFile(path, QByteArray(5000, 'x')));

        auto trace = makeSweep();
        QVERIFY(formatter->saveTraceData(trace.get(), path));
        // The content is exactly the new text, with nothing left from the old 5000 bytes.
        QCOMPARE(fileContent(path), QByteArray(HEADER) + dataLines("0.500000\t-0.250000"));
        // After a successful save the trace holds the file's absolute path.
        QCOMPARE(trace->getFilePath(), QFileInfo(path).absoluteFilePath());
        // The trace now matches its one-port file.
        QCOMPARE(trace->getScanChannels(), EPRScanChannels::S11);
        QVERIFY(trace->isChannelEmpty(EPRScanChannels::S21));
        QCOMPARE(boxes.count(), 0);

        // A folder that does not exist: the box, nothing written, the trace stays as it was.
        auto other = makeSweep();
        const QString nowhere = dir.filePath(QStringLiteral("missing/dir/x.s2p"));
        // The save fails because the folder is missing, and that raises a box, not just a warning.
        QVERIFY(!formatter->saveTraceData(other.get(), nowhere));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("failed to create trace file at: %1.\nPlease, check its path and try again.").arg(nowhere));
        QVERIFY(!other->isLoadedFromFile());
        // The failed save neither binds nor fits the trace; it keeps both channels.
        QCOMPARE(other->getScanChannels(), EPRScanChannels::S11_S21);
    }

    void loadReportsWhatItCannotRead()
    {
        TolvexTest::ScopedCatalogue catalogue(QStringLiteral("en"));
        TolvexTest::RecordingBoxPresenter boxes;
        auto formatter = makeFormatter();
        QTemporaryDir dir;

        const QString missing = dir.filePath(QStringLiteral("gone.s1p"));
        // The warning has to be registered before the call that emits it.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("PRTracesFormatter >> tried to open missing trace file: ") + missing));
        QVERIFY(!formatter->loadTraceData(missing));
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("PRTracesFormatter >> tried to open missing trace file: ") + dir.path()));
        // A directory is reported as a missing trace file, and neither case raises a box.
        QVERIFY(!formatter->loadTraceData(dir.path()));
        QCOMPARE(boxes.count(), 0);

        const QString unsupported = dir.filePath(QStringLiteral("trace.S2P"));
        // The content would parse, but the upper-case suffix is refused before reading, and that
        // raises a box.
        QVERIFY(writeFile(unsupported, "1 0 0 0 0 0 0 0 0\n"));
        QVERIFY(!formatter->loadTraceData(unsupported));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("cannot load trace using unsupported file format: ") + unsupported);

        // The dot in "sweep.old" does not matter: only the last suffix picks the S21 format.
        const QString good = dir.filePath(QStringLiteral("sweep.old.s21p"));
        QVERIFY(writeFile(good, QByteArray(HEADER) + dataLines("0.125000\t0.750000")));
        QScopedPointer<PRTraceData> trace(formatter->loadTraceData(good));
        QVERIFY(trace);
        QCOMPARE(trace->getFilePath(), QFileInfo(good).absoluteFilePath());
        QCOMPARE(trace->getChannelData(EPRScanChannels::S21).size(), 11);
        // A trace loaded from an S21 file reports S21 as its only scan channel.
        QCOMPARE(trace->getScanChannels(), EPRScanChannels::S21);
        trace->setNameFromFile();
        // The name takes the part of the file name before its first dot, "sweep", followed by the
        // channel list.
        QCOMPARE(trace->getName(), QStringLiteral("sweep [ S21 ]"));
    }

    void suffixesAndStrategies()
    {
        auto formatter = makeFormatter();
        QCOMPARE(PRTracesFormatter::getSuffix(EPRScanChannels::S11_S21), QStringLiteral("s2p"));
        QCOMPARE(PRTracesFormatter::getSuffix(EPRScanChannels::S11), QStringLiteral("s1p"));
        QCOMPARE(PRTracesFormatter::getSuffix(EPRScanChannels::S21), QStringLiteral("s21p"));
        // The strategy comes from the path's last suffix; dots in the folder names do not matter.
        QVERIFY(formatter->getFormatStrat(QStringLiteral("/a/b.c/sweep.old.s2p")) != nullptr);
        // Upper-case suffixes find no strategy, the same case-sensitive rule the save and load
        // refusals follow.
        QVERIFY(formatter->getFormatStrat(QStringLiteral("sweep.S2P")) == nullptr);
        QVERIFY(formatter->getFillStrat(QStringLiteral("s21p")) != nullptr);
        // "s3p" has no fill strategy, while "s21p" has one.
        QVERIFY(formatter->getFillStrat(QStringLiteral("s3p")) == nullptr);
    }
};

TOLVEX_TEST_MAIN(TestPRTraceFiles)
#include "tst_prtracefiles.moc"
