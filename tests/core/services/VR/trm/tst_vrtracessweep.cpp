// VR traces of a live sweep: a simulated type-8 instrument on a pseudo-terminal answers the scan
// requests of the real VR data scan; the traces service writes the sweep to ".s1p" files, keeps it
// in memory and writes memory traces later. The files are also read by an independent Touchstone
// reader (Debian's python3-scikit-rf through /usr/bin/python3).

#include "core/common/tfrequency.h"
#include "core/managers/dm/commandqueue.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/trm/formats/vrtracesformatstrats11text.h"
#include "core/services/VR/trm/vrtracedata.h"
#include "core/services/VR/trm/vrtracesstore.h"
#include "tests/support/profilefiles.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/scikitrf.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "tests/support/vrsweepsession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using ZCommon::TFrequency;
using ZData::TScanPoint;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;
using ZData::VR::SVRTraces;
using ZData::VR::TrM::VRTraceData;
using ZData::VR::TrM::VRTracesStore;

namespace {

// Drives a real VR data-scan sweep against a simulated instrument whose every scan point is
// 0.5−0.25j, then checks what the traces service makes of it: memory traces in the store, ".s1p"
// files written from the live sweep or from a memory trace, and files read back both by the
// service and by scikit-rf. initTestCase opens one instrument session shared by the whole case,
// and init empties the store so that each test's first saved or read trace is trace 0.
// savesTheSweep leaves an 11-point sweep running, and tracesKeepTheirReference only waits for it,
// so the two must run in declaration order. sweepFile and the two digests give the exact bytes
// each file must have.
QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The file of the 1000..1100 MHz, 11-point sweep at bandwidth 10 kHz with every point at values.
QByteArray sweepFile(int ref_resist, const QByteArray& values)
{
    QByteArray out = "!Start (Hz):      1000000000.000000\n"
                     "!Stop (Hz):       1100000000.000000\n"
                     "!Points:          11\n"
                     "!Bandwidth (Hz):  10000\n"
                     "!Data:\n"
                     "# Hz S RI R "
                     + QByteArray::number(ref_resist) + "\n";
    // Eleven lines in 10 MHz steps: 1000000000 Hz for i = 0 and 1100000000 Hz for i = 10. values
    // is copied after a tab onto every line.
    for (int i = 0; i <= 10; ++i)
        out += QByteArray::number(1000000000 + i * 10000000) + "\t" + values + "\n";
    return out;
}

// Hex SHA-256 digests that the written files must match. savesTheSweep checks SHA_50 against the
// same text it compares with sweepFile(50, ...), and kept.s1p must reproduce those bytes.
const QByteArray SHA_50 = "2e97e9bc5ee9edbd50c805d156e8bab056f5478e45e51c548b4a76604649ce61";
const QByteArray SHA_75 = "bc818684a54076ae64c02d2c75e35b170032dd0f58223247aa4123b52eb1c235";

} // namespace

