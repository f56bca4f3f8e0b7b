// The VR sweep end to end: the data-scan service behind the real device manager, command queue and
// serial link (or TCP link), talking to a simulated VR instrument on a pseudo-terminal.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/commandqueueelem.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"
#include "tests/support/vrsweepsession.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

using namespace ZData;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;

namespace {

// Runs the VR data-scan service through the real device manager, command queue and link against a
// SimulatedInstrument, then checks both sides: the request frames the instrument recorded, and the
// signals and points the service produced. Every test builds its own instrument. init resets the
// sweep session and cleanup closes it, while the environment lives for the whole case. start
// brings an instrument to a paused, drained state with the default 1000-point range and an empty
// frame log, so each test sees only its own traffic. pauseAfter stops a sweep from inside the n-th
// parsed slice, which fixes how many slices a test gets. SCAN and CW are compared with frame
// commands and with queue element headers.
constexpr quint16 SCAN = 0xDA00;
constexpr quint16 CW = 0xD1C4;
const QString OPTIONS = QStringLiteral("SR=1000000,6200000000;BW=1,10,100;PR=4");

// Keeps the frames in the order the instrument received them.
QList<TolvexTest::ReceivedFrame> framesOf(const SimulatedInstrument& instrument, quint16 command)
{
    QList<TolvexTest::ReceivedFrame> frames;
    for (const auto& frame : instrument.frames())
        if (frame.command == command)
            frames << frame;
    return frames;
}

// Counts the scan elements queued at this moment. sweepDefaultProfile samples it on every push.
int queuedScanElements()
{
    int n = 0;
    for (auto* element : DM::CommandQueue::instance().elements())
        if (element->header().command() == SCAN)
            ++n;
    return n;
}

} // namespace

class TestVRDataScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    SVRDataScan& scan() { return SVRDataScan::instance(); }
    VR::DS::VRRangeSliced* range() { return scan().getScanRange(); }

    // A type-8 instrument with the default VR profile, started up, paused and drained, no frames
    // recorded.
    bool start(SimulatedInstrument& instrument)
    {
        instrument.setOptions(OPTIONS);
        instrument.enableVRScan();
        if (!TolvexTest::VRSweepSession::openAndAwaitStartup(instrument))
            return false;
        if (!TolvexTest::VRSweepSession::pauseAndDrain())
            return false;
        instrument.clearFrames();
        // range() is checked before getPoints because it can be null.
        return scan().isPaused() && range() && range()->getPoints() == 1000;
    }

    // Pauses the service from inside the handling of the n-th parsed slice (no further request).
    void pauseAfter(QObject& context, int n)
    {
        // The counter is shared so that the lambda's copy stays valid for as long as the
        // connection lasts. The connection ends with context, so later slices in another test are
        // not counted.
        auto count = std::make_shared<int>(0);
        connect(&scan(), &SVRDataScan::signalParsedScanChannelData, &context, [this, count, n] {
            if (++*count == n)
                scan().setIsPaused(true, true);
        });
    }

    void stopAndDrain()
    {
        // Pauses and then polls until no element is left in the queue, so the next test starts
        // with nothing in flight.
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
    }

