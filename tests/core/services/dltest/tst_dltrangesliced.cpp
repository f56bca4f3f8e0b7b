// The LINNET_TEST range: the slice walk with the class-wide points per request, the limits of points
// and points per request, and the window rules inside 1 MHz .. 8.8 GHz.

#include "core/services/dltest/dltrangesliced.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using ZCommon::TFrequency;
using ZData::DLT::DS::DLTRangeSliced;

namespace {

// Tests the sliced frequency walk of the range. Each getNextSlice call returns the next run of at
// most points-per-request frequencies from start to stop, reports the wrap through
// signalReachedEnd and starts over at index 0. Points per request is static and shared by every
// range, so cleanup sets it back to 40 after each test. makeRange sets start and stop without
// notifying and ends with a notifying setPoints, which restarts the walk. Further tests pin the
// clamping of both counts, the rules that keep the window inside 1 MHz to 8.8 GHz, the zero-span
// step, revertToLastPointIndex and the restart on notifying changes.
TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

// Start and stop go in without notifying. The final setPoints with notify true resets the walk, so
// every range made here starts at point index 0.
std::unique_ptr<DLTRangeSliced> makeRange(double start_hz, double stop_hz, quint32 points)
{
    std::unique_ptr<DLTRangeSliced> range(new DLTRangeSliced());
    range->setStart(TFrequency::fromHz(start_hz), false);
    range->setStop(TFrequency::fromHz(stop_hz), false);
    range->setPoints(points, true);
    return range;
}

} // namespace

