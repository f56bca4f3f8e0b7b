// Traces of a live sweep: a simulated PR instrument on a pseudo-terminal answers the scan requests
// of the real data scan; the traces service writes the sweep to files, keeps it in memory and
// writes memory traces later. The files are also read by an independent Touchstone reader
// (Debian's python3-scikit-rf through /usr/bin/python3).

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/mdevice.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/PR/trm/prtracedata.h"
#include "core/services/PR/trm/prtracesstore.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/scikitrf.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using ZCommon::TFrequency;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using ZData::PR::SPRTraces;
using ZData::PR::TrM::PRTraceData;
using ZData::PR::TrM::PRTracesStore;
namespace Session = TolvexTest::SerialSession;

namespace {

constexpr quint16 SCAN_COMMAND = 0xDA00;

// The instrument's answer to a scan request: S11 (0.5, -0.25) and S21 (0.125, 0.75) at every
// frequency, in the layout the request's channel asks for.
QByteArray scanReply(const TolvexTest::ReceivedFrame& request)
{
    const int n = request.payload.size() > 1 ? quint8(request.payload.at(1)) : 0;
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
    stream << float(n) << 0.0f;
    for (int i = 0; i < n; ++i) {
        if (request.options != 2)
            stream << 0.5f << -0.25f;
        if (request.options != 1)
            stream << 0.125f << 0.75f;
    }
    return out;
}

QByteArray fileContent(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

const QByteArray HEADER = "!Start (Hz):      1000000000.000000\n"
                          "!Stop (Hz):       1100000000.000000\n"
                          "!Points:          11\n"
                          "!Bandwidth (Hz):  10000\n"
                          "!Data:\n"
                          "# Hz S RI R 50\n";

QByteArray dataLines(const QByteArray& values)
{
    QByteArray out;
    for (int i = 0; i <= 10; ++i)
        out += QByteArray::number(1000000000 + i * 10000000) + "\t" + values + "\n";
    return out;
}

} // namespace

class TestPRTracesSweep : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::ScopedCatalogue> _catalogue;
    std::unique_ptr<TolvexTest::SimulatedInstrument> _instrument;
    QTemporaryDir _dir;
    QList<EPRScanChannels> _users;

    SPRDataScan& scan() { return SPRDataScan::instance(); }
    SPRTraces& traces() { return SPRTraces::instance(); }
    PRTracesStore* store() { return traces().getTracesStore(); }
    QString file(const QString& name) const { return QDir(_dir.path()).absoluteFilePath(name); }

    // The chart views that show data: the data scan sweeps what they need.
    void showChannels(const QList<EPRScanChannels>& channels)
    {
        auto* counter = scan().getScanChannelCounter();
        for (EPRScanChannels channel : channels) {
            counter->increaseMaxUsers();
            counter->addUser(channel);
        }
        for (EPRScanChannels channel : _users) {
            counter->removeUser(channel);
            counter->decreaseMaxUsers();
        }
        _users = channels;
    }

