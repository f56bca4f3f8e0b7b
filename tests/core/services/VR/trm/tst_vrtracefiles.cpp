// The VR ".s1p" trace text: exact written bytes, the reader's cases, and the formatter's refusals.

#include "core/common/tfrequency.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesformatter.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/testmain.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QScopedPointer>
#include <QTemporaryDir>

#include <cmath>

using ZCommon::TFrequency;
using ZData::TScanPoint;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesFormatter;
using ZData::VR::TrM::Formats::VRTracesFormatStratS11Text;

namespace {

// 1000..1100 MHz in 11 points, every point (re, im).
VRTraceData* makeTrace(float re, float im, quint16 ref_resist)
{
    // The 11 points run from 1000 to 1100 MHz in 10 MHz steps (1e9 + i * 1e7). Bandwidth is fixed
    // at 10000.
    auto* trace = new VRTraceData(11, TFrequency::fromHz(1e9), TFrequency::fromHz(1.1e9));
    for (int i = 0; i < 11; ++i)
        trace->getChannelData().append(TScanPoint(quint64(1000000000) + quint64(i) * 10000000, {re, im}));
    trace->setBandwidth(10000);
    trace->setRefResist(ref_resist);
    return trace;
}

QByteArray written(VRTraceData* trace)
{
    // Writes into memory only, so the exact bytes can be compared without a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VRTracesFormatStratS11Text().write(trace, &buffer);
    return buffer.data();
}

VRTraceData* readText(const QByteArray& text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    // The caller owns the returned trace.
    return VRTracesFormatStratS11Text().read(&buffer);
}

} // namespace

class TestVRTraceFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test so that every trace is created with VNA_VR as the active class.
    void init() { TolvexTest::AppConfiguratorPeer::setActiveDeviceClass(ZData::EDeviceClasses::VNA_VR); }

    void writesExactText_data()
    {
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<int>("ref_resist");
        QTest::addColumn<QByteArray>("data_line");
        QTest::addColumn<QByteArray>("sha256");
        // Each row gives the data pair as six-decimal text and a fixed digest of the whole output.
        QTest::newRow("50 ohm") << 0.5f << -0.25f << 50 << QByteArray("0.500000\t-0.250000")
                                << QByteArray("2e97e9bc5ee9edbd50c805d156e8bab056f5478e45e51c548b4a76604649ce61");
        QTest::newRow("75 ohm") << 0.316923f << -0.295385f << 75 << QByteArray("0.316923\t-0.295385")
                                << QByteArray("bc818684a54076ae64c02d2c75e35b170032dd0f58223247aa4123b52eb1c235");
    }
    void writesExactText()
    {
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(int, ref_resist);
        QFETCH(QByteArray, data_line);
        QFETCH(QByteArray, sha256);
        QScopedPointer<VRTraceData> trace(makeTrace(re, im, quint16(ref_resist)));

        // The expected text has five "!" header lines, then an option line ending in the reference
        // resistance. Each data line is the integer frequency in Hz, a tab, then re and im
        // separated by a tab.
        QByteArray expected = "!Start (Hz):      1000000000.000000\n"
                              "!Stop (Hz):       1100000000.000000\n"
                              "!Points:          11\n"
                              "!Bandwidth (Hz):  10000\n"
                              "!Data:\n"
                              "# Hz S RI R " + QByteArray::number(ref_resist) + "\n";
        for (int i = 0; i < 11; ++i)
            expected += QByteArray::number(1000000000 + i * 10000000) + "\t" + data_line + "\n";

        const QByteArray text = written(trace.data());
        QCOMPARE(text, expected);
        // The digest pins the same bytes that the comparison above checks.
        QCOMPARE(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex(), sha256);
    }

    // A trace swept part way holds fewer points than its range: only those are written and counted.
    void writesNoMorePointsThanHeld()
    {
        // The range declares 1000 points but holds only 372. The Points line reports the 372 held.
        VRTraceData trace(1000, TFrequency::fromHz(1e9), TFrequency::fromHz(2e9));
        for (int i = 0; i < 372; ++i)
            trace.getChannelData().append(TScanPoint(quint64(1000000000 + i), {0.1f, 0.2f}));
        trace.setBandwidth(1000);
        trace.setRefResist(50);
        const QList<QByteArray> lines = written(&trace).split('\n');
        QCOMPARE(lines.at(2), QByteArray("!Points:          372"));
        // 6 header lines + 372 data lines + 1 empty tail = 379 pieces.
        QCOMPARE(lines.size(), 6 + 372 + 1); // the last LF leaves an empty tail
        QVERIFY(lines.last().isEmpty());
    }

    void readsTable_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("bandwidth");
        QTest::addColumn<int>("ref_resist");
        QTest::addColumn<qulonglong>("first_hz");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");

        QScopedPointer<VRTraceData> ours(makeTrace(0.5f, -0.25f, 50));
        QTest::newRow("our file") << written(ours.data()) << 11 << 10000 << 50 << qulonglong(1000000000) << 0.5f << -0.25f;
        // 1.0 GHz becomes 1000000000 Hz. A file without a bandwidth line reads as 1000, and one
        // without a Points line counts its data lines.
        QTest::newRow("GHz, RI") << QByteArray("# GHZ S RI R 50\n1.0 0.5 -0.25\n") << 1 << 1000 << 50
                                 << qulonglong(1000000000) << 0.5f << -0.25f;
        // MA means magnitude and angle in degrees: 0.5 at -30 gives re = 0.5 * cos 30 ≈ 0.4330127
        // and im = 0.5 * sin(-30) = -0.25.
        QTest::newRow("Hz, MA, 75 ohm") << QByteArray("# HZ S MA R 75\n1000000000 0.5 -30\n") << 1 << 1000 << 75
                                        << qulonglong(1000000000) << 0.4330127f << -0.25f;
        // The count comes from the data lines read (3), not from the Points header (5). A trailing
        // "! note" on a data line is accepted.
        QTest::newRow("points says 5 over 3 lines")
            << QByteArray("!Points: 5\n# Hz S RI R 50\n1 0.1 0.2\n2 0.1 0.2 ! note\n3 0.1 0.2\n") << 3 << 1000 << 50
            << qulonglong(1) << 0.1f << 0.2f;
        // A Points header of 4000000000 does not stop the reader from taking the two lines
        // present.
        QTest::newRow("huge points, two lines")
            << QByteArray("!Points: 4000000000\n# Hz S RI R 50\n10 0.1 0.2\n20 0.1 0.2\n") << 2 << 1000 << 50
            << qulonglong(10) << 0.1f << 0.2f;
        // The lines at -5 Hz, nan and inf are skipped, so the first kept point is at 7 Hz.
        QTest::newRow("negative and not finite skipped")
            << QByteArray("# Hz S RI R 50\n-5 0.9 0.9\nnan 0.9 0.9\ninf 0.9 0.9\n7 0.1 0.2\n") << 1 << 1000 << 50
            << qulonglong(7) << 0.1f << 0.2f;
        // Empty text still gives a trace, with zero points, bandwidth 1000 and 50 ohm.
        QTest::newRow("empty file") << QByteArray() << 0 << 1000 << 50 << qulonglong(0) << 0.0f << 0.0f;
    }
    void readsTable()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, points);
        QFETCH(int, bandwidth);
        QFETCH(int, ref_resist);
        QFETCH(qulonglong, first_hz);
        QFETCH(float, re);
        QFETCH(float, im);

        QScopedPointer<VRTraceData> trace(readText(text));
        QVERIFY(trace);
        QCOMPARE(int(trace->getPoints()), points);
        QCOMPARE(trace->getChannelData().size(), points);
        QCOMPARE(int(trace->getBandwidth()), bandwidth);
        QCOMPARE(int(trace->getRefResist()), ref_resist);
        // An empty trace has no first point to check.
        if (points == 0)
            return;
        const TScanPoint& first = trace->getChannelData().first();
        QCOMPARE(qulonglong(first.frequency_hz), first_hz);
        // The tolerance allows for float parsing and the MA-to-RI conversion.
        QVERIFY(std::abs(first.value.real() - re) < 1e-6f);
        QVERIFY(std::abs(first.value.imag() - im) < 1e-6f);
        // Start and stop come from the first and last points read, not from any header line.
        QCOMPARE(trace->getStart().toHz(), double(first_hz));
        QCOMPARE(trace->getStop().toHz(), double(trace->getChannelData().last().frequency_hz));
    }

    // The formatter binds a read trace to its file; any suffix is read as ".s1p" text.
    void loadBindsTheFile()
    {
        QTemporaryDir dir;
        // The ".txt" suffix is still read as trace text, and the two dots test name cutting at the
        // first dot.
        const QString path = dir.filePath(QStringLiteral("sweep.a.txt"));
        QScopedPointer<VRTraceData> source(makeTrace(0.5f, -0.25f, 50));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(written(source.data()));
        file.close();

        VRTracesFormatter formatter(&ZData::VR::SVRCalibration::instance(), &ZData::VR::SVRDataScan::instance(),
                                    &ZData::VR::SVRDeviceParams::instance(), &ZData::VR::SVRTraces::instance());
        // A trace loaded through the formatter comes back bound to its file.
        QScopedPointer<VRTraceData> trace(formatter.load(path));
        QVERIFY(trace);
        QVERIFY(trace->isLoadedFromFile());
        QCOMPARE(trace->getPoints(), quint32(11));
        trace->setNameFromFile();
        QCOMPARE(trace->getName(), QStringLiteral("sweep"));

        const QString missing = dir.filePath(QStringLiteral("none.s1p"));
        QTest::ignoreMessage(QtWarningMsg, qPrintable("VRTracesFormatter >> tried to open missing trace file: " + missing));
        // A missing file gives a warning and a null result.
        QVERIFY(!formatter.load(missing));
    }

    // Without a bandwidth list (no instrument) a trace without its own bandwidth is refused before
    // any file is created, and an existing file keeps its bytes.
    void saveWithoutBandwidthsIsRefused()
    {
        QTemporaryDir dir;
        VRTracesFormatter formatter(&ZData::VR::SVRCalibration::instance(), &ZData::VR::SVRDataScan::instance(),
                                    &ZData::VR::SVRDeviceParams::instance(), &ZData::VR::SVRTraces::instance());
        // No instrument is present, so the bandwidth list is empty. A bandwidth of 0 then leaves
        // nothing to fall back on.
        QVERIFY(ZData::VR::SVRDeviceParams::instance().getBandwidths().isEmpty());
        QScopedPointer<VRTraceData> trace(makeTrace(0.5f, -0.25f, 50));
        trace->setBandwidth(0);

        const QString fresh = dir.filePath(QStringLiteral("x.s1p"));
        QTest::ignoreMessage(QtWarningMsg, "VRTracesFormatter >> failed to get BW values");
        // The save is refused before the file is opened, so no file is created and the trace stays
        // unbound.
        QVERIFY(!formatter.save(trace.data(), fresh));
        QVERIFY(!QFile::exists(fresh));
        QVERIFY(!trace->isLoadedFromFile());

        const QString existing = dir.filePath(QStringLiteral("old.s1p"));
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep");
        file.close();
        QTest::ignoreMessage(QtWarningMsg, "VRTracesFormatter >> failed to get BW values");
        // The file that already exists keeps its four bytes after the refused save.
        QVERIFY(!formatter.save(trace.data(), existing));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep"));
    }

    // A trace keeps the bandwidth and reference resistance it was made with.
    void saveKeepsTheTracesOwnValues()
    {
        QTemporaryDir dir;
        VRTracesFormatter formatter(&ZData::VR::SVRCalibration::instance(), &ZData::VR::SVRDataScan::instance(),
                                    &ZData::VR::SVRDeviceParams::instance(), &ZData::VR::SVRTraces::instance());
        QScopedPointer<VRTraceData> trace(makeTrace(0.5f, -0.25f, 50));
        const QString path = dir.filePath(QStringLiteral("run1"));
        // The path has no suffix and the save still succeeds. The digest matches the 50 ohm row,
        // so the file holds the trace's own 10000 bandwidth and 50 ohm.
        QVERIFY(formatter.save(trace.data(), path));
        QVERIFY(trace->isLoadedFromFile());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex(),
                 QByteArray("2e97e9bc5ee9edbd50c805d156e8bab056f5478e45e51c548b4a76604649ce61"));
    }
};

TOLVEX_TEST_MAIN(TestVRTraceFiles)
#include "tst_vrtracefiles.moc"
