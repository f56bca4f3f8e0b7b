// The PR scan range: consistency of start, stop, center and span inside the limits, the step, the
// notification sequence and the slice walk.

#include "core/services/PR/ds/prrangesliced.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

using ZCommon::TFrequency;
using ZData::PR::EPRScanChannels;
using ZData::PR::DS::PRRangeSliced;

namespace {

TFrequency mhz(double value)
{
    // Converts megahertz to a TFrequency through hertz, so mhz(8800) is 8.8e9 Hz; every expected
    // value in these tests is built the same way, which lets QCOMPARE match the frequencies
    // exactly.
    return TFrequency::fromHz(value * 1e6);
}

// A range 1000..3000 MHz with the given points, set without notification.
void setupRange(PRRangeSliced& range, int points, double start_mhz = 1000, double stop_mhz = 3000)
{
    // Passing false to each setter means no signal is emitted, so spies attached afterwards count
    // only what the step under test emits.
    range.setStart(mhz(start_mhz), false);
    range.setStop(mhz(stop_mhz), false);
    range.setPoints(points, false);
}

} // namespace

// Qt Test runs the private slots in declaration order in one process; sliceSizeBeforeAnyDevice
// relies on that, because sliceSizes and most later slots change the process-wide scan limits
// through updateScanLimits.
class TestPRRangeSliced : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstance()
    {
        // A default-constructed range has limits 1..8800 MHz, so its max span is 8800 - 1 = 8799
        // MHz, while start, stop and points are zero and no slice has been taken yet.
        PRRangeSliced range;
        QCOMPARE(range.getMin(), mhz(1));
        QCOMPARE(range.getMax(), mhz(8800));
        QCOMPARE(range.getMaxSpan(), mhz(8799));
        QCOMPARE(range.getSliceSize(), quint16(0xFFFF));
        QCOMPARE(range.getStart(), TFrequency());
        QCOMPARE(range.getStop(), TFrequency());
        QCOMPARE(range.getPoints(), 0);
        QCOMPARE(range.getSlicesCount(), quint16(0));
        QVERIFY(range.getSliceFrequencies().isEmpty());
        QVERIFY(!range.hasData());
        QVERIFY(!range.isReachedEnd());
        TFrequency min, max;
        // The span limits start at zero because a zero span is allowed; the upper bound is the max
        // span, and the center limits are the plain min and max.
        range.getSpanLimits(min, max);
        QCOMPARE(min, TFrequency());
        QCOMPARE(max, mhz(8799));
        range.getCenterLimits(min, max);
        QCOMPARE(min, mhz(1));
        QCOMPARE(max, mhz(8800));
    }

    // Before any PR device has reported its limits (they are 0 in this process until the next
    // test sets them), slices still fit a 512-byte request.
    void sliceSizeBeforeAnyDevice()
    {
        // Guards the order dependence: if a slot that calls updateScanLimits had run first, the
        // expectations below would no longer hold.
        QCOMPARE(ZData::PR::scan_points_limit, 0);
        PRRangeSliced range;
        setupRange(range, 1000);
        // The construction value 0xFFFF never hands out more than 255 points.
        QCOMPARE(range.getNextSlice().size(), 255);
        range.updateSliceSize(EPRScanChannels::S11);
        QCOMPARE(range.getSliceSize(), quint16(62));
        range.updateSliceSize(EPRScanChannels::S11_S21);
        QCOMPARE(range.getSliceSize(), quint16(30));
        // 1000 points in slices of 30 need 34 slices, because 33 slices cover only 990 points.
        QCOMPARE(range.getSlicesCount(), quint16(34));
    }

    // type goes to updateScanLimits; channel is cast to EPRScanChannels, where the row names show
    // 1 as S11, 2 as S21 and 0 as both; size is the expected slice size.
    void sliceSizes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("size");
        QTest::newRow("100 S11") << 100 << 1 << 255;
        QTest::newRow("100 S21") << 100 << 2 << 255;
        QTest::newRow("100 both") << 100 << 0 << 253;
        QTest::newRow("107 both") << 107 << 0 << 253;
        QTest::newRow("23 S21") << 23 << 2 << 62;
        QTest::newRow("23 both") << 23 << 0 << 30;
    }
    void sliceSizes()
    {
        QFETCH(int, type);
        QFETCH(int, channel);
        QFETCH(int, size);
        ZData::PR::updateScanLimits(quint16(type));
        PRRangeSliced range;
        // The slice size depends on the process-wide limits set just above and on the channel
        // choice, and asking for both channels gives a smaller slice than one channel.
        range.updateSliceSize(EPRScanChannels(channel));
        QCOMPARE(int(range.getSliceSize()), size);
    }

    // setPoints clamps into 2..1000, so negatives, 0 and 1 store 2, and anything above 1000 stores
    // 1000.
    void points_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::newRow("-5") << -5 << 2;
        QTest::newRow("0") << 0 << 2;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("3") << 3 << 3;
        QTest::newRow("1000") << 1000 << 1000;
        QTest::newRow("1001") << 1001 << 1000;
        QTest::newRow("5000") << 5000 << 1000;
    }
    void points()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        PRRangeSliced range;
        range.setPoints(given, false);
        QCOMPARE(range.getPoints(), stored);
    }

    void stepAndZeroSpan()
    {
        PRRangeSliced range;
        setupRange(range, 1000);
        // The step is span / (points - 1), here 2000 MHz over 999 gaps, so the first and the last
        // point fall exactly on start and stop.
        QCOMPARE(range.getStep().toHz(), 2000e6 / 999.0);
        // A stop of 1000 MHz with the span kept at 2000 would put the start at -1000 MHz; the
        // start is clamped to the 1 MHz minimum, leaving a span of 999 MHz.
        range.setStop(mhz(1000), false); // keeps the span, moves the start down
        QCOMPARE(range.getStart(), mhz(1));
        QCOMPARE(range.getSpan(), mhz(999));
        range.setStart(range.getStop(), false); // start onto the stop: zero span
        QCOMPARE(range.getSpan().toHz(), 0.0);
        // A zero span does not give a zero step; the step is floored at 0.001 Hz.
        QCOMPARE(range.getStep().toHz(), 0.001);
        QVERIFY(range.isZeroSpan());
        // Spans below 1 Hz still count as zero span; 1 Hz is the first span that does not.
        range.setSpan(TFrequency::fromHz(0.5), false);
        QVERIFY(range.isZeroSpan());
        range.setSpan(TFrequency::fromHz(1.0), false);
        QVERIFY(!range.isZeroSpan());
    }

    // Each row starts from 1000..3000 MHz (center 2000, span 2000) with limits 1..8800 MHz.
    void setters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value"); // MHz
        QTest::addColumn<double>("span_before"); // MHz, set through setSpan first when > 0
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("span");
        QTest::newRow("start inside") << "start" << 1500.0 << 0.0 << 1500.0 << 3000.0 << 1500.0;
        QTest::newRow("start below min") << "start" << 0.0 << 0.0 << 1.0 << 3000.0 << 2999.0;
        // A start past the stop carries the stop along by the old span: 4000 + 2000 = 6000 MHz.
        QTest::newRow("start above stop keeps span") << "start" << 4000.0 << 0.0 << 4000.0 << 6000.0 << 2000.0;
        // Start 8000 plus span 2000 would pass the maximum, so the stop is cut at 8800 and the
        // span shrinks to 800.
        QTest::newRow("start above stop cut at max") << "start" << 8000.0 << 0.0 << 8000.0 << 8800.0 << 800.0;
        QTest::newRow("stop inside") << "stop" << 2500.0 << 0.0 << 1000.0 << 2500.0 << 1500.0;
        // As in stepAndZeroSpan, a stop onto the start pushes the start down by the span, clamped
        // at 1 MHz.
        QTest::newRow("stop equal start keeps span") << "stop" << 1000.0 << 0.0 << 1.0 << 1000.0 << 999.0;
        QTest::newRow("stop above max") << "stop" << 9000.0 << 0.0 << 1000.0 << 8800.0 << 7800.0;
        // Center 10 MHz with span 100 would reach down to -40 MHz; the span shrinks symmetrically
        // to twice the room below the center, 2 * (10 - 1) = 18 MHz, giving 1..19.
        QTest::newRow("center 10 MHz span 100") << "center" << 10.0 << 100.0 << 1.0 << 19.0 << 18.0;
        // Near the top the room above the center decides: 8800 - 8700 = 100 MHz on each side,
        // giving 8600..8800.
        QTest::newRow("center near max") << "center" << 8700.0 << 0.0 << 8600.0 << 8800.0 << 200.0;
        QTest::newRow("center inside") << "center" << 4000.0 << 0.0 << 3000.0 << 5000.0 << 2000.0;
        // A span above the max span is capped at 8799 MHz, which covers the whole 1..8800 range.
        QTest::newRow("span above max span") << "span" << 10000.0 << 0.0 << 1.0 << 8800.0 << 8799.0;
        QTest::newRow("span inside") << "span" << 1000.0 << 0.0 << 1500.0 << 2500.0 << 1000.0;
        // A negative span is stored as zero, with both ends on the old center, 2000 MHz.
        QTest::newRow("span negative") << "span" << -5.0 << 0.0 << 2000.0 << 2000.0 << 0.0;
    }
    void setters()
    {
        QFETCH(QString, setter);
        QFETCH(double, value);
        QFETCH(double, span_before);
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(double, span);
        PRRangeSliced range;
        setupRange(range, 101);
        // Only the center row sets span_before, narrowing the range to 100 MHz around 2000 before
        // the center moves.
        if (span_before > 0)
            range.setSpan(mhz(span_before), false);
        QSignalSpy updated(&range, &PRRangeSliced::signalUpdated);
        if (setter == QLatin1String("start"))
            range.setStart(mhz(value), false);
        else if (setter == QLatin1String("stop"))
            range.setStop(mhz(value), false);
        else if (setter == QLatin1String("center"))
            range.setCenter(mhz(value), false);
        else
            range.setSpan(mhz(value), false);
        QCOMPARE(range.getStart().toMHz(), start);
        QCOMPARE(range.getStop().toMHz(), stop);
        QCOMPARE(range.getSpan().toMHz(), span);
        // The center is checked as start + span / 2 in every row, so all four values stay
        // consistent whichever setter ran.
        QCOMPARE(range.getCenter().toMHz(), start + span / 2);
        // 101 points give 100 gaps, so the expected step is the span in hertz divided by 100,
        // floored at 0.001 Hz as for a zero span.
        QCOMPARE(range.getStep().toHz(), span * 1e6 / 100.0 < 0.001 ? 0.001 : span * 1e6 / 100.0);
        // With false passed, not even a clamping that moved other fields emits signalUpdated.
        QCOMPARE(updated.count(), 0);
    }

    void spanWindowAtMaximum()
    {
        PRRangeSliced range;
        setupRange(range, 101, 8000, 8800);
        // Unlike setCenter, setSpan keeps the full requested span: the window slides down to end
        // at the maximum, 6800..8800 with center 7800, instead of shrinking.
        range.setSpan(mhz(2000), false); // centred at 8400 it would pass the maximum
        QCOMPARE(range.getStop(), mhz(8800));
        QCOMPARE(range.getStart(), mhz(6800));
        QCOMPARE(range.getCenter(), mhz(7800));
    }

    void notificationSequence()
    {
        PRRangeSliced range;
        ZData::PR::updateScanLimits(100);
        range.updateSliceSize(EPRScanChannels::S11);
        setupRange(range, 1000);
        // Taking one slice and setting hasData puts the range mid-walk with data, so the reset
        // done by the notifying change below becomes visible.
        range.getNextSlice();
        range.setHasData(true);
        QStringList order;
        connect(&range, &PRRangeSliced::signalUpdated, this, [&] { order << "updated"; });
        connect(&range, &PRRangeSliced::signalRangeChanged, this, [&] {
            // The index is read inside the handler, which shows the walk is already reset when
            // signalRangeChanged fires.
            order << QStringLiteral("changed@%1").arg(range.getLastPointIndex());
        });
        range.setPoints(500, true);
        // signalUpdated comes before signalRangeChanged, and the walk is back at index 0 by then.
        QCOMPARE(order, (QStringList{"updated", "changed@0"}));
        QVERIFY(!range.hasData());
        // The next slice starts over at the start, 1000 MHz being 1000000000 Hz.
        QCOMPARE(range.getNextSlice().first(), quint64(1000000000));

        order.clear();
        range.setCenter(mhz(2500), true);
        range.setSpan(mhz(100), true);
        range.setStart(mhz(2460), true);
        range.setStop(mhz(2540), true);
        // Each notifying setter emits two signals, so four setters give eight entries; the range
        // goes 1500..3500, then 2450..2550, then 2460..2550, then 2460..2540.
        QCOMPARE(order.size(), 8);
        // The 500 points in slices of 255 need two slices.
        QCOMPARE(range.getSlicesCount(), quint16(2));
    }

    void limits()
    {
        PRRangeSliced range;
        setupRange(range, 101);
        // ignoreMessage needs the exact warning text; a minimum above the maximum is refused and
        // the old limits stay.
        QTest::ignoreMessage(QtWarningMsg, "PRRangeSliced >> refusing limits, minimum 3000000 Hz is above maximum 1000000 Hz");
        range.setLimits(mhz(3), mhz(1));
        QCOMPARE(range.getMin(), mhz(1));
        QCOMPARE(range.getMax(), mhz(8800));

        // New limits alone leave the range as it was until it is clamped.
        QSignalSpy updated(&range, &PRRangeSliced::signalUpdated);
        range.setLimits(mhz(1500), mhz(2500));
        // The max span follows the new limits at once, 2500 - 1500 = 1000 MHz, while start and
        // stop stay outside them.
        QCOMPARE(range.getMaxSpan(), mhz(1000));
        QCOMPARE(range.getStart(), mhz(1000));
        QCOMPARE(range.getStop(), mhz(3000));
        QCOMPARE(updated.count(), 0);
        // clampToLimits(true) pulls start and stop inside the limits and emits signalUpdated
        // exactly once.
        range.clampToLimits(true);
        QCOMPARE(range.getStart(), mhz(1500));
        QCOMPARE(range.getStop(), mhz(2500));
        QCOMPARE(range.getSpan(), mhz(1000));
        QCOMPARE(updated.count(), 1);
        TFrequency min, max;
        range.getStartLimits(min, max);
        QCOMPARE(min, mhz(1500));
        QCOMPARE(max, mhz(2500));
        range.getStopLimits(min, max);
        QCOMPARE(max, mhz(2500));
    }

    // 1000 points in slices: first index and count of every slice, and the slice count.
    void slices_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("points");
        QTest::addColumn<QList<int>>("counts");
        // 255 * 3 = 765 points, leaving 1000 - 765 = 235 for the fourth slice.
        QTest::newRow("255") << 100 << 1 << 1000 << QList<int>{255, 255, 255, 235};
        // 253 * 3 = 759 points, leaving 241 for the last slice.
        QTest::newRow("253") << 100 << 0 << 1000 << QList<int>{253, 253, 253, 241};
        QList<int> by62;
        for (int i = 0; i < 16; ++i)
            by62 << 62;
        // 16 * 62 = 992 points, so the seventeenth slice holds the remaining 8.
        by62 << 8;
        QTest::newRow("62") << 23 << 1 << 1000 << by62;
        // 510 is exactly 2 * 255, so there is no short final slice.
        QTest::newRow("510 by 255") << 100 << 2 << 510 << QList<int>{255, 255};
        // The smallest allowed point count fits in a single slice.
        QTest::newRow("2 points") << 100 << 1 << 2 << QList<int>{2};
    }
    void slices()
    {
        QFETCH(int, type);
        QFETCH(int, channel);
        QFETCH(int, points);
        QFETCH(QList<int>, counts);
        ZData::PR::updateScanLimits(quint16(type));
        PRRangeSliced range;
        setupRange(range, points);
        range.updateSliceSize(EPRScanChannels(channel));
        QCOMPARE(int(range.getSlicesCount()), counts.size());
        QSignalSpy reached(&range, &PRRangeSliced::signalReachedEnd);
        int first = 0;
        for (int i = 0; i < counts.size(); ++i) {
            QVERIFY(!range.isReachedEnd());
            const QVector<quint64> slice = range.getNextSlice();
            // After each getNextSlice the last point index is the index of the first point of the
            // slice just returned, which is the running sum kept in first.
            QCOMPARE(range.getLastPointIndex(), first);
            QCOMPARE(slice.size(), counts.at(i));
            // getSliceFrequencies returns the same values as the slice just handed out.
            QCOMPARE(range.getSliceFrequencies(), slice);
            first += counts.at(i);
        }
        QCOMPARE(first, points);
        QVERIFY(range.isReachedEnd());
        // isReachedEnd was false before the last call and is true after it, and signalReachedEnd
        // fired once, on the call that handed out the last slice.
        QCOMPARE(reached.count(), 1);
        // The walk starts over; the flag stays until a rewind or a notifying change.
        range.getNextSlice();
        QCOMPARE(range.getLastPointIndex(), 0);
        QVERIFY(range.isReachedEnd());
        range.rewind(true);
        QVERIFY(!range.isReachedEnd());
    }

    void sliceFrequencies()
    {
        ZData::PR::updateScanLimits(100);
        PRRangeSliced range;
        setupRange(range, 1000);
        range.updateSliceSize(EPRScanChannels::S11);
        // 2000 MHz over 999 gaps gives 2002002.002002... Hz.
        QCOMPARE(range.getStep().toHz(), 2002002.002002002);
        const QVector<quint64> s1 = range.getNextSlice();
        // Each frequency is start + i * step cut to whole hertz: index 1 gives 1002002002.002,
        // stored as 1002002002.
        QCOMPARE(s1.mid(0, 3), (QVector<quint64>{1000000000, 1002002002, 1004004004}));
        const QVector<quint64> s2 = range.getNextSlice();
        // The second slice begins at index 255: 255 * 2002002.002 = 510510510.5 above 1 GHz,
        // truncated to 1510510510, which shows truncation rather than rounding.
        QCOMPARE(s2.first(), quint64(1510510510));
        range.getNextSlice();
        const QVector<quint64> s4 = range.getNextSlice();
        // Index 998 lies 1997997997.998 Hz above 1 GHz and is truncated to 2997997997; index 999
        // is exactly the stop.
        QCOMPARE(s4.mid(s4.size() - 2), (QVector<quint64>{2997997997, 3000000000}));

        QVector<quint64> all;
        // getFrequencies fills the whole list regardless of the walk, and its index 255 matches
        // the first value of the second slice.
        range.getFrequencies(all);
        QCOMPARE(all.size(), 1000);
        QCOMPARE(all.mid(255, 1).first(), s2.first());
        QCOMPARE(all.last(), quint64(3000000000));
    }

    // A frequency that would pass the stop by a fraction of a hertz is the stop.
    void lastFrequencyIsTheStop()
    {
        ZData::PR::updateScanLimits(100);
        PRRangeSliced range;
        range.setStart(TFrequency::fromHz(1000000), false);
        range.setStop(TFrequency::fromHz(1000010), false);
        range.setPoints(4, false); // step 3.333.. Hz
        range.updateSliceSize(EPRScanChannels::S11);
        // Truncation gives 1000003 and 1000006 for indexes 1 and 2, and the last point is exactly
        // the stop.
        QCOMPARE(range.getNextSlice(), (QVector<quint64>{1000000, 1000003, 1000006, 1000010}));
    }

    void revert()
    {
        ZData::PR::updateScanLimits(100);
        PRRangeSliced range;
        setupRange(range, 510);
        range.updateSliceSize(EPRScanChannels::S11);
        range.getNextSlice();
        const QVector<quint64> second = range.getNextSlice();
        // 510 points make two slices of 255, so the walk has reached its end after the second.
        QVERIFY(range.isReachedEnd());
        QTest::ignoreMessage(QtWarningMsg, "PRRangeSliced >> reverting from point index: 0 to last point index: 255");
        // The warning shows the walk index has already wrapped to 0 while the last point index is
        // still 255; reverting returns to 255.
        range.revertToLastPointIndex();
        QVERIFY(range.getSliceFrequencies().isEmpty());
        QVERIFY(!range.isReachedEnd());
        // Reverting empties the slice list and drops the reached-end flag, so the next call hands
        // out the second slice again.
        QCOMPARE(range.getNextSlice(), second);
        QCOMPARE(range.getLastPointIndex(), 255);
    }

    void rewind()
    {
        ZData::PR::updateScanLimits(100);
        PRRangeSliced range;
        setupRange(range, 1000);
        range.updateSliceSize(EPRScanChannels::S11);
        range.getNextSlice();
        range.getNextSlice();
        range.setHasData(true);
        QSignalSpy updated(&range, &PRRangeSliced::signalUpdated);
        QSignalSpy changed(&range, &PRRangeSliced::signalRangeChanged);
        // rewind(false) emits only signalUpdated and keeps hasData and the last point index 255
        // from the second slice.
        range.rewind(false);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 0);
        QVERIFY(range.hasData());
        QCOMPARE(range.getLastPointIndex(), 255);
        // rewind(true) also clears hasData and sets the last point index to 0, and the next slice
        // starts at index 0.
        range.rewind(true);
        QVERIFY(!range.hasData());
        QCOMPARE(range.getLastPointIndex(), 0);
        range.getNextSlice();
        QCOMPARE(range.getLastPointIndex(), 0);
    }
};

TOLVEX_TEST_MAIN(TestPRRangeSliced)
#include "tst_prrangesliced.moc"