    // Waits until every swept channel holds a whole sweep of processed points.
    bool waitForSweep()
    {
        const EPRScanChannels active = scan().getActiveChannel();
        const bool s11 = active != EPRScanChannels::S21;
        const bool s21 = active != EPRScanChannels::S11;
        return QTest::qWaitFor(
            [&] {
                return (!s11 || scan().getProcessedPointsCount(EPRScanChannels::S11) == 11)
                       && (!s21 || scan().getProcessedPointsCount(EPRScanChannels::S21) == 11);
            },
            TolvexTest::HANG_MS);
    }

private Q_SLOTS:
    void initTestCase()
    {
        _catalogue.reset(new TolvexTest::ScopedCatalogue(QStringLiteral("en")));
        QVERIFY(_catalogue->isLoaded());
        Session::initManagers();
        Session::reset(2000);

        _instrument.reset(new TolvexTest::SimulatedInstrument);
        QVERIFY(_instrument->isValid());
        _instrument->setOptions(QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4"));
        _instrument->setResponder(SCAN_COMMAND, scanReply);
        // A slow read-back of the factory calibration: it outlasts the first sweep.
        _instrument->addFault(0xFCA2, TolvexTest::InstrumentFault::late(200));
        QSignalSpy parsed(&ZData::MDevice::instance(), &ZData::MDevice::signalFinishedParsingDeviceParams);
        // The calibration read-back at start-up bypasses the scan's processing until it finishes; the
        // tests start once it has (else a reference resistance set meanwhile would not show yet).
        QSignalSpy calibrated(&SPRCalibration::instance(), &SPRCalibration::signalFinishedCalibration);
        QVERIFY(Session::open(*_instrument));
        QTRY_COMPARE_WITH_TIMEOUT(parsed.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(ZCore::AppConfigurator::instance().getActiveDeviceClass(), EDeviceClasses::VNA_PR);
        QVERIFY(store());

        auto* range = scan().getScanRange();
        range->setStart(TFrequency(1000000, 1000), true);
        range->setStop(TFrequency(1000000, 1100), true);
        range->setPoints(11, true);
        SPRCalibration::instance().setBandwidthIdx(1);
        showChannels({EPRScanChannels::S11, EPRScanChannels::S21});
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S11_S21);
        scan().setIsPaused(false, true);
        QTRY_COMPARE_WITH_TIMEOUT(calibrated.count(), 1, TolvexTest::HANG_MS);
        QCOMPARE(SPRCalibration::instance().getCalibState(), SPRCalibration::ECalibrationState::Success);
        QVERIFY(waitForSweep());
    }

    void cleanupTestCase()
    {
        if (_instrument)
            scan().setIsPaused(true, true);
        Session::reset(0);
        _instrument.reset();
        _catalogue.reset();
    }

    void init()
    {
        if (store())
            store()->clearTraces();
    }

    // The live sweep in each format, exactly.
    void savesTheSweep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("hash");
        QTest::newRow("s1p") << "x.s1p" << HEADER + dataLines("0.500000\t-0.250000")
                             << QByteArray("2e97e9bc5ee9edbd50c805d156e8bab056f5478e45e51c548b4a76604649ce61");
        QTest::newRow("s21p") << "x.s21p" << HEADER + dataLines("0.125000\t0.750000")
                              << QByteArray("59f2f6219bc07c544e2b578eda9873a57b0ad012d8d96052d5c68f25626075b9");
        QTest::newRow("s2p") << "x.s2p"
                             << HEADER + dataLines("0.500000\t-0.250000\t0.125000\t0.750000\t0.000000\t0.000000\t0.000000\t0.000000")
                             << QByteArray("3959154ede4ed7cb00624d5b66abdaec6b09bbd4ab935291b30273bfcd6e87cf");
    }
    void savesTheSweep()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, hash);
        QVERIFY(traces().saveTraceFile(file(name)));
        const QByteArray text = fileContent(file(name));
        QCOMPARE(text, expected);
        QCOMPARE(sha256(text), hash);
        QVERIFY(store()->isEmpty()); // a file save keeps nothing in the store
    }

    // An independent Touchstone reader agrees on ports, frequencies, values and z0.
    void scikitRfReadsTheFiles()
    {
        QVERIFY(traces().saveTraceFile(file(QStringLiteral("x.s1p"))));
        QVERIFY(traces().saveTraceFile(file(QStringLiteral("x.s2p"))));
        QString error;
        const QJsonObject one = TolvexTest::readWithScikitRf(file(QStringLiteral("x.s1p")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(one.value("nports").toInt(), 1);
        const QJsonArray f = one.value("f").toArray();
        QCOMPARE(f.size(), 11);
        QCOMPARE(f.first().toDouble(), 1.0e9);
        QCOMPARE(f.last().toDouble(), 1.1e9);
        const QJsonArray s11 = one.value("s").toArray().at(0).toArray().at(0).toArray();
        QCOMPARE(s11.at(0).toDouble(), 0.5);
        QCOMPARE(s11.at(1).toDouble(), -0.25);
        QCOMPARE(one.value("z0").toArray().at(0).toDouble(), 50.0);

        const QJsonObject two = TolvexTest::readWithScikitRf(file(QStringLiteral("x.s2p")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(two.value("nports").toInt(), 2);
        QCOMPARE(two.value("f").toArray().size(), 11);
        const QJsonArray s = two.value("s").toArray();
        // Rows are the receiving port: s[1][0] is S21, s[0][1] S12.
        QCOMPARE(s.at(0).toArray().at(0).toArray().at(0).toDouble(), 0.5);
        QCOMPARE(s.at(1).toArray().at(0).toArray().at(0).toDouble(), 0.125);
        QCOMPARE(s.at(1).toArray().at(0).toArray().at(1).toDouble(), 0.75);
        QCOMPARE(s.at(0).toArray().at(1).toArray(), QJsonArray({0.0, 0.0}));
        QCOMPARE(s.at(1).toArray().at(1).toArray(), QJsonArray({0.0, 0.0}));
        QCOMPARE(two.value("z0").toArray(), QJsonArray({50.0, 50.0}));
    }

    // A trace keeps the reference resistance and bandwidth it was measured with.
    void tracesKeepTheirReference()
    {
        QVERIFY(traces().saveToMemory());
        QCOMPARE(store()->getTracesCount(), 1);
        PRTraceData* memory = store()->getTrace(0);
        QVERIFY2(QRegularExpression(QStringLiteral("^mem_\\d\\d\\.\\d\\d\\.\\d\\d \\[ S11, S21 \\]$")).match(memory->getName()).hasMatch(),
                 qPrintable(memory->getName()));
        QCOMPARE(memory->getRefResist(), quint16(50));
        QCOMPARE(memory->getBandwidth(), 10000u);

        scan().setRefResistValue(75);
        scan().setRefResistEnabled(true);
        QCOMPARE(scan().getEffectiveRefResist(), 75.0f);

        // The live sweep at 75 ohm.
        const QString live = file(QStringLiteral("r75.s1p"));
        QVERIFY(traces().saveTraceFile(live));
        const QList<QByteArray> lines = fileContent(live).split('\n');
        QCOMPARE(lines.at(5), QByteArray("# Hz S RI R 75"));
        const QList<QByteArray> columns = lines.at(6).split('\t');
        QCOMPARE(columns.at(0), QByteArray("1000000000"));
        QVERIFY2(qAbs(columns.at(1).toDouble() - 0.316923) <= 1.01e-6, columns.at(1).constData());
        QVERIFY2(qAbs(columns.at(2).toDouble() + 0.295385) <= 1.01e-6, columns.at(2).constData());

        // The memory trace measured at 50 ohm stays at 50 ohm; a bandwidth index the instrument
        // does not have changes nothing for it either.
        SPRCalibration::instance().setBandwidthIdx(7);
        const QString kept = file(QStringLiteral("kept.s2p"));
        QVERIFY(traces().saveMemoryTraceToFile(memory, kept));
        QCOMPARE(fileContent(kept),
                 HEADER + dataLines("0.500000\t-0.250000\t0.125000\t0.750000\t0.000000\t0.000000\t0.000000\t0.000000"));
        QCOMPARE(memory->getName(), QStringLiteral("kept [ S11, S21 ]"));

        // The live sweep has no bandwidth at that index: refused before any file exists.
        QTest::ignoreMessage(QtWarningMsg, "PRTracesFormatter >> failed to get BW values");
        QVERIFY(!traces().saveTraceFile(file(QStringLiteral("nobw.s1p"))));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("nobw.s1p"))));

        SPRCalibration::instance().setBandwidthIdx(1);
        scan().setRefResistEnabled(false);
        QVERIFY(waitForSweep());
    }

    // The store keeps what the active channel measures; a file needs the channels it holds.
    void channelsOfTheSweep()
    {
        TolvexTest::RecordingBoxPresenter boxes;

        showChannels({EPRScanChannels::S21});
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S21);
        QVERIFY(waitForSweep());
        QVERIFY(traces().saveToMemory());
        PRTraceData* s21_only = store()->getTrace(0);
        QCOMPARE(s21_only->getChannelsCount(), quint16(2));
        QVERIFY(s21_only->isChannelEmpty(EPRScanChannels::S11));
        QCOMPARE(s21_only->getChannelData(EPRScanChannels::S21).size(), 11);
        QVERIFY(s21_only->getName().endsWith(QStringLiteral(" [ S21 ]")));

        showChannels({EPRScanChannels::S11});
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S11);
        QVERIFY(waitForSweep());
        QTest::ignoreMessage(QtWarningMsg, "PRTracesFormatter >> trace holds no points for channel S21");
        QVERIFY(!traces().saveTraceFile(file(QStringLiteral("s11only.s2p"))));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("s11only.s2p"))));

        QVERIFY(!traces().saveTraceFile(file(QStringLiteral("y.S1P"))));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("cannot save trace data using unsupported file format: ") + file(QStringLiteral("y.S1P")));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("y.S1P"))));

        // A file saved now reads back into the store with its name.
        QVERIFY(traces().saveTraceFile(file(QStringLiteral("antenna.s1p"))));
        QVERIFY(traces().readTraceFile(file(QStringLiteral("antenna.s1p"))));
        QCOMPARE(store()->getTrace(1)->getName(), QStringLiteral("antenna [ S11 ]"));
        QCOMPARE(store()->getTrace(1)->getChannelData(EPRScanChannels::S11).size(), 11);

        showChannels({EPRScanChannels::S11, EPRScanChannels::S21});
        QVERIFY(waitForSweep());
    }
};

TOLVEX_TEST_MAIN(TestPRTracesSweep)
#include "tst_prtracessweep.moc"
