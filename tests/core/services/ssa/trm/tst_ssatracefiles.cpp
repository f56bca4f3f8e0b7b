// The SSA trace text: exact written bytes, the reader's cases, and the formatters' loading, refusals
// and bandwidth keeping.

#include "core/common/tfrequency.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/trm/formats/ssatracesformatstrats11text.h"
#include "core/services/ssa/trm/formats/ssatracesholderformatstrats11text.h"
#include "core/services/ssa/trm/ssatracedata.h"
#include "core/services/ssa/trm/ssatracesformatter.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QTemporaryDir>

using ZCommon::TFrequency;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::SSSADeviceParams;
using ZData::SSA::DS::SSAScanPoint;
using ZData::SSA::TrM::SSATraceData;
using ZData::SSA::TrM::SSATracesFormatter;
using ZData::SSA::TrM::Formats::SSATracesFormatStratS11Text;
using ZData::SSA::TrM::Formats::SSATracesHolderFormatStratS11Text;

namespace {

// Expected bytes for workedExample(). Header values are padded to one column, with start and stop
// given to six decimals and the bandwidth as an integer. Each point line holds whole Hz, a tab,
// the level to six decimals and a closing tab.
const QByteArray WORKED_EXAMPLE = "!Start (Hz):      24000000.000000\n"
                                  "!Stop (Hz):       1000000000.000000\n"
                                  "!Points:          2\n"
                                  "!Bandwidth (Hz):  300000\n"
                                  "!Data:\n"
                                  "# Hz S RI R 0\n"
                                  "24000000\t-87.500000\t\n"
                                  "1000000000\t-85.000000\t\n";

// List frequencies are in MHz, so 24.0 becomes 24000000 Hz in the text. The caller owns the trace.
SSATraceData* workedExample()
{
    auto* trace = new SSATraceData(2, TFrequency::fromHz(24e6), TFrequency::fromHz(1e9));
    trace->getData() << SSAScanPoint{24.0f, -87.5f} << SSAScanPoint{1000.0f, -85.0f};
    trace->setBandwidth(300000);
    return trace;
}

// Writes through the trace strategy into a memory buffer, with no file, and returns the bytes.
QByteArray written(SSATraceData* trace)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SSATracesFormatStratS11Text().write(trace, &buffer);
    return buffer.data();
}

// Returns the strategy's result, which is null when it refuses; the caller owns a non-null result.
SSATraceData* readText(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return SSATracesFormatStratS11Text().read(&buffer);
}

// The points text is spliced in as given, so rows can declare "201.9", "2e2" or "-7". Every other
// header value is fixed, with a bandwidth of 1000.
QByteArray header(const QByteArray& points)
{
    return "!Start (Hz):      24000000.000000\n!Stop (Hz):       1000000000.000000\n!Points:          " + points
           + "\n!Bandwidth (Hz):  1000\n!Data:\n# Hz S RI R 0\n";
}

