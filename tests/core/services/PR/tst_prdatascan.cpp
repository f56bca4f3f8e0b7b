// The PR sweep end to end: the data-scan service behind the real device manager, command queue and
// serial link, talking to a simulated PR instrument on a pseudo-terminal.

#include "core/configurator/appconfigurator.h"
#include "core/managers/dm/commandqueue.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/serialport.h"
#include "core/managers/dm/tcplink.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prscanpipeline.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/catalogue.h"
#include "tests/support/instrumenthttpbridge.h"
#include "tests/support/messagecapture.h"
#include "tests/support/prcalibrationpeer.h"
#include "tests/support/prsweepsession.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/serialsession.h"
#include "tests/support/simulatedinstrument.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <memory>

using namespace ZData;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRCalibration;
using ZData::PR::SPRDataScan;
using TolvexTest::InstrumentFault;
using TolvexTest::SimulatedInstrument;
namespace Session = TolvexTest::SerialSession;

namespace {

// Command code of the scan requests; the helpers below use it to pick scan frames out of
// everything the instrument received.
constexpr quint16 SCAN = 0xDA00;
// The option string the simulated instrument reports; its SR entry gives the 1 MHz to 8800 MHz
// limits checked by the "full" row of deviceScanRange.
const QString OPTIONS = QStringLiteral("SR=1000000,8800000000;BW=1,10,100;PR=4");

// Payload sizes of the scan frames in the order the instrument received them.
QList<int> scanLengths(const SimulatedInstrument& instrument)
{
    QList<int> lengths;
    for (const auto& frame : instrument.frames())
        if (frame.command == SCAN)
            lengths << frame.payload.size();
    return lengths;
}

QList<TolvexTest::ReceivedFrame> scanFrames(const SimulatedInstrument& instrument)
{
    QList<TolvexTest::ReceivedFrame> frames;
    for (const auto& frame : instrument.frames())
        if (frame.command == SCAN)
            frames << frame;
    return frames;
}

// Counts the scan elements in the command queue at this moment; sweepType100 samples it after each
// push to show that only one scan request is queued at a time.
int queuedScanElements()
{
    int n = 0;
    for (auto* element : DM::CommandQueue::instance().elements())
        if (element->header().command() == SCAN)
            ++n;
    return n;
}

} // namespace

class TestPRDataScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<TolvexTest::PRSweepSession::Environment> _env;
    SPRDataScan& scan() { return SPRDataScan::instance(); }
    PR::DS::PRRangeSliced* range() { return scan().getScanRange(); }

    // Opens the instrument and waits for its start-up, including the calibration's start-up work
    // (whose successful finish resumes the sweep); then pauses, drains the queue and puts the range
    // back to the defaults, so each test starts paused at the first slice with no frames recorded.
    bool start(SimulatedInstrument& instrument, const QString& options = OPTIONS)
    {
        // Options and PR scanning are set before the port opens, because the start-up reads them.
        instrument.setOptions(options);
        instrument.enablePRScan();
        if (!TolvexTest::PRSweepSession::openAndAwaitStartup(instrument))
            return false;
        TolvexTest::PRSweepSession::pauseAndDrain();
        // The range is reset to 1000-3000 MHz with 1000 points after the start-up, since the
        // start-up and the previous test may have changed it.
        range()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        range()->setStop(ZCommon::TFrequency::fromHz(3000e6), false);
        range()->setPoints(1000, true);
        scan().setActiveChannel(EPRScanChannels::S11);
        // Frames of the start-up are dropped, so helpers such as scanFrames see only what the test
        // itself causes.
        instrument.clearFrames();
        // The warning says how many elements were left when draining failed, which the false
        // result alone does not show.
        if (!DM::CommandQueue::instance().isEmpty())
            qWarning("queue not drained: %d elements", DM::CommandQueue::instance().size());
        return DM::CommandQueue::instance().isEmpty() && scan().isPaused();
    }

    // Pauses the service from inside the handling of the n-th parsed slice (no further request).
    void pauseAfter(QObject& context, int n)
    {
        // The counter is shared by the copies of the lambda and lives as long as the connection;
        // destroying the context ends the connection and frees the counter.
        auto count = std::make_shared<int>(0);
        connect(&scan(), &SPRDataScan::signalParsedScanChannelData, &context, [this, count, n] {
            // Pausing inside the handler of the n-th slice, before the service asks for the next
            // one, so no request is left out afterwards.
            if (++*count == n)
                scan().setIsPaused(true, true);
        });
    }

    // Pauses and lets the request in flight come back.
    void stopAndDrain()
    {
        // The reply of the request in flight still arrives and is handled before the queue is
        // empty; only then does the next test start.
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
        Session::reset(0);
        _env.reset();
    }

    void init()
    {
        // Every test starts from the PR defaults, not from what the previous one saved.
        TolvexTest::PRSweepSession::resetForTest();
    }
    void cleanup()
    {
        TolvexTest::PRSweepSession::closeAfterTest();
    }

    // Type 100, one channel, 1000 points: slices of 255, the continuous sweep, progress and the
    // end-of-sweep signal.
    void sweepType100()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S11);
        QCOMPARE(range()->getPoints(), 1000);
        // 1000 points in slices of 255 give 255, 255, 255 and a last slice of 235, as the events
        // below show.
        QCOMPARE(range()->getSliceSize(), quint16(255));
        QCOMPARE(range()->getMax().toWholeHz(), quint64(8800000000));

        QStringList events;
        bool had_data_at_first = false;
        int max_queued = 0;
        QObject context;
        // Each parse is logged as p<length>@<first index>/<channel>; S11 shows as channel 1.
        connect(&scan(), &SPRDataScan::signalParsedScanChannelData, &context,
                [&](EPRScanChannels channel, uint start, ushort length) {
                    events << QStringLiteral("p%1@%2/%3").arg(length).arg(start).arg(int(channel));
                });
        // Records whether scan data is already available after the first slice has been processed,
        // not only after a whole sweep.
        connect(&scan(), &SPRDataScan::signalProcessedScanChannelData, &context, [&] {
            if (!had_data_at_first && events.size() == 1)
                had_data_at_first = scan().hasScanData();
        });
        connect(&scan(), &SPRDataScan::signalReportScanProgress, &context,
                [&](ushort percent) { events << QString::number(percent); });
        connect(&scan(), &SPRDataScan::signalProcessedLastSlice, &context, [&] { events << "L"; });
        // Sampled after each push, this catches any moment with more than one scan element queued.
        connect(&DM::CommandQueue::instance(), &DM::CommandQueue::signalPushedNewCommand, &context,
                [&] { max_queued = std::max(max_queued, queuedScanElements()); });

        scan().setIsPaused(false, true);
        // Three end-of-sweep markers prove that the sweep runs on by itself after each last slice.
        QTRY_VERIFY_WITH_TIMEOUT(events.count(QStringLiteral("L")) >= 3, TolvexTest::HANG_MS);
        stopAndDrain();

        const QList<int> lengths = scanLengths(instrument);
        QVERIFY(lengths.size() >= 6);
        // Every fourth scan frame is the last, 235-point slice of a sweep (1882 bytes); all others
        // carry 255 points (2042 bytes).
        for (int i = 0; i < lengths.size(); ++i)
            QCOMPARE(lengths.at(i), i % 4 == 3 ? 1882 : 2042);
        for (const auto& frame : scanFrames(instrument)) {
            // Every request of this sweep carries the S11 channel value 1 in its options, and each
            // arrived with a valid CRC.
            QCOMPARE(frame.options, quint16(1));
            QVERIFY(frame.crc_ok);
        }
        // The first request's opening bytes are compared byte for byte against a fixed expected
        // value.
        QCOMPARE(scanFrames(instrument).first().payload.left(26),
                 QByteArray::fromHex("00FF00CA9A3B0000000052 56B93B00000000A4E2D73B00000000").replace(' ', ""));
        // Progress rises by 25 after each of the four slices of the first sweep, then the second
        // sweep starts again at index 0.
        QCOMPARE(events.mid(0, 13),
                 (QStringList{"p255@0/1", "25", "p255@255/1", "50", "p255@510/1", "75", "p235@765/1", "100", "L",
                              "p255@0/1", "25", "L", "p255@255/1"}));
        QVERIFY(had_data_at_first);
        // A new scan request is only queued once the previous one has left the queue.
        QCOMPARE(max_queued, 1);

        // The processed points are the instrument's values at the range's frequencies.
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 1000);
        const TScanPoint first = scan().getProcessedPoint(EPRScanChannels::S11, 0);
        QCOMPARE(first.frequency_hz, quint64(1000000000));
        QCOMPARE(first.value, SimulatedInstrument::defaultS11()(1000000000));
        // Indexes past the end give the last point (3000 MHz), and negative ones give the first,
        // so reads are clamped to the valid range.
        QCOMPARE(scan().getProcessedPoint(EPRScanChannels::S11, 10000).frequency_hz, quint64(3000000000));
        QCOMPARE(scan().getProcessedPoint(EPRScanChannels::S11, -5), first);
        // Only the active S11 channel is filled; S21 stays empty.
        QVERIFY(scan().getProcessedPoints(EPRScanChannels::S21).isEmpty());
        QVector<TScanPoint> copied;
        // Asking for 50 points from index 990 gives only the 10 that exist.
        scan().copyProcessedPoints(EPRScanChannels::S11, 990, 50, copied);
        QCOMPARE(copied.size(), 10);
        // A start at the count (1000) copies nothing and leaves the output vector empty, though it
        // held 10 points before.
        scan().copyRawPoints(EPRScanChannels::S11, 1000, 5, copied);
        QVERIFY(copied.isEmpty());
    }

    // Type 23, both channels in one request of 11 points.
    void bothChannelsType23()
    {
        SimulatedInstrument instrument;
        // The instrument reports type 23 instead of the default; with 11 points the whole sweep
        // fits in one request.
        instrument.setFulltype(23);
        QVERIFY(start(instrument));
        range()->setStart(ZCommon::TFrequency::fromHz(1000e6), false);
        range()->setStop(ZCommon::TFrequency::fromHz(1100e6), false);
        range()->setPoints(11, true);
        // Both channels in one request; pausing after the second parse stops the sweep after two
        // requests.
        scan().setActiveChannel(EPRScanChannels::S11_S21);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QObject context;
        pauseAfter(context, 2);
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 2);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());

        const auto frame = scanFrames(instrument).first();
        // The options carry the channel value, which for S11_S21 is 0 (refusedReplies checks
        // options against the same int(channel)).
        QCOMPARE(frame.options, quint16(0));
        QCOMPARE(frame.payload.size(), 90);
        // Both ends of the 90-byte payload are compared against fixed bytes.
        QCOMPARE(frame.payload.left(22), QByteArray::fromHex("000B00CA9A3B000000008060333C0000000000F7CB3C"));
        QCOMPARE(frame.payload.right(8), QByteArray::fromHex("00AB904100000000"));
        // Every request sent here was answered and parsed, one parse each.
        QCOMPARE(scanFrames(instrument).size(), parsed.count());
        QCOMPARE(parsed.first().at(2).value<ushort>(), ushort(11));

        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 11);
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S21), 11);
        for (int i = 0; i < 11; ++i) {
            // 11 points from 1000 to 1100 MHz are 10 MHz apart: point i lies at 1000 MHz + i × 10
            // MHz, for both channels.
            const quint64 f = 1000000000ull + quint64(i) * 10000000ull;
            QCOMPARE(scan().getProcessedPoint(EPRScanChannels::S11, i), TScanPoint(f, SimulatedInstrument::defaultS11()(f)));
            QCOMPARE(scan().getProcessedPoint(EPRScanChannels::S21, i), TScanPoint(f, SimulatedInstrument::defaultS21()(f)));
        }
    }

    // The count a reply announces, when it is at least the slice's length: truncated, cut to the
    // slice. (Smaller counts: refusedReplies.)
    void replyCounts_data()
    {
        QTest::addColumn<float>("announced");
        QTest::addColumn<int>("points");
        // Announced 20.9 is truncated to 20, a huge count is cut down to the slice's 20 points,
        // and an exact 20 stays 20.
        QTest::newRow("20.9") << 20.9f << 20;
        QTest::newRow("1e9") << 1e9f << 20;
        QTest::newRow("exact") << 20.0f << 20;
    }
    void replyCounts()
    {
        QFETCH(float, announced);
        QFETCH(int, points);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range()->setPoints(20, true);
        // The instrument puts this count into its scan replies in place of the true one.
        instrument.setPRScanAnnouncedCount(announced);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QSignalSpy progress(&scan(), &SPRDataScan::signalReportScanProgress);
        QObject context;
        // Pausing at the first parse leaves exactly one slice, one progress report and 20 points
        // to check.
        connect(&scan(), &SPRDataScan::signalParsedScanChannelData, &context, [this] { scan().setIsPaused(true, true); });
        if (points != 20)
            TolvexTest::expectAssert(QStringLiteral("last_slice.length() == slice_length"));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(parsed.first().at(2).value<ushort>(), ushort(points));
        QCOMPARE(progress.count(), 1);
        QCOMPARE(scan().getRawPoints(EPRScanChannels::S11).size(), points);
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), points);
    }

    // 1000-3000 MHz, 3 points. A reply that announces fewer points than it holds and the slice
    // asked for is not parsed: one warning, no processed point of either channel changes, and the
    // same slice is asked for again (whose good reply is then parsed).
    void refusedReplies_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<float>("announced");  // in the rows without a value replaced
        QTest::addColumn<int>("value_index"); // float of the points replaced, -1 none
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("warning");
        // NaN is refused like a small count; its warning prints it as "nan".
        const float nan = std::nanf("");
        const int s11 = int(EPRScanChannels::S11);
        const int both = int(EPRScanChannels::S11_S21);
        const QString count_warning = QStringLiteral("SPRDataScan >> scan reply announces %1 points, 3 asked for; "
                                                     "asking again");
        QTest::newRow("announces 1") << s11 << 1.0f << -1 << 0.0f << count_warning.arg(1);
        QTest::newRow("announces 0") << s11 << 0.0f << -1 << 0.0f << count_warning.arg(0);
        QTest::newRow("announces -1") << s11 << -1.0f << -1 << 0.0f << count_warning.arg(-1);
        QTest::newRow("announces NaN") << s11 << nan << -1 << 0.0f << count_warning.arg(QStringLiteral("nan"));
        QTest::newRow("both, announces 2") << both << 2.0f << -1 << 0.0f << count_warning.arg(2);
    }
    void refusedReplies()
    {
        QFETCH(int, channel);
        QFETCH(float, announced);
        QFETCH(int, value_index);
        QFETCH(float, value);
        QFETCH(QString, warning);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range()->setPoints(3, true);
        scan().setActiveChannel(EPRScanChannels(channel));
        {
            QObject context;
            pauseAfter(context, 1);
            scan().setIsPaused(false, true);
            QTRY_VERIFY(scan().isPaused());
            QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        }
        const QVector<TScanPoint> s11_before = scan().getProcessedPoints(EPRScanChannels::S11);
        const QVector<TScanPoint> s21_before = scan().getProcessedPoints(EPRScanChannels::S21);
        // This baseline is what the refused reply must not change.
        QCOMPARE(s11_before.size(), 3);

        // The bad reply carries (9, 9) in the points it does not make unusable otherwise, so any
        // point taken from it shows.
        if (value_index >= 0) {
            instrument.overwriteScanReplyValues(value_index, value);
        } else {
            instrument.setPRScanAnnouncedCount(announced, 1);
            // The bad reply carries 9.0 in place of its values, so any point taken from it would
            // differ from the baseline.
            instrument.overwriteScanReplyValues(-1, 9.0f);
        }
        bool changed = false;
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QObject context;
        // Checked after every processing, so even a change that is later overwritten by the good
        // reply counts.
        connect(&scan(), &SPRDataScan::signalProcessedScanChannelData, &context, [&] {
            changed = changed || scan().getProcessedPoints(EPRScanChannels::S11) != s11_before
                || scan().getProcessedPoints(EPRScanChannels::S21) != s21_before;
        });
        pauseAfter(context, 1);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        // After the refusal the range goes back to index 0, so the same slice is requested again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reverting from point index: 0")));
        // Frames sent so far; the refused request and its repeat follow.
        const int sent = scanFrames(instrument).size();
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());

        const QList<TolvexTest::ReceivedFrame> frames = scanFrames(instrument);
        // The refused reply's request and its repeat, with the same payload and the same channel
        // in the options.
        QCOMPARE(frames.size(), sent + 2);
        QCOMPARE(frames.at(sent + 1).payload, frames.at(sent).payload);
        QCOMPARE(frames.at(sent + 1).options, quint16(channel));
        // The single parse comes from the repeated request and covers the whole slice: start 0,
        // length 3.
        QCOMPARE(parsed.first().at(1).value<uint>(), 0u);
        QCOMPARE(parsed.first().at(2).value<ushort>(), ushort(3));
        QVERIFY(!changed);
        QCOMPARE(scan().getProcessedPoints(EPRScanChannels::S11), s11_before);
        QCOMPARE(scan().getProcessedPoints(EPRScanChannels::S21), s21_before);
    }

    // A reply holding fewer points than the slice asked for is not parsed: the same frequencies are
    // asked for again, and no processed point comes from bytes that did not arrive.
    void shortReply_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("held");
        // A reply cut to 8 bytes holds no point; cut to 24 bytes in the two-channel case it holds
        // one of the three pairs.
        QTest::newRow("S11, no point") << int(EPRScanChannels::S11) << 8 << 0;
        QTest::newRow("both, one of three pairs") << int(EPRScanChannels::S11_S21) << 24 << 1;
    }
    void shortReply()
    {
        QFETCH(int, channel);
        QFETCH(int, bytes);
        QFETCH(int, held);
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        range()->setPoints(3, true);
        scan().setActiveChannel(EPRScanChannels(channel));
        // From now on scan replies are cut to the given number of bytes.
        instrument.truncatePRScanReplies(bytes);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QSignalSpy processed(&scan(), &SPRDataScan::signalProcessedScanChannelData);
        QObject context;
        pauseAfter(context, 1);
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("SPRDataScan >> short scan reply: 3 points announced, %1 held; "
                                                       "asking again")
                                            .arg(held)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reverting from point index: 0")));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());

        const QList<TolvexTest::ReceivedFrame> frames = scanFrames(instrument);
        // The short reply's request and its identical repeat are the only scan frames.
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames.at(1).payload, frames.at(0).payload);
        QCOMPARE(frames.at(1).options, quint16(channel));
        // Only the repeated, complete reply is processed; the short one never reaches processing.
        QCOMPARE(processed.count(), 1);
        QCOMPARE(parsed.first().at(2).value<ushort>(), ushort(3));
        const bool both = channel == int(EPRScanChannels::S11_S21);
        // Every point equals the instrument's default value at its frequency, so none came from
        // bytes that were missing.
        for (int i = 0; i < 3; ++i) {
            const TScanPoint s11 = scan().getProcessedPoint(EPRScanChannels::S11, i);
            QCOMPARE(s11.value, SimulatedInstrument::defaultS11()(s11.frequency_hz));
            if (both) {
                const TScanPoint s21 = scan().getProcessedPoint(EPRScanChannels::S21, i);
                QCOMPARE(s21.value, SimulatedInstrument::defaultS21()(s21.frequency_hz));
            }
        }
    }

    // With or without a scan range among the instrument's options, and without any settings
    // restore: the calibration start-up ends once, the sweep starts, and every scan request names a
    // channel the instrument knows.
    void startupSweepsKnownChannels_data()
    {
        QTest::addColumn<QString>("options");
        QTest::newRow("scan range") << OPTIONS;
        QTest::newRow("no scan range") << QStringLiteral("BW=1,10,100;PR=4");
    }
    void startupSweepsKnownChannels()
    {
        QFETCH(QString, options);
        SimulatedInstrument instrument;
        instrument.setOptions(options);
        instrument.enablePRScan();
        QSignalSpy calibrated(&SPRCalibration::instance(), &SPRCalibration::signalFinishedCalibration);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        // Without an SR option the calibration warns that no scan range was reported and still
        // reads the factory calibration.
        if (!options.contains(QStringLiteral("SR=")))
            QTest::ignoreMessage(QtWarningMsg, "SPRCalibration >> the instrument reported no scan range; reading the "
                                               "factory calibration anyway");
        QVERIFY(Session::open(instrument));
        // The start-up includes calibration work, so up to 30 seconds are allowed before two
        // slices have been parsed.
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 2, 30000);
        stopAndDrain();
        QCOMPARE(calibrated.count(), 1);
        // The instrument refused no scan request, and every request's options stay at 2 or below.
        QCOMPARE(instrument.refusedScanRequests(), 0);
        for (const auto& frame : scanFrames(instrument))
            QVERIFY2(frame.options <= 2, qPrintable(QString::number(frame.options)));
    }

    // A listener that finishes the element at once while its reply is handed out, ahead of the
    // sweep's and the read-back's handlers: they still get a live element, and every later reply
    // is handled (the sanitizer reports any use of a deleted element).
    void listenerFinishesElementAtOnce()
    {
        QObject context;
        int finished_at_once = 0;
        // Connected before the instrument opens, so this listener runs ahead of the PR services'
        // own handlers of the same signal.
        connect(&MDevice::instance(), &MDevice::signalExternalProcessDeviceReply, &context,
                [&finished_at_once](DM::CommandQueueElem* element, const TDeviceReply&) {
                    // Replies without an element are passed over; only those with one are finished
                    // here.
                    if (!element)
                        return;
                    ++finished_at_once;
                    // The element's finishing signal is emitted from inside the reply's handling,
                    // before the other handlers have seen the element.
                    emit element->signalFinishedWork(true);
                });
        SimulatedInstrument instrument;
        instrument.setOptions(OPTIONS);
        instrument.enablePRScan();
        QSignalSpy calibrated(&SPRCalibration::instance(), &SPRCalibration::signalFinishedCalibration);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        // The PR services load with the class, so their handlers run after this listener.
        QVERIFY(Session::open(instrument));
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 5, 30000);
        stopAndDrain();
        QCOMPARE(calibrated.count(), 1);
        // Only the reply in flight when the sweep paused is dropped.
        QVERIFY(parsed.count() >= instrument.countOf(SCAN) - 1);
        // The listener finished at least one element per scan request and per 0xFCA0 request, so
        // it saw every reply of both.
        QVERIFY(finished_at_once >= instrument.countOf(SCAN) + instrument.countOf(0xFCA0));
    }

    // A reply measured for the old range is dropped; the sweep goes on over the new range only.
    void lateReplyWhileRangeChanges()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // Scan replies come back 500 ms late, which keeps the first request out while the range
        // changes.
        instrument.addFault(SCAN, InstrumentFault::late(500));
        TolvexTest::MessageCapture capture;
        scan().setIsPaused(false, true);
        // The range changes only after the first request has been sent for the old range.
        QTRY_COMPARE(instrument.countOf(SCAN), 1);
        range()->setPoints(100, true);

        QVector<quint64> frequencies;
        // Frequencies of the new, 100-point range; every processed point must be one of them.
        range()->getFrequencies(frequencies);
        int max_count = 0;
        bool old_frequency = false;
        QObject context;
        // Each processing is checked for a point of the old range and for the largest number of
        // points held.
        connect(&scan(), &SPRDataScan::signalProcessedScanChannelData, &context, [&] {
            const auto& points = scan().getProcessedPoints(EPRScanChannels::S11);
            max_count = std::max(max_count, points.size());
            for (const auto& p : points)
                if (!frequencies.contains(p.frequency_hz))
                    old_frequency = true;
        });
        QSignalSpy last(&scan(), &SPRDataScan::signalProcessedLastSlice);
        QTRY_VERIFY_WITH_TIMEOUT(last.count() >= 1, TolvexTest::HANG_MS);
        stopAndDrain();
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SPRDataScan >> dropping scan request")));
        QVERIFY(!old_frequency);
        QCOMPARE(max_count, 100);
        // The second request, the first one after the change, starts at 1000 MHz: the sweep goes
        // back to the first slice of the new range.
        QCOMPARE(SimulatedInstrument::parsePRScanRequest(scanFrames(instrument).at(1)).frequencies.first(),
                 quint64(1000000000));
    }

    // Pausing with a request out drops its reply; the same slice is asked for after the resume.
    void pauseWhileRequestOut()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        auto context = std::make_unique<QObject>();
        // After the first slice, later scan replies are delayed; resetting the context from inside
        // its own slot ends the connection, so the delay is added only once.
        connect(&scan(), &SPRDataScan::signalParsedScanChannelData, context.get(), [&] {
            // After the first slice: the next reply is held back, and the test pauses while it is out.
            instrument.addFault(SCAN, InstrumentFault::late(300));
            context.reset();
        });
        scan().setIsPaused(false, true);
        QTRY_COMPARE(parsed.count(), 1);
        // The second request, for points 255 to 509, is out when the test pauses.
        QTRY_COMPARE(instrument.countOf(SCAN), 2);
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> dropping scan request");
        // The pause drops that reply and moves the range back from 510 to 255, so the dropped
        // slice is asked for again.
        QTest::ignoreMessage(QtWarningMsg, "PRRangeSliced >> reverting from point index: 510 to last point index: 255");
        scan().setIsPaused(true, true);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(parsed.count(), 1);
        // Only the first slice's 255 points are held.
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 255);

        QSignalSpy parsed_again(&scan(), &SPRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed_again.count() >= 1);
        stopAndDrain();
        const auto frames = scanFrames(instrument);
        // The request after the resume repeats the dropped one byte for byte and is parsed from
        // index 255.
        QCOMPARE(frames.at(2).payload, frames.at(1).payload);
        QCOMPARE(parsed_again.first().at(1).value<uint>(), 255u);
    }

    void rewindWhilePaused()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QStringList order;
        QObject context;
        connect(&scan(), &SPRDataScan::signalScanPause, &context, [&](bool p) { order << QStringLiteral("pause:%1").arg(p); });
        connect(range(), &PR::DS::PRRangeSliced::signalUpdated, &context, [&] { order << "updated"; });
        connect(&scan(), &SPRDataScan::signalFinishedIteration, &context, [&] { order << "finished"; });
        QSignalSpy cleared(&scan(), &SPRDataScan::signalClearedBuffersData);
        scan().requestRewind();
        // While paused, the rewind runs within the call: the pause signal (true), the range
        // update, then the end of the iteration.
        QCOMPARE(order, (QStringList{"pause:1", "updated", "finished"}));
        QCOMPARE(cleared.count(), 1);
        // A short wait shows that the rewind sends no scan request while the service is paused.
        QTest::qWait(50);
        QCOMPARE(instrument.countOf(SCAN), 0);
    }

    // Running but held by the failed-calibration gate: the rewind happens before the call returns.
    void rewindWhileGateBlocked()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // A Failed calibration state blocks queuing: the service counts as running, yet nothing is
        // sent.
        TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Failed);
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> calibration state prevents enqueuing scan: 3");
        scan().setIsPaused(false, true);
        QVERIFY(!scan().isPaused());
        QSignalSpy finished(&scan(), &SPRDataScan::signalFinishedIteration);
        scan().requestRewind();
        // With nothing in flight the rewind finishes before requestRewind returns, and it leaves
        // the service paused.
        QCOMPARE(finished.count(), 1);
        QVERIFY(scan().isPaused());
        QCOMPARE(instrument.countOf(SCAN), 0);
    }

    // Running: the rewind waits for the slice in flight.
    void rewindWhileRunning()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QSignalSpy finished(&scan(), &SPRDataScan::signalFinishedIteration);
        // The 200 ms delay keeps the first reply out while the rewind is requested.
        instrument.addFault(SCAN, InstrumentFault::late(200));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.countOf(SCAN), 1);
        scan().requestRewind();
        // The rewind waits: nothing has finished when requestRewind returns, and it finishes once
        // the reply has been handled.
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        // The in-flight slice is still parsed, yet after the rewind no points are held and no
        // further request is sent.
        QCOMPARE(parsed.count(), 1);
        QVERIFY(scan().isPaused());
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(instrument.countOf(SCAN), 1);
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 0);
    }

    void cwMode()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // Bandwidth index 2 is set before CW mode, so the CW request carries it.
        SPRCalibration::instance().setBandwidthIdx(2);
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(123e6));
        QSignalSpy sent(&scan(), &SPRDataScan::signalCWModeEnabledSent);
        QSignalSpy mode(&scan(), &SPRDataScan::signalChangedUseCWMode);
        // Enabling CW mode sends one request, emits the enabled signal once and reports the mode
        // change once.
        scan().setUseCWMode(true);
        QTRY_COMPARE(sent.count(), 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(instrument.countOf(SCAN), 1);
        const auto frame = scanFrames(instrument).first();
        QCOMPARE(frame.options, quint16(0));
        // The CW request's payload is compared byte for byte against a fixed value, with the
        // channel options at 0.
        QCOMPARE(frame.payload, QByteArray::fromHex("0201C0D4540700000000"));
        QCOMPARE(mode.count(), 1);

        // Another CW value: another request, its reply announces nothing.
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(124e6));
        QTRY_COMPARE(instrument.countOf(SCAN), 2);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(sent.count(), 1);

        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        // Disabling emits the enabled signal again within the call and leaves the sweep running,
        // whose next request is a normal S11 scan (options 1).
        scan().setUseCWMode(false);
        QCOMPARE(sent.count(), 2);
        QVERIFY(!scan().isPaused());
        QTRY_VERIFY(parsed.count() >= 1);
        stopAndDrain();
        QCOMPARE(scanFrames(instrument).at(2).options, quint16(1));
        // The bandwidth index goes back to 0 after the test.
        SPRCalibration::instance().setBandwidthIdx(0);
    }

    // The instrument's scan range becomes the range's limits; the range and the CW frequency are
    // clamped into it. A range with its bounds the wrong way round is not applied.
    void deviceScanRange_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<double>("min_mhz");
        QTest::addColumn<double>("max_mhz");
        QTest::addColumn<double>("start_mhz");
        QTest::addColumn<double>("stop_mhz");
        QTest::addColumn<double>("cw_mhz");
        // Clamping: the narrow row pulls start and stop to its own bounds and raises the CW value
        // from 123 MHz to 2000 MHz; reversed bounds and no SR keep the defaults.
        QTest::newRow("full") << OPTIONS << true << 1.0 << 8800.0 << 1000.0 << 3000.0 << 123.0;
        QTest::newRow("narrow") << "SR=2000000000,2500000000" << true << 2000.0 << 2500.0 << 2000.0 << 2500.0 << 2000.0;
        QTest::newRow("reversed") << "SR=2500000000,2000000000" << false << 1.0 << 8800.0 << 1000.0 << 3000.0 << 123.0;
        QTest::newRow("none") << "BW=1" << false << 1.0 << 8800.0 << 1000.0 << 3000.0 << 123.0;
    }
    void deviceScanRange()
    {
        QFETCH(QString, options);
        QFETCH(bool, applied);
        QFETCH(double, min_mhz);
        QFETCH(double, max_mhz);
        QFETCH(double, start_mhz);
        QFETCH(double, stop_mhz);
        QFETCH(double, cw_mhz);
        if (!applied && options.startsWith("SR"))
            QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> ignoring device scan range, lowest 2500000000 Hz is above "
                                               "highest 2000000000 Hz");
        // The spy is created before the port opens, because the scan range is processed during the
        // start-up.
        QSignalSpy processed(&scan(), &SPRDataScan::signalProcessedScanRange);
        SimulatedInstrument instrument;
        instrument.setOptions(options);
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        QVERIFY(Session::open(instrument));
        QTRY_COMPARE(finished.count(), 1);
        // The range is processed only when an SR option with bounds the right way round was
        // applied.
        QCOMPARE(processed.count(), applied ? 1 : 0);
        QCOMPARE(range()->getMin().toMHz(), min_mhz);
        QCOMPARE(range()->getMax().toMHz(), max_mhz);
        QCOMPARE(range()->getStart().toMHz(), start_mhz);
        QCOMPARE(range()->getStop().toMHz(), stop_mhz);
        QCOMPARE(scan().getCWModeValue().toMHz(), cw_mhz);
    }

    // A calibration bypasses processing and averaging; a good finish resumes with one request, a bad
    // one keeps the sweep paused.
    void calibrationBracket()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        auto& calibration = SPRCalibration::instance();
        // The start signal is emitted directly; the calibration bypass turns processing off at
        // once.
        emit calibration.signalStartedCalibration();
        QVERIFY(!scan().isCalibrationEnabled());
        QVERIFY(scan().getScanRange());

        // A finish without Success keeps the sweep paused and processing off.
        TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Idle);
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> calibration not finished successfully, keeping scanner paused");
        emit calibration.signalFinishedCalibration();
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().isCalibrationEnabled());

        // A Success finish turns processing back on, reports one post-process change and unpauses
        // within the emit.
        TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Success);
        QSignalSpy pp(&scan(), &SPRDataScan::signalChangedPostProcess);
        QSignalSpy pause(&scan(), &SPRDataScan::signalScanPause);
        TolvexTest::MessageCapture capture;
        QObject context;
        // Pausing after the first parse limits the resumed sweep to one request, so a second,
        // doubled loop would show as a second frame.
        pauseAfter(context, 1);
        emit calibration.signalFinishedCalibration();
        QVERIFY(scan().isCalibrationEnabled());
        QCOMPARE(pp.count(), 1);
        QCOMPARE(pause.first().first().toBool(), false);
        QTRY_VERIFY(scan().isPaused());
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        QCOMPARE(instrument.countOf(SCAN), 1); // one request, not two loops
        QVERIFY(capture.texts(QtWarningMsg).contains(QStringLiteral("SPRDataScan >> enq: req replied: false, req sent: true")));
        // The calibration state goes back to Idle for the following tests.
        TolvexTest::PRCalibrationPeer::setCalibState(SPRCalibration::ECalibrationState::Idle);
    }

    // An instrument reached over TCP: the link's close is handled like the serial port's.
    void tcpLinkClosed()
    {
        TolvexTest::RecordingBoxPresenter boxes;
        SimulatedInstrument instrument;
        instrument.setOptions(OPTIONS);
        instrument.enablePRScan();
        // The bridge serves the simulated instrument's port over TCP, and the device manager
        // reaches it through the TCP link instead of the serial port.
        TolvexTest::InstrumentHttpBridge bridge(instrument.slavePath());
        QVERIFY(bridge.start());
        QSignalSpy finished(&MDevice::instance(), &MDevice::signalStartupFinished);
        DM::TcpLink::instance().open(bridge.address());
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, TolvexTest::HANG_MS);
        QVERIFY(scan().isLoaded());
        range()->setPoints(1000, true);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(parsed.count() >= 2, TolvexTest::HANG_MS);
        QSignalSpy mode(&scan(), &SPRDataScan::signalChangedUseCWMode);
        // Closing the link pauses the sweep, clears all request flags, reports CW mode once,
        // empties the buffers and rewinds the range to index 0.
        DM::TcpLink::instance().close();
        QTRY_VERIFY(scan().isPaused());
        QVERIFY(!scan().isExpecting() && !scan().wasSent() && !scan().wasReplied() && !scan().isRequestQueued());
        QCOMPARE(mode.count(), 1);
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 0);
        QCOMPARE(range()->getLastPointIndex(), 0);
    }

    // A rewind waiting for the slice in flight still happens when the service is paused first:
    // the reply is dropped, so its slice would never reach the iteration boundary.
    void rewindRequestedThenPaused()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        // A 300 ms delay keeps the first request out while the rewind and the pause happen.
        instrument.addFault(SCAN, InstrumentFault::late(300));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.countOf(SCAN), 1);
        QSignalSpy finished(&scan(), &SPRDataScan::signalFinishedIteration);
        QSignalSpy cleared(&scan(), &SPRDataScan::signalClearedBuffersData);
        scan().requestRewind();
        QCOMPARE(finished.count(), 0);
        // Pausing drops the reply the rewind was waiting for, so the rewind completes inside
        // setIsPaused.
        scan().setIsPaused(true, true);
        QCOMPARE(finished.count(), 1);
        QVERIFY(cleared.count() >= 1);
        QTRY_VERIFY(DM::CommandQueue::instance().isEmpty());
        // The dropped reply arrives later without finishing the iteration a second time, and no
        // further request is sent.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(instrument.countOf(SCAN), 1);
    }

    // CW mode switched on and off again before the sweep came to rest: the sweep goes on, no CW
    // request follows.
    void cwModeCancelledBeforeRest()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        instrument.addFault(SCAN, InstrumentFault::late(200));
        scan().setIsPaused(false, true);
        QTRY_COMPARE(instrument.countOf(SCAN), 1);
        // Both toggles happen while the delayed request is out, before the sweep comes to rest;
        // the sweep keeps parsing and sends no CW request.
        scan().setUseCWMode(true);
        scan().setUseCWMode(false);
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        QTRY_VERIFY(parsed.count() >= 2);
        QVERIFY(!scan().isPaused());
        stopAndDrain();
        for (const auto& frame : scanFrames(instrument))
            QCOMPARE(frame.options, quint16(1)); // scan requests only
    }

    // The queue may delete an element (a closed link clears it) between the announcement of its
    // reply and the handling in a later turn: the handler must not touch it.
    void replyOfADeletedElement()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        auto& queue = DM::CommandQueue::instance();
        // An unrelated element goes onto the queue; the QPointer shows when the queue deletes it.
        queue.push(0x1234, [](const TCommandHeader&) {}, 0, false);
        QPointer<DM::CommandQueueElem> head = queue.head();
        QVERIFY(head);
        TDeviceReply reply;
        // A reply with the scan command code, handed out together with that element.
        reply.header = TCommandHeader(SCAN, 0x0064, 1, 0, 0, 0);
        emit MDevice::instance().signalExternalProcessDeviceReply(head.data(), reply);
        // Clearing the queue deletes the element after its reply was announced and before the
        // handler's later turn.
        queue.clear();
        QVERIFY(!head);
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> dropping scan request");
        // The wait lets the queued handler run; it drops the reply with a warning instead of using
        // the deleted element.
        QTest::qWait(20); // the queued handler runs; ASan reports any use of the deleted element
        QVERIFY(queue.isEmpty());
    }

    // The port closes mid-sweep: paused, flags cleared, range rewound, CW off; after the next
    // start-up and a resume the sweep begins at the first slice.
    void portClosed()
    {
        SimulatedInstrument instrument;
        QVERIFY(start(instrument));
        QSignalSpy parsed(&scan(), &SPRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed.count() >= 2);
        QSignalSpy mode(&scan(), &SPRDataScan::signalChangedUseCWMode);
        QSignalSpy cleared(&scan(), &SPRDataScan::signalClearedBuffersData);
        // Closing the port takes effect within the call: paused, flags cleared, CW mode reported
        // off once, buffers cleared and no scan data left.
        DM::SerialPort::instance().close();
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().isExpecting() && !scan().wasSent() && !scan().wasReplied() && !scan().isRequestQueued());
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.first().first().toBool(), false);
        QVERIFY(cleared.count() >= 1);
        QCOMPARE(scan().getProcessedPointsCount(EPRScanChannels::S11), 0);
        QVERIFY(!scan().hasScanData());

        // Frames from before the close are dropped, so the first frame after the new start-up is
        // the first request of the new sweep.
        instrument.clearFrames();
        QVERIFY(start(instrument));
        QSignalSpy parsed_again(&scan(), &SPRDataScan::signalParsedScanChannelData);
        scan().setIsPaused(false, true);
        QTRY_VERIFY(parsed_again.count() >= 1);
        stopAndDrain();
        // After the next start-up and a resume, the first parse starts at index 0 and the first
        // request at 1000 MHz.
        QCOMPARE(parsed_again.first().at(1).value<uint>(), 0u);
        QCOMPARE(SimulatedInstrument::parsePRScanRequest(scanFrames(instrument).first()).frequencies.first(),
                 quint64(1000000000));
    }
};

TOLVEX_TEST_MAIN(TestPRDataScan)
#include "tst_prdatascan.moc"