// Keeps one instrument and environment for the whole case. All file paths lie in _dir, which
// QTemporaryDir removes when the test object is destroyed.
class TestVRTracesSweep : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _instrument;
    QTemporaryDir _dir;

    SVRDataScan& scan() { return SVRDataScan::instance(); }
    SVRTraces& traces() { return SVRTraces::instance(); }
    // May be null before the session is up, which is why init checks it before clearing.
    VRTracesStore* store() { return traces().getTracesStore(); }
    QString file(const QString& name) const { return QDir(_dir.path()).absoluteFilePath(name); }

    // Polls the processed-point count against points for up to HANG_MS. It returns false on
    // timeout, so callers wrap it in QVERIFY.
    bool waitForSweep(int points)
    {
        return QTest::qWaitFor([&] { return scan().getProcessedPointsCount() == points; }, TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    // The environment must exist before the session is reset and the instrument is opened. The
    // test pauses and drains after start-up so that each test decides when sweeping begins.
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
        TolvexTest::VRSweepSession::resetForTest();
        _instrument.reset(new TolvexTest::SimulatedInstrument);
        QVERIFY(_instrument->isValid());
        _instrument->setOptions(QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4"));
        // The reply value ignores the frequency, so every expected data line repeats one value
        // pair.
        _instrument->enableVRScan([](quint64) { return std::complex<float>(0.5f, -0.25f); });
        QVERIFY(TolvexTest::VRSweepSession::openAndAwaitStartup(*_instrument));
        QVERIFY(TolvexTest::VRSweepSession::pauseAndDrain());
        QVERIFY(store());
        // partialSweep's count of 372 depends on this default: 1000 points in 9 slices of 124,
        // with 8 points in the last.
        QCOMPARE(scan().getScanRange()->getPoints(), 1000);
        QCOMPARE(scan().getScanRange()->getSlicesCount(), quint16(9));
    }

    void cleanupTestCase()
    {
        // After a failed initTestCase the instrument may be null and the scan never loaded, so the
        // test pauses only when the instrument exists.
        if (_instrument)
            scan().setIsPaused(true, true);
        TolvexTest::PRSweepSession::closeAfterTest();
        _instrument.reset();
        _env.reset();
    }

    // Empties the store so that getTrace(0) is the trace the running test saved or read.
    void init()
    {
        if (store())
            store()->clearTraces();
    }

    // A memory trace of a sweep stopped after 3 of its 9 slices holds and writes the 372 points
    // measured, never the range's 1000.
    void partialSweep()
    {
        QObject context;
        int parsed = 0;
        // The third parsed slice pauses the service from inside its own handling, which leaves 3 ×
        // 124 = 372 processed points.
        connect(&scan(), &SVRDataScan::signalParsedScanChannelData, &context, [&] {
            if (++parsed == 3)
                scan().setIsPaused(true, true);
        });
        scan().setIsPaused(false, true);
        QTRY_VERIFY(scan().isPaused());
        // Replies still in flight are drained before the count is read.
        QVERIFY(TolvexTest::PRSweepSession::drain());
        QCOMPARE(scan().getProcessedPointsCount(), 372);

        QVERIFY(traces().saveToMemory());
        VRTraceData* trace = store()->getTrace(0);
        // getPoints still reports the range's 1000 while the channel data holds 372. The file
        // header must use the measured count.
        QCOMPARE(trace->getPoints(), 1000u);
        QCOMPARE(trace->getChannelData().size(), 372);
        const QString path = file(QStringLiteral("partial.s1p"));
        QVERIFY(traces().saveMemoryTraceToFile(trace, path));
        const QList<QByteArray> lines = TolvexTest::readFile(path).split('\n');
        QCOMPARE(lines.at(2), QByteArray("!Points:          372"));
        // Six header lines plus 372 data lines make 378, and split yields one more, empty element.
        QCOMPARE(lines.size(), 6 + 372 + 1); // the last LF leaves an empty tail
        QVERIFY(lines.last().isEmpty());
    }

    // The 1000..1100 MHz sweep in 11 points at bandwidth index 1 (10 kHz), exactly; read back and by
    // scikit-rf.
    void savesTheSweep()
    {
        auto* range = scan().getScanRange();
        range->setStart(TFrequency(1000000, 1000), true);
        range->setStop(TFrequency(1000000, 1100), true);
        range->setPoints(11, true);
        SVRCalibration::instance().setBandwidthIdx(1);
        scan().setIsPaused(false, true);
        QVERIFY(waitForSweep(11));

        const QString path = file(QStringLiteral("x.s1p"));
        QVERIFY(traces().saveTraceFile(path));
        const QByteArray text = TolvexTest::readFile(path);
        QCOMPARE(text, sweepFile(50, "0.500000\t-0.250000"));
        QCOMPARE(text.size(), 469);
        QCOMPARE(sha256(text), SHA_50);
        QVERIFY(store()->isEmpty()); // a file save keeps nothing in the store

        // Reading the file adds trace 0 to the store, named after the file without its extension:
        // x.s1p gives "x".
        QVERIFY(traces().readTraceFile(path));
        VRTraceData* back = store()->getTrace(0);
        QCOMPARE(back->getPoints(), 11u);
        QCOMPARE(back->getBandwidth(), 10000u);
        QCOMPARE(back->getRefResist(), quint16(50));
        QVERIFY(back->isLoadedFromFile());
        QCOMPARE(back->getName(), QStringLiteral("x"));

        QString error;
        const QJsonObject skrf = TolvexTest::readWithScikitRf(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(skrf.value("nports").toInt(), 1);
        const QJsonArray f = skrf.value("f").toArray();
        QCOMPARE(f.size(), 11);
        QCOMPARE(f.first().toDouble(), 1.0e9);
        QCOMPARE(f.last().toDouble(), 1.1e9);
        // Each of the 11 S11 entries must be exactly the pair the instrument sent.
        for (const QJsonValue& s11 : skrf.value("s_all").toArray())
            QCOMPARE(s11.toArray(), QJsonArray({0.5, -0.25}));
        QCOMPARE(skrf.value("z0").toArray(), QJsonArray({50.0}));
    }

    // A trace keeps the reference resistance it was measured with: the live sweep at 75 ohm says
    // "R 75" over data referred to 75 ohm; a memory trace taken at 50 ohm and saved afterwards keeps
    // "R 50" and its data.
    void tracesKeepTheirReference()
    {
        // This relies on the 11-point range and the running sweep left by savesTheSweep.
        QVERIFY(waitForSweep(11));
        QVERIFY(traces().saveToMemory());
        VRTraceData* memory = store()->getTrace(0);
        // The trace is taken before the reference changes, so it records the default of 50.
        QCOMPARE(memory->getRefResist(), quint16(50));
        QCOMPARE(memory->getBandwidth(), 10000u);

        // The value is set before enabling. getEffectiveRefResist then reports 75.
        scan().setRefResistValue(75);
        scan().setRefResistEnabled(true);
        QCOMPARE(scan().getEffectiveRefResist(), 75.0f);
        // The next processed sweep is referred to 75 ohm.
        QVERIFY(QTest::qWaitFor(
            [&] {
                // The count is already 11 from the earlier sweep, so the wait also needs point 10
                // to carry the renormalised value. Worked through: 0.5−0.25j at 50 ohm gives Z =
                // 110−80j, and (Z−75)/(Z+75) = 0.316923−0.295385j.
                return scan().getProcessedPointsCount() == 11
                       && std::abs(scan().getProcessedPoint(10).value.real() - 0.316923f) < 1e-5f;
            },
            TolvexTest::HANG_MS));

        const QString live = file(QStringLiteral("r75.s1p"));
        QVERIFY(traces().saveTraceFile(live));
        const QByteArray text = TolvexTest::readFile(live);
        QCOMPARE(text, sweepFile(75, "0.316923\t-0.295385"));
        QCOMPARE(sha256(text), SHA_75);
        QString error;
        const QJsonObject skrf = TolvexTest::readWithScikitRf(live, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(skrf.value("nports").toInt(), 1);
        QCOMPARE(skrf.value("z0").toArray(), QJsonArray({75.0}));
        const QJsonArray s11 = skrf.value("s_all").toArray().at(0).toArray();
        QVERIFY(std::abs(s11.at(0).toDouble() - 0.316923) < 1e-9);
        QVERIFY(std::abs(s11.at(1).toDouble() + 0.295385) < 1e-9);

        const QString kept = file(QStringLiteral("kept.s1p"));
        QVERIFY(traces().saveMemoryTraceToFile(memory, kept));
        // The memory trace still writes the 50-ohm bytes, although the live reference is now 75.
        QCOMPARE(sha256(TolvexTest::readFile(kept)), SHA_50);
        // Saving a memory trace renames it after the file.
        QCOMPARE(memory->getName(), QStringLiteral("kept"));

        // Restored here so that later sweeps are again referred to 50 ohm.
        scan().setRefResistEnabled(false);
    }

    // A bandwidth index outside the instrument's list: the live sweep and a memory trace taken then
    // are refused before any file exists; an existing file keeps its bytes; the trace stays a memory
    // trace and says nothing.
    void bandwidthOutsideTheList()
    {
        // Index 5 lies past the three entries in the instrument's BW list.
        SVRCalibration::instance().setBandwidthIdx(5);
        const QString fresh = file(QStringLiteral("nobw.s1p"));
        // QTest fails if the expected warning does not arrive, so each refused save must warn
        // exactly once.
        QTest::ignoreMessage(QtWarningMsg, "VRTracesFormatter >> failed to get BW values");
        QVERIFY(!traces().saveTraceFile(fresh));
        QVERIFY(!QFileInfo::exists(fresh));

        QVERIFY(traces().saveToMemory());
        VRTraceData* memory = store()->getTrace(0);
        // With no bandwidth value found, the memory trace records 0.
        QCOMPARE(memory->getBandwidth(), 0u);
        const QString memory_name = memory->getName();
        // A memory trace keeps its "mem_" name until a save succeeds.
        QVERIFY(memory_name.startsWith(QStringLiteral("mem_")));
        QSignalSpy saved(memory, &VRTraceData::signalSavedMemoryFile);
        const QString existing = file(QStringLiteral("old.s1p"));
        // A file with known content is written first, to show that a refused save leaves the file
        // untouched.
        QFile old(existing);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("keep");
        old.close();
        QTest::ignoreMessage(QtWarningMsg, "VRTracesFormatter >> failed to get BW values");
        QVERIFY(!traces().saveMemoryTraceToFile(memory, existing));
        QCOMPARE(TolvexTest::readFile(existing), QByteArray("keep"));
        QCOMPARE(memory->getName(), memory_name);
        QVERIFY(!memory->isLoadedFromFile());
        QCOMPARE(saved.count(), 0);

        // Restores the index used by the other tests.
        SVRCalibration::instance().setBandwidthIdx(1);
    }

    // Values far below 1e-3 keep their digits in the file, and scikit-rf reads the same values.
    void smallValuesReadByScikitRf()
    {
        // The trace is built directly, with 3 points from 1 to 3 GHz, so no sweep is involved.
        VRTraceData trace(3, TFrequency::fromHz(1e9), TFrequency::fromHz(3e9));
        trace.setBandwidth(1000);
        trace.setRefResist(50);
        const QVector<std::complex<float>> values = {{0.5f, -0.25f}, {3.16e-6f, 0.0f}, {1e-7f, -1e-3f}};
        for (int i = 0; i < values.size(); ++i)
            trace.getChannelData().append(TScanPoint(1000000000ull * quint64(i + 1), values.at(i)));
        const QString path = file(QStringLiteral("small.s1p"));
        {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The formatter writes straight to the file. The scope closes the file before it is
            // read.
            ZData::VR::TrM::Formats::VRTracesFormatStratS11Text().write(&trace, &out);
        }
        QVERIFY(traces().readTraceFile(path));
        const ZData::TScanPoints& ours = store()->getTrace(0)->getChannelData();

        QString error;
        const QJsonObject skrf = TolvexTest::readWithScikitRf(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QJsonArray theirs = skrf.value("s_all").toArray();
        QCOMPARE(theirs.size(), values.size());
        QCOMPARE(ours.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            const double want[2] = {values.at(i).real(), values.at(i).imag()};
            const double got_ours[2] = {ours.at(i).value.real(), ours.at(i).value.imag()};
            const QJsonArray pair = theirs.at(i).toArray();
            for (int k = 0; k < 2; ++k) {
                // The tolerance is relative to the wanted value. For the exact zero imaginary part
                // of point 1 it is 0, so both readers must return exactly 0.
                const double tolerance = 1e-5 * std::abs(want[k]);
                QVERIFY2(std::abs(pair.at(k).toDouble() - want[k]) <= tolerance,
                         qPrintable(QStringLiteral("scikit-rf read %1 as %2").arg(want[k]).arg(pair.at(k).toDouble())));
                QVERIFY2(std::abs(got_ours[k] - want[k]) <= tolerance,
                         qPrintable(QStringLiteral("read back %1 as %2").arg(want[k]).arg(got_ours[k])));
            }
        }
    }
};

TOLVEX_TEST_MAIN(TestVRTracesSweep)
#include "tst_vrtracessweep.moc"