// n data lines: point i at 24 MHz + i kHz, level -i.
QByteArray dataLines(int n)
{
    // A level of -i lets a row check both fields at one index: i = 200 gives 24200000 Hz, read
    // back as 24.2 MHz at level -200.
    QByteArray lines;
    for (int i = 0; i < n; ++i)
        lines += QByteArray::number(24000000 + 1000 * i) + "\t" + QByteArray::number(-i) + "\t\n";
    return lines;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file yields "<missing>", so it is not taken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSSATraceFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::SSA); }

    // The trace and holder strategies write the same text; every data line ends with a tab.
    void writesTheWorkedExample()
    {
        QScopedPointer<SSATraceData> trace(workedExample());
        QCOMPARE(written(trace.data()), WORKED_EXAMPLE);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Given a plain trace, the holder strategy writes the same bytes as the trace strategy.
        SSATracesHolderFormatStratS11Text().write(trace.data(), &buffer);
        QCOMPARE(buffer.data(), WORKED_EXAMPLE);

        // 2400.5 MHz in whole Hz.
        trace->getData() = {SSAScanPoint{2400.5f, -10.0f}};
        QVERIFY(written(trace.data()).endsWith("\n2400500000\t-10.000000\t\n"));
    }

    // A trace with no points is written as its header alone; such a file holds no trace to read.
    void writesAndRefusesAnEmptyTrace()
    {
        SSATraceData trace(0, TFrequency::fromHz(24e6), TFrequency::fromHz(1e9));
        trace.setBandwidth(300000);
        const QByteArray text = written(&trace);
        // The expected text is WORKED_EXAMPLE up to the first "24000000" followed by a tab, which
        // is the first data line because the start header has a dot after those digits. The points
        // count is changed to 0.
        QCOMPARE(text, WORKED_EXAMPLE.left(WORKED_EXAMPLE.indexOf("24000000\t")).replace("!Points:          2", "!Points:          0"));
        QTest::ignoreMessage(QtWarningMsg, "SSATracesFormatStratS11Text >> trace file holds no point");
        QVERIFY(!readText(text));
    }

    void readsTable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<double>("start_hz");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("mhz");
        QTest::addColumn<float>("level");

        QTest::newRow("worked example") << WORKED_EXAMPLE << 24e6 << 2 << 300000 << 1 << 1000.0f << -85.0f;
        // Fields split on runs of blanks, and no tab is needed at the line's end.
        QTest::newRow("blanks, no tab") << header("1") + "  24000000   -87.5\n" << 24e6 << 1 << 1000 << 0 << 24.0f << -87.5f;
        QTest::newRow("CRLF") << QByteArray(WORKED_EXAMPLE).replace("\n", "\r\n") << 24e6 << 2 << 300000 << 0 << 24.0f << -87.5f;
        // A line of words is passed over without counting as a point, so the two numeric lines
        // give points 0 and 1.
        QTest::newRow("words passed over") << header("2") + "foo bar\n24000000 1\n25000000 2\n" << 24e6 << 2 << 1000 << 1 << 25.0f << 2.0f;
        // A line with only one field is passed over too, even though that field is a number.
        QTest::newRow("one field passed over") << header("2") + "24000000\n24000000 1\n25000000 2\n" << 24e6 << 2 << 1000 << 0 << 24.0f << 1.0f;
        // Lines beyond the declared count are ignored, so the trace keeps one point.
        QTest::newRow("more lines than declared") << header("1") + "24000000 1\n25000000 2\n" << 24e6 << 1 << 1000 << 0 << 24.0f << 1.0f;
        // The start value "12:34" reads as 34 Hz; index -1 skips the point check.
        QTest::newRow("start 12:34") << QByteArray("!Start (Hz): 12:34\n") + header("1").mid(header("1").indexOf("!Stop")) + "24000000 1\n" << 34.0 << 1 << 1000 << -1 << 0.0f << 0.0f;
        // A declared 201.9 is cut to 201, so the last of the 202 lines is dropped. Index 200 is i
        // = 200: 24.2 MHz at level -200.
        QTest::newRow("points 201.9") << header("201.9") + dataLines(202) << 24e6 << 201 << 1000 << 200 << 24.2f << -200.0f;
        // 2e2 reads as 200; index 199 is 24199000 Hz, or 24.199 MHz, at level -199.
        QTest::newRow("points 2e2") << header("2e2") + dataLines(200) << 24e6 << 200 << 1000 << 199 << 24.199f << -199.0f;
        // Blank lines and a line of bare colons pass. With no start or bandwidth line both read as
        // 0, and the point still loads.
        QTest::newRow("empty header lines") << QByteArray("\n:::\n!Points: 1\n\n\n\n24000000 1\n") << 0.0 << 1 << 0 << 0 << 24.0f << 1.0f;
    }
    void readsTable()
    {
        QFETCH(QByteArray, text);
        QFETCH(double, start_hz);
        QFETCH(int, points);
        QFETCH(int, bandwidth);
        QFETCH(int, index);
        QFETCH(float, mhz);
        QFETCH(float, level);

        QScopedPointer<SSATraceData> trace(readText(text));
        QVERIFY(trace);
        QCOMPARE(trace->getStart().toHz(), start_hz);
        QCOMPARE(int(trace->getPoints()), points);
        QCOMPARE(int(trace->getBandwidth()), bandwidth);
        // The strategy alone does not bind a trace to a file, so the trace is not marked loaded
        // and has no name; formatterLoads shows the formatter doing that.
        QVERIFY(!trace->isLoadedFromFile());
        QVERIFY(trace->getName().isEmpty());
        if (index < 0)
            return;
        QCOMPARE(trace->getData().at(index).frequency, mhz);
        QCOMPARE(trace->getData().at(index).level, level);
    }

    void refusesTooManyPoints_data()
    {
        QTest::addColumn<QByteArray>("points");
        QTest::addColumn<QString>("reported");
        // A negative count and two large ones are each refused, and the warning repeats the
        // declared text as given.
        QTest::newRow("-7") << QByteArray("-7") << QStringLiteral("-7");
        QTest::newRow("2500000000") << QByteArray("2500000000") << QStringLiteral("2500000000");
        QTest::newRow("100001") << QByteArray("100001") << QStringLiteral("100001");
    }
    void refusesTooManyPoints()
    {
        QFETCH(QByteArray, points);
        QFETCH(QString, reported);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable("SSATracesFormatStratS11Text >> trace file declares too many points: " + reported));
        // A refused count returns null even though a valid data line follows.
        QVERIFY(!readText(header(points) + "24000000 1\n"));
    }

    // Bytes written, read back and written again are the same; levels keep six decimals.
    void roundTrip()
    {
        QScopedPointer<SSATraceData> trace(readText(WORKED_EXAMPLE));
        // At six decimals this float is written as -49.000999, as the assertion below checks.
        trace->getData()[0].level = -49.0009995f;
        const QByteArray text = written(trace.data());
        QVERIFY(text.contains("\n24000000\t-49.000999\t\n"));
        QScopedPointer<SSATraceData> back(readText(text));
        // Writing the re-read text again gives the same bytes.
        QCOMPARE(written(back.data()), text);
    }

    // The formatter binds a loaded trace to its file (any suffix) and refuses what it cannot read.
    void formatterLoads()
    {
        QTemporaryDir dir;
        // The formatter draws on these device params, whose bandwidth list the save test relies
        // on.
        SSATracesFormatter formatter(&SSSADeviceParams::instance());
        QCOMPARE(formatter.tag(), QStringLiteral("SSATracesFormatter"));
        // The name has two dots and a suffix other than s1p; the trace still loads, and
        // setNameFromFile keeps "sweep", the part before the first dot.
        const QString path = dir.filePath(QStringLiteral("sweep.a.s2p"));
        QVERIFY(writeFile(path, WORKED_EXAMPLE));
        QScopedPointer<SSATraceData> trace(formatter.loadTraceData(path));
        QVERIFY(trace);
        QVERIFY(trace->isLoadedFromFile());
        trace->setNameFromFile();
        QCOMPARE(trace->getName(), QStringLiteral("sweep"));
        QCOMPARE(trace->getPoints(), quint32(2));

        const QString missing = dir.filePath(QStringLiteral("none.s1p"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("SSATracesFormatter >> tried to open missing trace file: " + missing));
        QVERIFY(!formatter.loadTraceData(missing));

        // Built after the missing-file case, so only the box from the huge file is counted.
        TolvexTest::RecordingBoxPresenter boxes;
        const QString huge = dir.filePath(QStringLiteral("huge.s1p"));
        // The header alone declares 4000000000 points. The strategy's warning comes first, then
        // one containing the file's path.
        QVERIFY(writeFile(huge, header("4000000000")));
        QTest::ignoreMessage(QtWarningMsg, "SSATracesFormatStratS11Text >> trace file declares too many points: 4000000000");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(huge)));
        QVERIFY(!formatter.loadTraceData(huge));
        QCOMPARE(boxes.boxes().size(), 1);
    }

    // A trace keeps its own bandwidth (a loaded file's 1000 is written again); one without a
    // bandwidth, while no instrument reported a list, is refused before any file is touched.
    void saveKeepsOrRefusesTheBandwidth()
    {
        QTemporaryDir dir;
        SSATracesFormatter formatter(&SSSADeviceParams::instance());
        // No instrument has reported bandwidths in this process, so the formatter has no list to
        // take a value from.
        QVERIFY(SSSADeviceParams::instance().getBandwidths().isEmpty());

        const QString source = dir.filePath(QStringLiteral("in.s1p"));
        QVERIFY(writeFile(source, header("1") + "24000000\t-87.500000\t\n"));
        QScopedPointer<SSATraceData> loaded(formatter.loadTraceData(source));
        const QString again = dir.filePath(QStringLiteral("again.s1p"));
        // The loaded trace keeps its file's bandwidth of 1000, so writing it with range SECOND
        // gives back the source bytes.
        QVERIFY(formatter.saveTraceData(loaded.data(), again, ESSARangeNo::SECOND));
        QCOMPARE(fileContent(again), fileContent(source));

        QScopedPointer<SSATraceData> memory(workedExample());
        // With bandwidth 0 and no list, the save fails before any file is created and the trace
        // stays unmarked.
        memory->setBandwidth(0);
        const QString fresh = dir.filePath(QStringLiteral("fresh.s1p"));
        QTest::ignoreMessage(QtWarningMsg, "SSATracesFormatter >> failed to get BW values");
        QVERIFY(!formatter.saveTraceData(memory.data(), fresh, ESSARangeNo::FIRST));
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(!memory->isLoadedFromFile());

        // A refused save onto an existing file leaves its bytes as they were, and the bandwidth
        // stays 0.
        QTest::ignoreMessage(QtWarningMsg, "SSATracesFormatter >> failed to get BW values");
        QVERIFY(!formatter.saveTraceData(memory.data(), again, ESSARangeNo::FIRST));
        QCOMPARE(fileContent(again), fileContent(source));
        QCOMPARE(memory->getBandwidth(), quint32(0));
    }
};

TOLVEX_TEST_MAIN(TestSSATraceFiles)
#include "tst_ssatracefiles.moc"