class TestDLTRangeSliced : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Points per request is class-wide, so a test that changes it would carry into the next one.
    // 40 is the value the other rows expect.
    void cleanup() { DLTRangeSliced::setPointsPerRequest(40); }

    // Construction: the class's limits, nothing set yet.
    void construction()
    {
        DLTRangeSliced range;
        QCOMPARE(range.getMin().toWholeHz(), quint64(1000000));
        // The span limit is max minus min: 8800000000 - 1000000 = 8799000000 Hz.
        QCOMPARE(range.getMax().toWholeHz(), quint64(8800000000));
        QCOMPARE(range.getMaxSpan().toWholeHz(), quint64(8799000000));
        QCOMPARE(range.getPoints(), 0);
        QVERIFY(!range.hasData());
        QVERIFY(!range.isReachedEnd());
    }

    // The n-th slice of a walk: where it starts, how long it is, its first and last frequency and how
    // often the walk has reported its end so far.
    void sliceWalk_data()
    {
        // Each row calls getNextSlice call times and then checks the last slice. first_idx is
        // getLastPointIndex, the index of that slice's first point.
        QTest::addColumn<double>("start_hz");
        QTest::addColumn<double>("stop_hz");
        QTest::addColumn<quint32>("points");
        QTest::addColumn<int>("ppr");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("first_idx");
        QTest::addColumn<int>("count");
        QTest::addColumn<quint64>("first_hz");
        QTest::addColumn<quint64>("last_hz");
        QTest::addColumn<int>("ends");

        // 1000 points at 40 per request give 25 slices. The step is 8799000000 / 999 = 8807807.8
        // Hz, so index 39 lands at 1000000 + 39 * 8807807.8 = 344504504.5 Hz, expected as
        // 344504504.
        QTest::newRow("defaults: slice 1") << 1e6 << 8.8e9 << 1000u << 40 << 1 << 0 << 40 << quint64(1000000)
                                           << quint64(344504504) << 0;
        QTest::newRow("defaults: slice 24") << 1e6 << 8.8e9 << 1000u << 40 << 24 << 920 << 40
                                            << quint64(8104183183) << quint64(8447687687) << 0;
        // Slice 25 starts at 24 * 40 = 960 and covers indices 960..999, ending on the stop.
        // Reaching the last point emits signalReachedEnd once.
        QTest::newRow("defaults: slice 25 wraps") << 1e6 << 8.8e9 << 1000u << 40 << 25 << 960 << 40
                                                  << quint64(8456495495) << quint64(8800000000) << 1;
        // After the wrap the walk is back at index 0, so slice 26 repeats slice 1 and the end
        // count stays at 1.
        QTest::newRow("defaults: slice 26 starts again") << 1e6 << 8.8e9 << 1000u << 40 << 26 << 0 << 40
                                                         << quint64(1000000) << quint64(344504504) << 1;
        // With 30 per request slice 33 starts at 32 * 30 = 960. Since 1000 = 33 * 30 + 10, slice
        // 34 holds only the 10 left over, 990..999.
        QTest::newRow("ppr 30: slice 33") << 1e6 << 8.8e9 << 1000u << 30 << 33 << 960 << 30 << quint64(8456495495)
                                          << quint64(8711921921) << 0;
        // This short final slice is expected to end at 8799999999 Hz, one hertz under the stop.
        // The last check in sliceWalk only requires the last frequency not to exceed the stop.
        QTest::newRow("ppr 30: slice 34 is 10 long and wraps")
            << 1e6 << 8.8e9 << 1000u << 30 << 34 << 990 << 10 << quint64(8720729729) << quint64(8799999999) << 1;
        // When points per request equals the point count, one call covers all 1000 points and
        // reports the end at once.
        QTest::newRow("ppr = points: whole range") << 1e6 << 8.8e9 << 1000u << 1000 << 1 << 0 << 1000
                                                   << quint64(1000000) << quint64(8800000000) << 1;
        // With more per request than points, a slice is cut at the range's end. Every call returns
        // the whole sweep and reports the end again: three calls, three ends.
        QTest::newRow("ppr > points: whole range every call") << 1e6 << 8.8e9 << 1000u << 5000 << 3 << 0 << 1000
                                                              << quint64(1000000) << quint64(8800000000) << 3;
        // A points per request of 0 is stored as 1 with a warning. After 3 calls the last slice is
        // the single index 2, at 1000000 + 2 * 8807807.8 = 18615615 Hz.
        QTest::newRow("ppr 0 is 1: the index advances") << 1e6 << 8.8e9 << 1000u << 0 << 3 << 2 << 1
                                                        << quint64(18615615) << quint64(18615615) << 0;
        // At one point per request a sweep takes 1000 calls. The 1000th returns index 999, the
        // stop, and reports the end.
        QTest::newRow("ppr 0 is 1: 1000 requests a sweep") << 1e6 << 8.8e9 << 1000u << 0 << 1000 << 999 << 1
                                                           << quint64(8800000000) << quint64(8800000000) << 1;
        // A zero span still walks all 1001 points. 25 full slices cover 0..999, and the 26th holds
        // only index 1000, at the same 1 MHz.
        QTest::newRow("zero span, 1001 points: slice 26 is the stop") << 1e6 << 1e6 << 1001u << 40 << 26 << 1000 << 1
                                                                      << quint64(1000000) << quint64(1000000) << 1;
        // Every frequency of a zero-span slice is the start; here it is the second slice, at
        // indices 40..79.
        QTest::newRow("zero span: one frequency throughout") << 1e6 << 1e6 << 1001u << 40 << 2 << 40 << 40
                                                             << quint64(1000000) << quint64(1000000) << 0;
    }
    void sliceWalk()
    {
        QFETCH(double, start_hz);
        QFETCH(double, stop_hz);
        QFETCH(quint32, points);
        QFETCH(int, ppr);
        QFETCH(int, call);
        QFETCH(int, first_idx);
        QFETCH(int, count);
        QFETCH(quint64, first_hz);
        QFETCH(quint64, last_hz);
        QFETCH(int, ends);

        // ignoreMessage swallows the clamp warning and also fails the test if that exact text is
        // not printed.
        if (ppr == 0)
            QTest::ignoreMessage(QtWarningMsg, "DLTRangeSliced >> points per request 0 is outside 1..5461, using 1");
        // This is set before makeRange because the class-wide value is what each slice of the new
        // range uses.
        DLTRangeSliced::setPointsPerRequest(quint16(ppr));
        auto range = makeRange(start_hz, stop_hz, points);
        // The spy is attached before the first call, so every end the walk reports is counted.
        QSignalSpy reached(range.get(), &DLTRangeSliced::signalReachedEnd);
        QVector<quint64> slice;
        for (int i = 0; i < call; ++i)
            slice = range->getNextSlice();
        QCOMPARE(range->getLastPointIndex(), first_idx);
        QCOMPARE(slice.size(), count);
        // getSliceFrequencies keeps the slice that getNextSlice last returned.
        QCOMPARE(range->getSliceFrequencies(), slice);
        QCOMPARE(slice.first(), first_hz);
        QCOMPARE(slice.last(), last_hz);
        QCOMPARE(reached.count(), ends);
        // Frequencies within a slice never decrease; in a zero span they are all equal.
        for (int i = 1; i < slice.size(); ++i)
            QVERIFY(slice.at(i - 1) <= slice.at(i));
        QVERIFY(slice.last() <= range->getStop().toWholeHz());
    }

    // The default sweep's first frequencies, as the first request carries them.
    void defaultFrequencies()
    {
        auto range = makeRange(1e6, 8.8e9, 1000);
        QCOMPARE(range->getSpan().toWholeHz(), quint64(8799000000));
        QCOMPARE(range->getCenter().toWholeHz(), quint64(4400500000));
        // The step is span / (points - 1), 8799000000 / 999 Hz, compared as a double.
        QCOMPARE(range->getStep().toHz(), 8799000000.0 / 999.0);
        const QVector<quint64> first = range->getNextSlice();
        // Indices 0, 1 and 2 map to 1000000, 1000000 + 8807807.8 and 1000000 + 17615615.6 Hz, with
        // the fractions dropped.
        QCOMPARE(first.mid(0, 3), (QVector<quint64>{1000000, 9807807, 18615615}));
    }

    void pointsPerRequest_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("0 -> 1") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("40") << 40 << 40;
        QTest::newRow("100") << 100 << 100;
        // A reply record is three 4-byte floats, 12 bytes, and the reply header carries a 16-bit
        // length. 5461 * 12 = 65532 fits, while 5462 * 12 = 65544 does not.
        QTest::newRow("5461, the largest reply that fits") << 5461 << 5461;
        QTest::newRow("5462 -> 5461") << 5462 << 5461;
        QTest::newRow("60000 -> 5461") << 60000 << 5461;
    }
    void pointsPerRequest()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        // Only a clamped value warns, and the message names both the given and the stored value.
        if (given != stored)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("DLTRangeSliced >> points per request %1 is "
                                                                         "outside 1..5461, using %2")
                                                              .arg(given)
                                                              .arg(stored)));
        DLTRangeSliced::setPointsPerRequest(quint16(given));
        QCOMPARE(int(DLTRangeSliced::getPointsPerRequest()), stored);
        // Class-wide: a range made later slices with it.
        auto range = makeRange(1e6, 8.8e9, 10000);
        QCOMPARE(range->getNextSlice().size(), stored);
    }

    void points_data()
    {
        QTest::addColumn<quint32>("given");
        QTest::addColumn<int>("stored");
        // Counts below 2 are raised to 2 and, unlike counts above 10000, print no warning.
        QTest::newRow("0 -> 2") << 0u << 2;
        QTest::newRow("1 -> 2") << 1u << 2;
        QTest::newRow("3") << 3u << 3;
        QTest::newRow("10000") << 10000u << 10000;
        QTest::newRow("10001 -> 10000") << 10001u << 10000;
        QTest::newRow("50000 -> 10000") << 50000u << 10000;
        QTest::newRow("4294967295 -> 10000") << 4294967295u << 10000;
    }
    void points()
    {
        QFETCH(quint32, given);
        QFETCH(int, stored);
        if (given > 10000)
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("DLTRangeSliced >> points amount %1 is above 10000, using 10000")
                                                .arg(given)));
        auto range = makeRange(1e8, 2e8, given);
        QCOMPARE(range->getPoints(), stored);
        // The step follows the stored count: 100 MHz over 999 gaps for 1000 points, or over a
        // single gap for the raised 2.
        QCOMPARE(range->getStep().toHz(), 1e8 / double(stored - 1));
    }

    // The window rules on 100 .. 200 MHz.
    void window_data()
    {
        // Each row applies one setter with notify to the 100..200 MHz window. It then expects the
        // resulting start, stop, span and center in MHz.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value_mhz");
        QTest::addColumn<double>("start_mhz");
        QTest::addColumn<double>("stop_mhz");
        QTest::addColumn<double>("span_mhz");
        QTest::addColumn<double>("center_mhz");
        QTest::newRow("setStart inside keeps the stop") << "start" << 150.0 << 150.0 << 200.0 << 50.0 << 175.0;
        // A start past the stop moves the stop along and keeps the 100 MHz span: 250 gives
        // 250..350.
        QTest::newRow("setStart past the stop keeps the span") << "start" << 250.0 << 250.0 << 350.0 << 100.0 << 300.0;
        // 8750 + 100 would pass the 8800 MHz limit, so the stop is held there and the span shrinks
        // to 50.
        QTest::newRow("setStart near the top cuts the span") << "start" << 8750.0 << 8750.0 << 8800.0 << 50.0 << 8775.0;
        // A start under 1 MHz is raised to 1 MHz and the stop stays at 200.
        QTest::newRow("setStart below the limit") << "start" << 0.5 << 1.0 << 200.0 << 199.0 << 100.5;
        // A stop that is not above the start pushes the start down, here to the 1 MHz limit. The
        // window becomes 1..100 with a 99 MHz span.
        QTest::newRow("setStop at the start, cut at the limit") << "stop" << 100.0 << 1.0 << 100.0 << 99.0 << 50.5;
        QTest::newRow("setStop inside keeps the start") << "stop" << 150.0 << 100.0 << 150.0 << 50.0 << 125.0;
        // A stop over 8800 MHz is cut to 8800; the start stays and the span grows to 8700.
        QTest::newRow("setStop above the limit") << "stop" << 9000.0 << 100.0 << 8800.0 << 8700.0 << 4450.0;
        // Centered at 8790, the 100 MHz span would reach 8840. The span shrinks to 20 so both
        // edges fit, 8780..8800, and the center is kept.
        QTest::newRow("setCenter near the top shrinks the span") << "center" << 8790.0 << 8780.0 << 8800.0 << 20.0
                                                                 << 8790.0;
        QTest::newRow("setCenter inside keeps the span") << "center" << 500.0 << 450.0 << 550.0 << 100.0 << 500.0;
        // A zero span collapses both edges onto the old center, 150 MHz.
        QTest::newRow("setSpan 0") << "span" << 0.0 << 150.0 << 150.0 << 0.0 << 150.0;
        // A 400 MHz span around 150 would start at -50. The start is held at 1 MHz and the span
        // kept, so the window is 1..401 and the center moves to 201.
        QTest::newRow("setSpan wide moves the center") << "span" << 400.0 << 1.0 << 401.0 << 400.0 << 201.0;
    }
    void window()
    {
        QFETCH(QString, setter);
        QFETCH(double, value_mhz);
        QFETCH(double, start_mhz);
        QFETCH(double, stop_mhz);
        QFETCH(double, span_mhz);
        QFETCH(double, center_mhz);
        auto range = makeRange(100e6, 200e6, 1000);
        QSignalSpy updated(range.get(), &DLTRangeSliced::signalUpdated);
        if (setter == "start")
            range->setStart(mhz(value_mhz), true);
        else if (setter == "stop")
            range->setStop(mhz(value_mhz), true);
        else if (setter == "center")
            range->setCenter(mhz(value_mhz), true);
        else
            range->setSpan(mhz(value_mhz), true);
        // Each notifying setter emits signalUpdated exactly once, even when it also moves other
        // edges.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(range->getStart().toMHz(), start_mhz);
        QCOMPARE(range->getStop().toMHz(), stop_mhz);
        QCOMPARE(range->getSpan().toMHz(), span_mhz);
        QCOMPARE(range->getCenter().toMHz(), center_mhz);
    }

    // Span 0: the step is held at 0.001 Hz and every frequency of a slice is the same.
    void zeroSpanStep()
    {
        auto range = makeRange(100e6, 200e6, 1000);
        range->setSpan(TFrequency::zero(), true);
        // With span 0 the step is not 0 but is held at 0.001 Hz.
        QCOMPARE(range->getStep().toHz(), 0.001);
        const QVector<quint64> slice = range->getNextSlice();
        QCOMPARE(slice.size(), 40);
        QCOMPARE(slice.count(slice.first()), 40);
        // The repeated frequency is the kept center, 150 MHz.
        QCOMPARE(slice.first(), quint64(150000000));
    }

    // A revert right after the last slice: that slice again, and the wrap reported again.
    void revertAfterLastSlice()
    {
        auto range = makeRange(1e6, 8.8e9, 1000);
        QSignalSpy reached(range.get(), &DLTRangeSliced::signalReachedEnd);
        // 25 slices of 40 finish the 1000-point sweep: one end is reported and the index is back
        // at 0.
        for (int i = 0; i < 25; ++i)
            range->getNextSlice();
        QCOMPARE(reached.count(), 1);
        QVERIFY(range->isReachedEnd());
        QCOMPARE(range->getPointIndex(), 0);
        // The revert warns with both indices; 960 is where the last slice began.
        QTest::ignoreMessage(QtWarningMsg, "DLTRangeSliced >> reverting from point index: 0 to last point index: 960");
        // revertToLastPointIndex moves the point index back to the last slice's start. It also
        // clears reached-end and empties the held slice frequencies.
        range->revertToLastPointIndex();
        QVERIFY(!range->isReachedEnd());
        QVERIFY(range->getSliceFrequencies().isEmpty());
        const QVector<quint64> again = range->getNextSlice();
        // The repeated slice starts at 960 again, ends at the stop and reports the end a second
        // time.
        QCOMPARE(range->getLastPointIndex(), 960);
        QCOMPARE(again.last(), quint64(8800000000));
        QCOMPARE(reached.count(), 2);
        range->getNextSlice();
        // After that the walk goes on from the wrap, at index 0.
        QCOMPARE(range->getLastPointIndex(), 0);
    }

    // A notifying change and a full rewind restart the walk and clear has-data and reached-end; the
    // listeners of signalUpdated run before that.
    void notifyRestarts()
    {
        auto range = makeRange(1e6, 8.8e9, 1000);
        for (int i = 0; i < 25; ++i)
            range->getNextSlice();
        range->setHasData(true);
        int index_seen = -1;
        // The listener reads the index while signalUpdated is emitted. The 960 it sees shows the
        // walk is reset only after the listeners have run.
        connect(range.get(), &DLTRangeSliced::signalUpdated, this, [&] { index_seen = range->getLastPointIndex(); });
        // setPoints with notify restarts the walk: both indices go to 0 and has-data and
        // reached-end are cleared.
        range->setPoints(500, true);
        QCOMPARE(index_seen, 960);
        QCOMPARE(range->getPointIndex(), 0);
        QCOMPARE(range->getLastPointIndex(), 0);
        QVERIFY(!range->hasData());
        QVERIFY(!range->isReachedEnd());
        range->getNextSlice();
        range->setHasData(true);
        // rewind(true) resets the walk and has-data in the same way.
        range->rewind(true);
        QCOMPARE(range->getPointIndex(), 0);
        QVERIFY(!range->hasData());
        // Without notify nothing moves.
        range->getNextSlice();
        // After one slice the index is at 40, and a non-notifying setter leaves it there.
        range->setStart(mhz(2), false);
        QCOMPARE(range->getPointIndex(), 40);
    }
};

TOLVEX_TEST_MAIN(TestDLTRangeSliced)
#include "tst_dltrangesliced.moc"