private Q_SLOTS:
    void initTestCase()
    {
        _env.reset(new TolvexTest::PRSweepSession::Environment());
        QVERIFY(_env->isReady());
    }
    void cleanupTestCase()
    {
        // Called with 0 after the last test, before the environment is destroyed.
        TolvexTest::SerialSession::reset(0);
        _env.reset();
    }
    void init() { TolvexTest::VRSweepSession::resetForTest(); }
    void cleanup() { TolvexTest::PRSweepSession::closeAfterTest(); }

    // Default profile, 1000 points: 124-point slices, payload bytes, progress, end-of-sweep signal,
    // one request at a time.
    void sweepDefaultProfile()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // 1000 points in 9 slices: 8 × 124 = 992, and the last slice takes the remaining 8.
        QCOMPARE(range()->getSlicesCount(), quint16(9));
        QCOMPARE(range()->getMax().toWholeHz(), quint64(6200000000));

        QStringList events;
        int max_queued = 0;
        QObject context;
        connect(&scan(), &SVRDataScan::signalParsedScanChannelData, &context,
                [&](uint start, ushort length) { events << QStringLiteral("p%1@%2").arg(length).arg(start); });
        connect(&scan(), &SVRDataScan::signalReportScanProgress, &context,
                [&](ushort percent) { events << QString::number(percent); });
        connect(&scan(), &SVRDataScan::signalProcessedLastSlice, &context, [&] { events << "L"; });
        // Each push samples the scan elements in the queue. A maximum of 1 means two scan requests
        // were never queued together.
        connect(&DM::CommandQueue::instance(), &DM::CommandQueue::signalPushedNewCommand, &context,
                [&] { max_queued = std::max(max_queued, queuedScanElements()); });
        // Two full sweeps take 18 slices, so 20 reaches the second slice of a third sweep.
        pauseAfter(context, 20);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(scan().isPaused(), 20000);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());

        const auto frames = framesOf(instrument, SCAN);
        QCOMPARE(frames.size(), 20);
        for (int i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames.at(i).options, quint16(0));
            // The 8-point slice is at positions 8 and 17 (i % 9 == 8). The sizes fit 2 + 124 × 8 =
            // 994 and 2 + 8 × 8 = 66.
            QCOMPARE(frames.at(i).payload.size(), i % 9 == 8 ? 66 : 994);
        }
        QCOMPARE(frames.first().payload.left(26),
                 QByteArray::fromHex("007C00CA9A3B0000000052 56B93B00000000A4E2D73B00000000").replace(' ', ""));
        QCOMPARE(frames.at(8).payload.left(2), QByteArray::fromHex("0008"));
        // The last frequency of the last slice is the range's stop.
        QCOMPARE(SimulatedInstrument::parsePRScanRequest(frames.at(8)).frequencies.last(), quint64(3000000000));
        QStringList first_sweep;
        // Progress is integer (i + 1) × 100 / 9, so the slices report 11, 22, … 88, then 100 with
        // the 8-point slice.
        for (int i = 0; i < 8; ++i)
            first_sweep << QStringLiteral("p124@%1").arg(124 * i) << QString::number((i + 1) * 100 / 9);
        // From the second sweep on, the expected list has "L" after each slice's progress, not
        // only after the last slice.
        first_sweep << "p8@992" << "100" << "L" << "p124@0" << "11" << "L" << "p124@124" << "22" << "L";
        QCOMPARE(events.mid(0, first_sweep.size()), first_sweep);
        QCOMPARE(max_queued, 1);

        // The buffer still holds the 1000 points of the completed sweep, not only the 248 of the
        // partial one.
        QCOMPARE(scan().getProcessedPointsCount(), 1000);
        const TScanPoint first = scan().getProcessedPoint(0);
        QCOMPARE(first, TScanPoint(1000000000, SimulatedInstrument::defaultS11()(1000000000)));
        QCOMPARE(scan().getProcessedPoint(999).frequency_hz, quint64(3000000000));
        QVERIFY(scan().hasScanData());
    }

    // Bandwidth index 2, 11 points: one request per sweep with the index, the points are the
    // instrument's values.
    void bandwidthAndShortRange()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        SVRCalibration::instance().setBandwidthIdx(2);
        range()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        range()->setStop(ZCommon::TFrequency::fromHz(1100e6), false);
        range()->setPoints(11, true);
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        QObject context;
        pauseAfter(context, 2);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 2);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        // The index is restored before the assertions, so a failing compare does not leave index 2
        // for the next test.
        SVRCalibration::instance().setBandwidthIdx(0);

        const auto frames = framesOf(instrument, SCAN);
        QCOMPARE(frames.size(), 2);
        // For 11 points, 2 + 11 × 8 = 90.
        QCOMPARE(frames.first().payload.size(), 90);
        QCOMPARE(frames.first().payload.left(18), QByteArray::fromHex("020B00CA9A3B000000008060333C00000000"));
        QCOMPARE(frames.first().payload.right(8), QByteArray::fromHex("00AB904100000000"));
        // The range did not change between sweeps, so the second request repeats the first byte
        // for byte.
        QCOMPARE(frames.at(1).payload, frames.first().payload);
        QCOMPARE(scan().getProcessedPointsCount(), 11);
        for (int i = 0; i < 11; ++i) {
            const quint64 f = 1000000000ull + quint64(i) * 10000000ull;
            QCOMPARE(scan().getProcessedPoint(i), TScanPoint(f, SimulatedInstrument::defaultS11()(f)));
        }
    }

    // A count at least the length of the 124-point slice: truncated, cut to the slice (with the
    // assertion warning past it).
    void replyCounts_data()
    {
        QTest::addColumn<float>("announced");
        // Truncates to 124, which equals the slice length, so no assertion is expected.
        QTest::newRow("124.9") << 124.9f;
        QTest::newRow("1e9") << 1e9f;
    }
    void replyCounts()
    {
        QFETCH(float, announced);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        instrument.setVRScanAnnouncedCount(announced);
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        QObject context;
        pauseAfter(context, 1);
        // Only counts that truncate past 124 reach the slice-length assertion. A count of 1e9
        // does, and 124.9 does not.
        if (announced >= 125.0f)
            TolvexTest::expectAssert(QStringLiteral("last_slice.length() == slice_length"));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(parsed.first().at(0).value<uint>(), 0u);
        QCOMPARE(parsed.first().at(1).value<ushort>(), ushort(124));
        QCOMPARE(scan().getRawPoints().size(), 124);
        QCOMPARE(scan().getProcessedPointsCount(), 124);
    }

    // 1000-3000 MHz, 3 points. A reply that announces fewer points than it holds and the slice
    // asked for, or carries a value that is not finite, is not parsed: one warning, no processed
    // point changes, and the same slice is asked for again (whose good reply is then parsed).
    void refusedReplies_data()
    {
        QTest::addColumn<float>("announced"); // in the rows without a value replaced
        QTest::addColumn<int>("value_index"); // float of the points replaced, -1 none
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("warning");
        // NaN compares false against every count, so it falls on the refused side like the counts
        // below 3.
        const float nan = std::nanf("");
        const float inf = std::numeric_limits<float>::infinity();
        const QString count_warning = QStringLiteral("SVRDataScan >> scan reply announces %1 points, 3 asked for; "
                                                     "asking again");
        const QString value_warning = QStringLiteral("SVRDataScan >> scan reply carries a non-finite value at point "
                                                     "%1; asking again");
        QTest::newRow("announces 1") << 1.0f << -1 << 0.0f << count_warning.arg(1);
        QTest::newRow("announces 0") << 0.0f << -1 << 0.0f << count_warning.arg(0);
        QTest::newRow("announces -1") << -1.0f << -1 << 0.0f << count_warning.arg(-1);
        QTest::newRow("announces NaN") << nan << -1 << 0.0f << count_warning.arg(QStringLiteral("nan"));
        // 2.9 truncates to 2, fewer than the 3 points asked for.
        QTest::newRow("announces 2.9") << 2.9f << -1 << 0.0f << count_warning.arg(2.9);
        QTest::newRow("re of point 0 NaN") << 3.0f << 0 << nan << value_warning.arg(0);
        // Index 5 is the second float of the pair for point 2, its imaginary part. Index 0 is the
        // real part of point 0.
        QTest::newRow("im of point 2 infinite") << 3.0f << 5 << -inf << value_warning.arg(2);
    }
    void refusedReplies()
    {
        QFETCH(float, announced);
        QFETCH(int, value_index);
        QFETCH(float, value);
        QFETCH(QString, warning);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        range()->setStop(ZCommon::TFrequency::fromHz(3000e6), false);
        // The range is 1000, 2000 and 3000 MHz, all in one slice.
        range()->setPoints(3, true);
        {
            // One good sweep fills the points first. The block's context ends its pauseAfter
            // connection before the bad reply is set up.
            QObject context;
            pauseAfter(context, 1);
            scan().setIsPaused(false, true);
            QTRY_VERIFY(scan().isPaused());
            QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        }
        const QVector<TScanPoint> before = scan().getProcessedPoints();
        QCOMPARE(before.size(), 3);

        // The bad reply carries (9, 9) in the points it does not make unusable otherwise, so any
        // point taken from it shows.
        if (value_index >= 0) {
            instrument.overwriteScanReplyValues(value_index, value);
        } else {
            instrument.setVRScanAnnouncedCount(announced, 1);
            instrument.overwriteScanReplyValues(-1, 9.0f);
        }
        bool changed = false;
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        QObject context;
        connect(&scan(), &SVRDataScan::signalProcessedScanChannelData, &context,
                [&] { changed = changed || scan().getProcessedPoints() != before; });
        pauseAfter(context, 1);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // The second message is matched by pattern because only part of its text is fixed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reverting from point index: 0")));
        // The count is taken before resuming, so the refused request is at index sent and its
        // repeat at sent + 1.
        const int sent = instrument.countOf(SCAN);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());

        const auto frames = framesOf(instrument, SCAN);
        QCOMPARE(frames.size(), sent + 2);
        QCOMPARE(frames.at(sent + 1).payload, frames.at(sent).payload);
        QCOMPARE(parsed.first().at(0).value<uint>(), 0u);
        QCOMPARE(parsed.first().at(1).value<ushort>(), ushort(3));
        QVERIFY(!changed);
        // The retry's good reply carries the instrument's values for the same frequencies, so the
        // points equal those from before.
        QCOMPARE(scan().getProcessedPoints(), before);
    }

    // A reply held back while the range changes is dropped; nothing of the old range is shown.
    void lateReplyWhileRangeChanges()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // The first scan reply is held for 500 ms, long enough to change the range while it is
        // out.
        instrument.addFault(SCAN, InstrumentFault::late(500));
        TolvexTest::MessageCapture capture;
        scan().setIsPaused(false, true);
        // The range is changed only once the held request has reached the instrument.
        QTRY_COMPARE(instrument.countOf(SCAN), 1);
        range()->setPoints(100, true);

        QVector<quint64> frequencies;
        // These are the frequencies of the 100-point range. A processed point at any other
        // frequency can only come from the old range.
        range()->getFrequencies(frequencies);
        int max_count = 0;
        bool old_frequency = false;
        QObject context;
        connect(&scan(), &SVRDataScan::signalProcessedScanChannelData, &context, [&] {
            const auto& points = scan().getProcessedPoints();
            max_count = std::max(max_count, points.size());
            for (const auto& p : points)
                if (!frequencies.contains(p.frequency_hz))
                    old_frequency = true;
        });
        QSignalSpy last(&scan(), &SVRDataScan::signalProcessedLastSlice);
        QTRY_VERIFY_WITH_TIMEOUT(last.count() >= 1, 5000);
        stopAndDrain();
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SVRDataScan >> dropping scan request")));
        QVERIFY(!old_frequency);
        QCOMPARE(max_count, 100);
    }

    // Pausing with a request out drops its reply; the same frequencies are asked for after the resume.
    void pauseWhileRequestOut()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        auto context = std::make_unique<QObject>();
        // After the first parsed slice, the next reply is held for 300 ms. Resetting context ends
        // this connection, so the fault is added only once.
        connect(&scan(), &SVRDataScan::signalParsedScanChannelData, context.get(), [&] {
            instrument.addFault(SCAN, InstrumentFault::late(300));
            context.reset();
        });
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        // The second request has reached the instrument and is held there when the pause comes.
        QTRY_COMPARE(instrument.countOf(SCAN), 2);
        TolvexTest::MessageCapture capture;
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SVRDataScan >> dropping scan request")));
        QCOMPARE(parsed.count(), 1);
        // Only the first slice's 124 points were processed. The held reply added none.
        QCOMPARE(scan().getProcessedPointsCount(), 124);

        QSignalSpy parsed_again(&scan(), &SVRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed_again.count() >= 1);
        stopAndDrain();
        const auto frames = framesOf(instrument, SCAN);
        // After the resume, the dropped slice's request is sent again unchanged, and its reply
        // starts at point 124.
        QCOMPARE(frames.at(2).payload, frames.at(1).payload);
        QCOMPARE(parsed_again.first().at(0).value<uint>(), 124u);
    }

    // A rewind while paused happens at once and is announced; nothing is sent.
    void rewindWhilePaused()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QStringList order;
        QObject context;
        connect(&scan(), &SVRDataScan::signalScanPause, &context, [&](bool p) { order << QStringLiteral("pause:%1").arg(p); });
        connect(range(), &VR::DS::VRRangeSliced::signalUpdated, &context, [&] { order << "updated"; });
        connect(&scan(), &SVRDataScan::signalClearedBufferData, &context, [&] { order << "cleared"; });
        connect(&scan(), &SVRDataScan::signalFinishedIteration, &context, [&] { order << "finished"; });
        scan().requestRewind();
        // The service hears the range's signalUpdated before this test does.
        QCOMPARE(order, (QStringList{"pause:1", "cleared", "updated", "finished"}));
        // The 50 ms wait gives a request the chance to reach the instrument.
        QTest::qWait(50);
        QCOMPARE(instrument.countOf(SCAN), 0);
    }

    // CW mode: one 0xD1C4 with the frequency; its reply only finishes its element.
    void cwMode()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // The default CW value is 123 MHz. Moving it to 150 MHz and back leaves that value in
        // place.
        QCOMPARE(scan().getCWModeValue().toWholeHz(), quint64(123000000));
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(150e6));
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(123e6));
        QSignalSpy mode(&scan(), &SVRDataScan::signalChangedUseCWMode);
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        scan().setUseCWMode(true);
        // A repeated true must not send again or signal again, which the counts of 1 below
        // confirm.
        scan().setUseCWMode(true);
        QTRY_COMPARE(instrument.countOf(CW), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QTest::qWait(50);
        QCOMPARE(instrument.countOf(CW), 1);
        QCOMPARE(instrument.countOf(SCAN), 0);
        const auto frame = framesOf(instrument, CW).first();
        QCOMPARE(frame.options, quint16(0));
        QCOMPARE(frame.payload, QByteArray::fromHex("C0D4540700000000"));
        QCOMPARE(mode.count(), 1);
        // CW mode leaves the scan paused, and no scan slice is parsed while it is on.
        QVERIFY(scan().isPaused());
        QCOMPARE(parsed.count(), 0);

        scan().setUseCWMode(false);
        // Turning CW off resumes the sweep at once, with no separate unpause.
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY(parsed.count() >= 1);
        stopAndDrain();
        QCOMPARE(mode.count(), 2);
        QCOMPARE(instrument.countOf(CW), 1);
    }

    // The port closes mid-sweep: paused, flags cleared, range rewound, CW off; after the next
    // start-up and a resume the sweep begins at the first slice.
    void portClosed()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed.count() >= 2);
        QSignalSpy mode(&scan(), &SVRDataScan::signalChangedUseCWMode);
        QSignalSpy cleared(&scan(), &SVRDataScan::signalClearedBufferData);
        // The serial close is followed by immediate checks, with no polling.
        DM::SerialPort::instance().close();
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().isExpecting() && !scan().wasSent() && !scan().wasReplied() && !scan().isRequestQueued());
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.first().first().toBool(), false);
        QVERIFY(cleared.count() >= 1);
        QCOMPARE(scan().getProcessedPointsCount(), 0);
        QVERIFY(!scan().hasScanData());

        instrument.clearFrames();
        // start repeats the start-up on the same instrument. Its frames were cleared, so the first
        // SCAN frame is the new sweep's.
        QVERIFY(start(instrument));
        QSignalSpy parsed_again(&scan(), &SVRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed_again.count() >= 1);
        stopAndDrain();
        QCOMPARE(parsed_again.first().at(0).value<uint>(), 0u);
        // The first request asks again from the range's start at 1 GHz.
        QCOMPARE(SimulatedInstrument::parsePRScanRequest(framesOf(instrument, SCAN).first()).frequencies.first(),
                 quint64(1000000000));
    }

    // An instrument reached over TCP: the link's close is handled like the serial port's.
    void tcpLinkClosed()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        instrument.setOptions(OPTIONS);
        instrument.enableVRScan();
        // The bridge serves the instrument's pseudo-terminal, and the TCP link connects to the
        // bridge's address.
        TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        // The spy is created before open so that the start-up signal cannot be missed.
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        DM::TcpLink::instance().open(bridge.address());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QVERIFY(scan().isLoaded());
        QSignalSpy parsed(&scan(), &SVRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 2, 10000);
        QSignalSpy mode(&scan(), &SVRDataScan::signalChangedUseCWMode);
        DM::TcpLink::instance().close();
        // Unlike the serial case, the pause is polled after the TCP close.
        QTRY_VERIFY(scan().isPaused());
        QVERIFY(!scan().isExpecting() && !scan().wasSent() && !scan().wasReplied() && !scan().isRequestQueued());
        QCOMPARE(mode.count(), 1);
        QCOMPARE(scan().getProcessedPointsCount(), 0);
        // The range is rewound to point index 0.
        QCOMPARE(range()->getLastPointIndex(), 0);
    }
};

TOLVEX_TEST_MAIN(TestVRDataScan)
#include "tst_vrdatascan.moc"
