// The SSA through calibration with the real services behind the device manager, command queue and
// serial link (or TCP link), against the simulated SSA instrument on a pseudo-terminal: a pass of
// range FIRST in S21 recorded as the through and later sweeps normalised by it, and what may
// happen to a recording: another range's slice, a reached-end flag left from the previous pass,
// an interruption, a removal, a second recording, a closed link, unloading, the generator leaving
// S21.

#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/hangbound.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/ssasweepsession.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using namespace ZData;
using TolvexTest::SimulatedInstrument;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::ESSAScanPP;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSAScanPoint;
namespace Session = TolvexTest::SSASweepSession;

namespace {

constexpr int TABLE = SSSACalibration::TABLE_SIZE;

// The through (generator output straight into the input) and a device under test.
float throughLevel(double f_hz)
{
    return float(-12.0 + f_hz / 2e9);
}

float deviceLevel(double f_hz)
{
    return float(-40.0 + f_hz / 1e9);
}

// The frequency in Hz of point i of the reply to a request, as the simulated instrument computes it.
double pointHz(const SimulatedInstrument::SSAScanRequest& request, int i)
{
    return double(request.start_hz) + i * double(request.stop_hz - request.start_hz) / request.count;
}

// The table a recording of these five S21 requests (slices 0..4 of FIRST) must hold.
QVector<float> expectedTable(const QList<SimulatedInstrument::SSAScanRequest>& requests)
{
    QVector<float> levels(TABLE, 0.0f);
    for (int s = 0; s < 5; ++s)
        for (int i = 0; i < requests.at(s).count; ++i)
            levels[s * 100 + i] = throughLevel(pointHz(requests.at(s), i));
    return levels;
}

// First index where the service's table differs from expected, or -1.
int tableMismatch(const QVector<float>& expected)
{
    const SSSACalibration::TCalibData* data = SSSACalibration::instance().getCalibData();
    if (!data)
        return TABLE;
    for (int k = 0; k < TABLE; ++k)
        if (data->levels[k] != expected.at(k))
            return k;
    return -1;
}

// The parsed slices of a recording, and what the data scan looked like when it finished.
struct RecordingWatch
{
    QList<ESSARangeNo> parsed_ranges;
    int parsed_at_finish = -1;
    QStringList order;
    bool processed_empty_at_finish = false;
    bool first_empty_at_finish = false;
    bool step_enabled_at_finish = false;
    bool running_at_finish = false;
    QList<QMetaObject::Connection> connections;

    RecordingWatch()
    {
        SSSADataScan* scan = &SSSADataScan::instance();
        SSSACalibration* calib = &SSSACalibration::instance();
        connections << QObject::connect(scan, &SSSADataScan::signalParsedScanRangeData,
                                        [this](ESSARangeNo range, quint16, quint16) {
                                            if (SSSACalibration::instance().isRecording())
                                                parsed_ranges << range;
                                        });
        connections << QObject::connect(calib, &SSSACalibration::signalStartedCalibration,
                                        [this] { order << QStringLiteral("started"); });
        // Connected after the data scan's own slot, so this sees what the data scan made of it.
        connections << QObject::connect(calib, &SSSACalibration::signalFinishedCalibration, [this, scan] {
            order << QStringLiteral("finished");
            parsed_at_finish = parsed_ranges.size();
            processed_empty_at_finish = scan->getPointsCount(ESSARangeNo::FIRST) == 0;
            first_empty_at_finish = !scan->hasScanData(ESSARangeNo::FIRST);
            step_enabled_at_finish = scan->isCalibrationEnabled();
            running_at_finish = !scan->isPaused();
        });
    }
    ~RecordingWatch()
    {
        for (const auto& connection : qAsConst(connections))
            QObject::disconnect(connection);
    }
};

} // namespace

class TestSSACalibration : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    SSSADataScan& scan() { return SSSADataScan::instance(); }
    SSSACalibration& calib() { return SSSACalibration::instance(); }
    SSA::DS::SSARangeSliced* range(ESSARangeNo no) { return scan().getScanRange(no); }

    // An SSA instrument sending the through levels, started up, in S21, paused and drained, no
    // requests recorded.
    bool startInS21(SimulatedInstrument& instrument)
    {
        instrument.enableSSAScan(throughLevel);
        if (!Session::openAndAwaitStartup(instrument) || !Session::switchToS21() || !Session::pauseAndDrain())
            return false;
        instrument.clearFrames();
        instrument.clearSSARequests();
        return scan().isPaused() && range(ESSARangeNo::FIRST)->getPoints() == 500;
    }

    // Starts a recording and pauses the sweep inside the n-th slice's handling; true when the queue is
    // then empty.
    bool recordSlices(int n)
    {
        QSignalSpy parsed(&scan(), &SSSADataScan::signalParsedScanRangeData);
        const QMetaObject::Connection stop =
            connect(&scan(), &SSSADataScan::signalParsedScanRangeData, this, [this, &parsed, n] {
                if (parsed.count() == n)
                    scan().setIsPaused(true, true);
            });
        calib().setupCalibration();
        const bool paused = QTest::qWaitFor([this] { return scan().isPaused(); }, TolvexTest::HANG_MS);
        disconnect(stop);
        return paused && parsed.count() == n && Session::pauseAndDrain();
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
    }
    void cleanupTestCase() { _env.reset(); }
    void init() { Session::resetForTest(); }
    void cleanup() { TolvexTest::PRSweepSession::closeAfterTest(); }

    // The generator page's through: five slices of FIRST fill levels 0..499, the rest stays 0; the
    // data scan clears FIRST, enables the step and sweeps on. A device under test then reads in dB
    // relative to the through; the raw points keep its levels.
    void throughThenDevice()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        QVERIFY(!calib().isCalibrated());
        QSignalSpy post_process(&scan(), &SSSADataScan::signalChangedPostProcess);
        RecordingWatch watch;
        QVERIFY(Session::recordThrough());

        QCOMPARE(watch.order, (QStringList{"started", "finished"}));
        QCOMPARE(watch.parsed_at_finish, 5);
        QCOMPARE(watch.parsed_ranges.count(ESSARangeNo::FIRST), watch.parsed_ranges.size());
        QCOMPARE(tableMismatch(expectedTable(instrument.ssaScanRequests())), -1);
        QVERIFY(watch.processed_empty_at_finish);
        QVERIFY(watch.first_empty_at_finish);
        QVERIFY(watch.step_enabled_at_finish);
        QVERIFY(watch.running_at_finish);
        QVERIFY(!calib().isRecording());
        QCOMPARE(post_process.first().at(0).value<ESSAScanPP>(), ESSAScanPP::CALIBRATION);
        QCOMPARE(post_process.first().at(1).toBool(), false);
        QCOMPARE(post_process.last().at(1).toBool(), true);

        QVERIFY(Session::pauseAndDrain());
        instrument.setSSALevel(deviceLevel);
        QVERIFY(Session::sweepSlices(5));
        const QVector<SSAScanPoint>& processed = scan().getCurrentPoints(ESSARangeNo::FIRST);
        const QVector<SSAScanPoint>& raw = scan().getRawPoints(ESSARangeNo::FIRST);
        QCOMPARE(processed.size(), 500);
        QCOMPARE(processed.at(0).level, -27.98800277709961f);
        QCOMPARE(processed.at(100).level, -27.890201568603516f);
        QCOMPARE(processed.at(250).level, -27.743511199951172f);
        QCOMPARE(processed.at(499).level, -27.50096893310547f);
        for (int k : {0, 100, 250, 499})
            QCOMPARE(processed.at(k).frequency, raw.at(k).frequency);
        // The raw levels are the device's own: the first point of each slice sits on its request's
        // start frequency.
        const auto requests = instrument.ssaScanRequests();
        for (const auto& request : requests.mid(requests.size() - 5)) {
            const int index = qRound((request.start_hz - 24e6) / ((1e9 - 24e6) / 499.0));
            QCOMPARE(raw.at(index).level, deviceLevel(double(request.start_hz)));
        }
    }

    // No rewind before the recording, FIRST at its first slice with the reached-end flag of the
    // pass before still set: the recording still takes a whole pass.
    void reachedEndLeftFromThePassBefore()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        // Stop where a pass ends: the walk is back at 0 and the flag stays set.
        const QMetaObject::Connection stop = connect(&scan(), &SSSADataScan::signalProcessedLastRangeSlice, this,
                                                     [this] { scan().setIsPaused(true, true); });
        scan().setIsPaused(false, true);
        QTRY_VERIFY(scan().isPaused());
        disconnect(stop);
        QVERIFY(Session::pauseAndDrain());
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::FIRST);
        QCOMPARE(range(ESSARangeNo::FIRST)->getNextPointIndex(), quint16(0));
        QVERIFY(range(ESSARangeNo::FIRST)->isReachedEnd());
        instrument.clearSSARequests();

        RecordingWatch watch;
        QSignalSpy finished(&calib(), &SSSACalibration::signalFinishedCalibration);
        calib().setupCalibration();
        QVERIFY(!scan().isPaused());
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QCOMPARE(watch.parsed_at_finish, 5);
        QVERIFY(calib().isCalibrated());
        QCOMPARE(tableMismatch(expectedTable(instrument.ssaScanRequests())), -1);
    }

    // Range SECOND still in the rotation when the recording starts (FIRST rewound with SECOND as
    // the range to come): its slice arrives during the recording and leaves the table alone, and
    // its end does not end the recording.
    void otherRangeSliceLeavesTheTable()
    {
        SimulatedInstrument instrument;
        instrument.enableSSAScan(throughLevel);
        QVERIFY(Session::openAndAwaitStartup(instrument));
        QVERIFY(Session::pauseAndDrain());
        scan().updateActiveRangesCount(ESSARangeNo::FIRST, true);
        scan().updateActiveRangesCount(ESSARangeNo::SECOND, true);
        // Pause right after a slice of FIRST once SECOND was swept: SECOND comes next.
        QMetaObject::Connection stop = connect(
            &scan(), &SSSADataScan::signalParsedScanRangeData, this, [this](ESSARangeNo range_no, quint16, quint16) {
                if (range_no == ESSARangeNo::FIRST && scan().hasScanData(ESSARangeNo::SECOND))
                    scan().setIsPaused(true, true);
            });
        scan().setIsPaused(false, true);
        QTRY_VERIFY(scan().isPaused());
        disconnect(stop);
        QVERIFY(Session::pauseAndDrain());
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::SECOND);
        // S21: FIRST rewound with SECOND to come after its first pass.
        QVERIFY(Session::switchToS21());
        QCOMPARE(scan().getNextRangeNo(), ESSARangeNo::SECOND);
        stop = connect(&scan(), &SSSADataScan::signalProcessedLastRangeSlice, this,
                       [this] { scan().setIsPaused(true, true); });
        QTRY_VERIFY(scan().isPaused());
        disconnect(stop);
        QVERIFY(Session::pauseAndDrain());
        QCOMPARE(scan().getCurrentRangeNo(), ESSARangeNo::SECOND);
        // SECOND's own end is not announced before its slice.
        range(ESSARangeNo::SECOND)->clearReachedEnd();
        instrument.clearSSARequests();

        RecordingWatch watch;
        QSignalSpy finished(&calib(), &SSSACalibration::signalFinishedCalibration);
        calib().setupCalibration();
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QCOMPARE(finished.count(), 1);
        QVERIFY(watch.parsed_ranges.contains(ESSARangeNo::SECOND));
        QVERIFY(calib().isCalibrated());
        // The requests of FIRST are the five S21 slices; SECOND's came between.
        QList<SimulatedInstrument::SSAScanRequest> first_requests;
        for (const auto& request : instrument.ssaScanRequests())
            if (request.count == 100)
                first_requests << request;
        QVERIFY(first_requests.size() >= 5);
        QCOMPARE(tableMismatch(expectedTable(first_requests)), -1);
    }

    // A recording interrupted after two slices leaves a partial table that is not a calibration; a
    // second recording clears it first and completes. Removing the calibration then leaves the
    // levels of the next sweep as they come, the step in place over a zero table.
    void interruptedRepeatedAndRemoved()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        QSignalSpy finished(&calib(), &SSSACalibration::signalFinishedCalibration);
        QVERIFY(recordSlices(2));
        QVERIFY(finished.isEmpty());
        QVERIFY(calib().isRecording());
        QVERIFY(!calib().isCalibrated());
        const SSSACalibration::TCalibData* data = calib().getCalibData();
        QVERIFY(data->levels[199] != 0.0f);
        QCOMPARE(data->levels[200], 0.0f);

        instrument.clearSSARequests();
        QVERIFY(Session::recordThrough());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(tableMismatch(expectedTable(instrument.ssaScanRequests())), -1);

        // A further recording forgets the calibration before its first slice.
        QVERIFY(Session::pauseAndDrain());
        calib().setupCalibration();
        QVERIFY(!calib().isCalibrated());
        QCOMPARE(tableMismatch(QVector<float>(TABLE, 0.0f)), -1);
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QVERIFY(calib().isCalibrated());

        QVERIFY(Session::pauseAndDrain());
        finished.clear();
        calib().removeCalibration();
        QCOMPARE(finished.count(), 1);
        QVERIFY(!calib().isCalibrated());
        QVERIFY(scan().isCalibrationEnabled());
        QCOMPARE(tableMismatch(QVector<float>(TABLE, 0.0f)), -1);
        instrument.setSSALevel(deviceLevel);
        QVERIFY(Session::sweepSlices(5));
        const QVector<SSAScanPoint>& processed = scan().getCurrentPoints(ESSARangeNo::FIRST);
        const QVector<SSAScanPoint>& raw = scan().getRawPoints(ESSARangeNo::FIRST);
        QCOMPARE(processed.size(), 500);
        for (int k = 0; k < processed.size(); ++k)
            QCOMPARE(processed.at(k).level, raw.at(k).level);
    }

    void linkClosedClearsTheCalibration_data()
    {
        QTest::addColumn<bool>("tcp");
        QTest::newRow("serial port") << false;
        QTest::newRow("TCP link") << true;
    }
    void linkClosedClearsTheCalibration()
    {
        QFETCH(bool, tcp);
        SimulatedInstrument instrument;
        instrument.enableSSAScan(throughLevel);
        std::unique_ptr<TolvexTest::InstrumentHttpBridge> bridge;
        if (tcp) {
            bridge.reset(new TolvexTest::InstrumentHttpBridge(instrument.slavePath()));
            QVERIFY(bridge->start());
            QSignalSpy started(&MDevice::instance(), &MDevice::signalStartupFinished);
            DM::TcpLink::instance().open(bridge->address());
            QTRY_COMPARE(started.count(), 1);
        } else {
            QVERIFY(Session::openAndAwaitStartup(instrument));
        }
        QVERIFY(Session::switchToS21());
        QVERIFY(Session::recordThrough());
        if (tcp)
            DM::TcpLink::instance().close();
        else
            DM::SerialPort::instance().close();
        QTRY_VERIFY(!calib().isCalibrated());
        QCOMPARE(tableMismatch(QVector<float>(TABLE, 0.0f)), -1);
    }

    // The serial port closes after two slices of a recording: the table is cleared, the recording
    // goes on and completes over a whole pass after the instrument is back.
    void recordingSurvivesAClosedPort()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        QSignalSpy finished(&calib(), &SSSACalibration::signalFinishedCalibration);
        QVERIFY(recordSlices(2));
        DM::SerialPort::instance().close();
        QTRY_VERIFY(scan().isPaused());
        QCOMPARE(tableMismatch(QVector<float>(TABLE, 0.0f)), -1);
        QVERIFY(calib().isRecording());

        instrument.clearSSARequests();
        QVERIFY(Session::openAndAwaitStartup(instrument));
        QVERIFY(finished.wait(TolvexTest::HANG_MS));
        QVERIFY(calib().isCalibrated());
        QCOMPARE(range(ESSARangeNo::FIRST)->getPoints(), 500);
        QCOMPARE(tableMismatch(expectedTable(instrument.ssaScanRequests())), -1);
    }

    // Unloading the service mid-recording ends the recording: the slices after it (and after the
    // next load) write nothing. Without a table the service is not calibrated.
    void unloadEndsTheRecording()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        QSignalSpy finished(&calib(), &SSSACalibration::signalFinishedCalibration);
        QVERIFY(recordSlices(1));
        QVERIFY(calib().unload());
        QVERIFY(!calib().isRecording());
        TolvexTest::expectAssert(QStringLiteral("(_calib_data) != nullptr"));
        QVERIFY(!calib().isCalibrated());
        QVERIFY(Session::sweepSlices(5));
        QVERIFY(calib().load());
        QVERIFY(Session::sweepSlices(6));
        QVERIFY(finished.isEmpty());
        QVERIFY(!calib().isCalibrated());
        QCOMPARE(tableMismatch(QVector<float>(TABLE, 0.0f)), -1);
    }

    // Leaving S21 drops the step; coming back with a calibration brings it back.
    void generatorLeavesAndReturnsToS21()
    {
        SimulatedInstrument instrument;
        QVERIFY(startInS21(instrument));
        QVERIFY(Session::recordThrough());
        QVERIFY(Session::pauseAndDrain());
        QSignalSpy post_process(&scan(), &SSSADataScan::signalChangedPostProcess);
        scan().getScanGenerator()->setMode(quint8(ESSAGeneratorMode::DISABLED));
        QTRY_COMPARE(scan().getScanGenerator()->getMode(), quint8(ESSAGeneratorMode::DISABLED));
        QCOMPARE(post_process.count(), 1);
        QCOMPARE(post_process.last().at(0).value<ESSAScanPP>(), ESSAScanPP::CALIBRATION);
        QCOMPARE(post_process.last().at(1).toBool(), false);
        QVERIFY(!scan().isCalibrationEnabled());
        QVERIFY(calib().isCalibrated());

        QVERIFY(Session::switchToS21());
        QCOMPARE(post_process.count(), 2);
        QCOMPARE(post_process.last().at(1).toBool(), true);
        QVERIFY(scan().isCalibrationEnabled());
    }
};

TOLVEX_TEST_MAIN(TestSSACalibration)
#include "tst_ssacalibration.moc"
