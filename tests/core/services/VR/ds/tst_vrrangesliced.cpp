// The VR scan range: the window setters inside the VR limits, the limits guard, and the slice walk
// in requests of at most 124 points, before and after the instrument has started.

#include "core/services/VR/ds/vrrangesliced.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

using ZCommon::TFrequency;
using ZData::VR::DS::VRRangeSliced;

namespace {

// Checks how VRRangeSliced clamps and derives its start, stop, center, span, step and point count,
// how it refuses or applies limits, and how it hands out frequency slices over a pass. Each slot
// builds a fresh range, usually seeds it through setupRange, then drives one setter or the slice
// walk. A range only knows its 124-point slice size after setDeviceSliceSize, so slots that count
// or walk slices call it first. QSignalSpy objects or connected lambdas are attached after
// seeding, so they see only the call under test.
TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

// start..stop MHz with the given points, set without notification.
void setupRange(VRRangeSliced& range, int points, double start_mhz = 1000, double stop_mhz = 3000)
{
    // Every call passes false, so seeding emits nothing; spies made afterwards start at zero.
    range.setStart(mhz(start_mhz), false);
    range.setStop(mhz(stop_mhz), false);
    range.setPoints(points, false);
}

} // namespace

class TestVRRangeSliced : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newInstance()
    {
        VRRangeSliced range;
        // The default limits are 1..6200 MHz, so the widest span is 6200 - 1 = 6199 MHz.
        QCOMPARE(range.getMin(), mhz(1));
        QCOMPARE(range.getMax(), mhz(6200));
        QCOMPARE(range.getMaxSpan(), mhz(6199));
        QCOMPARE(range.getPoints(), 0);
        QVERIFY(!range.hasData());
        QVERIFY(!range.isReachedEnd());
        TFrequency min, max;
        range.getStartLimits(min, max);
        QCOMPARE(min, mhz(1));
        QCOMPARE(max, mhz(6200));
        range.getSpanLimits(min, max);
        // Start limits equal the whole limits, while span limits run from a zero frequency up to
        // the maximum span.
        QCOMPARE(min, TFrequency());
        QCOMPARE(max, mhz(6199));
    }

    // Each row starts from 1000..3000 MHz (center 2000, span 2000), 101 points, limits 1..6200 MHz.
    void setters_data()
    {
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("value"); // MHz
        QTest::addColumn<double>("span_before"); // MHz, set through setSpan first when > 0
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<double>("span");
        // Start strictly above stop pushes stop to start plus the old span (3500 + 2000 = 5500),
        // cut at max (5000 + 2000 = 7000 becomes 6200, span 1200); start equal to stop leaves a
        // zero span. Stop at or below start pulls start to stop minus the old span, cut at min
        // (1000 - 2000 becomes 1). Center keeps the span only as far as both limits allow, e.g.
        // center 10 with span 100 gives half span min(50, 10 - 1) = 9, so 1..19. Span 5000 around
        // center 2000 would cross 1 MHz, so the window slides to 1..5001.
        QTest::newRow("start above max") << "start" << 7000.0 << 0.0 << 6200.0 << 6200.0 << 0.0;
        QTest::newRow("start onto stop") << "start" << 3000.0 << 0.0 << 3000.0 << 3000.0 << 0.0;
        QTest::newRow("start above stop keeps span") << "start" << 3500.0 << 0.0 << 3500.0 << 5500.0 << 2000.0;
        QTest::newRow("start above stop cut at max") << "start" << 5000.0 << 0.0 << 5000.0 << 6200.0 << 1200.0;
        QTest::newRow("start below min") << "start" << 0.5 << 0.0 << 1.0 << 3000.0 << 2999.0;
        QTest::newRow("stop onto start") << "stop" << 1000.0 << 0.0 << 1.0 << 1000.0 << 999.0;
        QTest::newRow("stop below start cut at min") << "stop" << 500.0 << 0.0 << 1.0 << 500.0 << 499.0;
        QTest::newRow("stop above max") << "stop" << 9000.0 << 0.0 << 1000.0 << 6200.0 << 5200.0;
        QTest::newRow("center 10 MHz span 100") << "center" << 10.0 << 100.0 << 1.0 << 19.0 << 18.0;
        QTest::newRow("center near max") << "center" << 6100.0 << 0.0 << 6000.0 << 6200.0 << 200.0;
        QTest::newRow("center above max") << "center" << 7000.0 << 0.0 << 6200.0 << 6200.0 << 0.0;
        QTest::newRow("span above max span") << "span" << 10000.0 << 0.0 << 1.0 << 6200.0 << 6199.0;
        QTest::newRow("span past max moves center") << "span" << 5000.0 << 0.0 << 1.0 << 5001.0 << 5000.0;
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
        VRRangeSliced range;
        setupRange(range, 101);
        // Only the center rows need a narrower starting span than the seeded 2000 MHz.
        if (span_before > 0)
            range.setSpan(mhz(span_before), false);
        QSignalSpy updated(&range, &VRRangeSliced::signalUpdated);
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
        // The step is span / (points - 1), i.e. span / 100 for 101 points. A zero span reports a
        // step of 0.001 Hz rather than zero.
        QCOMPARE(range.getCenter().toMHz(), start + span / 2);
        QCOMPARE(range.getStep().toHz(), span == 0 ? 0.001 : span * 1e6 / 100.0);
        QCOMPARE(range.isZeroSpan(), span == 0);
        // Passing false to any setter must not emit signalUpdated, even when clamping moved other
        // values.
        QCOMPARE(updated.count(), 0);
    }

    void points_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("slices"); // after start-up
        // Fewer than 2 points is stored as 2 and more than 1000 as 1000. The slice count is points
        // / 124 rounded up, e.g. 1000 gives eight full slices (992 points) plus one of 8, so 9.
        QTest::newRow("-1") << -1 << 2 << 1;
        QTest::newRow("0") << 0 << 2 << 1;
        QTest::newRow("1") << 1 << 2 << 1;
        QTest::newRow("2") << 2 << 2 << 1;
        QTest::newRow("3") << 3 << 3 << 1;
        QTest::newRow("124") << 124 << 124 << 1;
        QTest::newRow("125") << 125 << 125 << 2;
        QTest::newRow("1000") << 1000 << 1000 << 9;
        QTest::newRow("1001") << 1001 << 1000 << 9;
        QTest::newRow("5000") << 5000 << 1000 << 9;
    }
    void points()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        QFETCH(int, slices);
        VRRangeSliced range;
        // Called before setPoints so that getSlicesCount uses the 124-point slice size.
        range.setDeviceSliceSize();
        range.setPoints(given, false);
        QCOMPARE(range.getPoints(), stored);
        QCOMPARE(int(range.getSlicesCount()), slices);
    }

    // A span of 2^32 Hz is a span: no 32-bit wrap-around calls it zero.
    void zeroSpan_data()
    {
        QTest::addColumn<double>("span_hz");
        QTest::addColumn<bool>("zero");
        QTest::newRow("0 Hz") << 0.0 << true;
        // Spans below 1 Hz, such as 0.5 Hz, count as zero; 1 Hz already does not.
        QTest::newRow("0.5 Hz") << 0.5 << true;
        QTest::newRow("1 Hz") << 1.0 << false;
        QTest::newRow("2^32 Hz") << 4294967296.0 << false;
        QTest::newRow("2^32 + 0.5 Hz") << 4294967296.5 << false;
    }
    void zeroSpan()
    {
        QFETCH(double, span_hz);
        QFETCH(bool, zero);
        VRRangeSliced range;
        setupRange(range, 1000);
        range.setSpan(TFrequency::fromHz(span_hz), false);
        QCOMPARE(range.getSpan().toHz(), span_hz);
        QCOMPARE(range.isZeroSpan(), zero);
        // A zero span still yields one frequency for each of the 1000 points, all equal to start
        // in whole Hz.
        if (span_hz == 0) {
            QCOMPARE(range.getStep().toHz(), 0.001);
            QVector<quint64> all;
            range.getFrequencies(all);
            QCOMPARE(all.size(), 1000);
            QCOMPARE(all.first(), range.getStart().toWholeHz());
            QCOMPARE(all.last(), range.getStart().toWholeHz());
        }
    }

    void limits()
    {
        VRRangeSliced range;
        setupRange(range, 101);
        // The expected warning must be registered before the call that prints it. Limits with
        // minimum above maximum are refused and the old 1..6200 MHz limits stay.
        QTest::ignoreMessage(QtWarningMsg,
                             "VRRangeSliced >> refusing limits, minimum 6200000000 Hz is above maximum 1000000 Hz");
        range.setLimits(mhz(6200), mhz(1));
        QCOMPARE(range.getMin(), mhz(1));
        QCOMPARE(range.getMax(), mhz(6200));
        QCOMPARE(range.getMaxSpan(), mhz(6199));

        // New limits alone leave the range as it was until it is clamped, with one notification.
        QSignalSpy updated(&range, &VRRangeSliced::signalUpdated);
        QSignalSpy changed(&range, &VRRangeSliced::signalRangeChanged);
        // setLimits alone neither moves the range nor notifies; clampToLimits(true) then fits
        // 1000..3000 into 1500..2500 and emits one signalUpdated and one signalRangeChanged.
        range.setLimits(mhz(1500), mhz(2500));
        QCOMPARE(range.getStart(), mhz(1000));
        QCOMPARE(updated.count(), 0);
        range.clampToLimits(true);
        QCOMPARE(range.getStart(), mhz(1500));
        QCOMPARE(range.getStop(), mhz(2500));
        QCOMPARE(range.getSpan(), mhz(1000));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(changed.count(), 1);
        TFrequency min, max;
        // After clamping, the center may move anywhere inside the new limits.
        range.getCenterLimits(min, max);
        QCOMPARE(min, mhz(1500));
        QCOMPARE(max, mhz(2500));
    }

    // 1000..3000 MHz, 1000 points after start-up: eight slices of 124 and one of 8.
    void sliceWalk()
    {
        VRRangeSliced range;
        range.setDeviceSliceSize();
        setupRange(range, 1000);
        // 2000 MHz over 999 steps gives 2002002.002 Hz per point.
        QCOMPARE(range.getStep().toHz(), 2002002.002002002);
        QCOMPARE(range.getSliceSize(), quint16(124));
        QCOMPARE(range.getSlicesCount(), quint16(9));
        QSignalSpy reached(&range, &VRRangeSliced::signalReachedEnd);
        QVector<quint64> all;
        range.getFrequencies(all);
        QList<QVector<quint64>> slices;
        for (int i = 0; i < 9; ++i) {
            QVERIFY(!range.isReachedEnd());
            const QVector<quint64> slice = range.getNextSlice();
            // getLastPointIndex names the first point of the slice just handed out: 0, 124, ...,
            // 992.
            QCOMPARE(range.getLastPointIndex(), i * 124);
            QCOMPARE(slice.size(), i < 8 ? 124 : 8);
            QCOMPARE(range.getSliceFrequencies(), slice);
            // Slices are consecutive pieces of the full frequency list, with no gaps or overlaps.
            QCOMPARE(slice, all.mid(i * 124, slice.size()));
            slices << slice;
        }
        QVERIFY(range.isReachedEnd());
        QCOMPARE(reached.count(), 1);
        // After the last slice the walk wraps to point 0, and signalReachedEnd fires once.
        QCOMPARE(range.getPointIndex(), 0);
        // Frequencies are cut to whole Hz, not rounded: point 992 is 1000000000 + 992 ×
        // 2002002.002 = 2985985985.98, listed as 2985985985.
        QCOMPARE(slices.at(0).mid(0, 3), (QVector<quint64>{1000000000, 1002002002, 1004004004}));
        QCOMPARE(slices.at(1).first(), quint64(1248248248));
        QCOMPARE(slices.at(8).first(), quint64(2985985985));
        QCOMPARE(slices.at(8).last(), quint64(3000000000));

        // The next pass starts at point 0 and the flag stays.
        QCOMPARE(range.getNextSlice(), slices.at(0));
        QCOMPARE(range.getLastPointIndex(), 0);
        QVERIFY(range.isReachedEnd());
        QCOMPARE(reached.count(), 1);
    }

    void revertAfterLastSlice()
    {
        VRRangeSliced range;
        range.setDeviceSliceSize();
        setupRange(range, 1000);
        for (int i = 0; i < 9; ++i)
            range.getNextSlice();
        QVERIFY(range.isReachedEnd());
        // Reverting puts the point index back at the last slice (992), clears the held slice
        // frequencies and reached-end, so the final 8-point slice is handed out again and sets the
        // flag anew.
        QTest::ignoreMessage(QtWarningMsg, "VRRangeSliced >> reverting from point index: 0 to last point index: 992");
        range.revertToLastPointIndex();
        QVERIFY(range.getSliceFrequencies().isEmpty());
        QVERIFY(!range.isReachedEnd());
        QCOMPARE(range.getPointIndex(), 992);
        QCOMPARE(range.getNextSlice().size(), 8);
        QCOMPARE(range.getLastPointIndex(), 992);
        QVERIFY(range.isReachedEnd());
    }

    // Before the instrument has started, no slice carries more than a request takes, and none is
    // empty: every point of the pass is handed out once.
    void slicesBeforeStartUp_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("points_set");
        QTest::newRow("points never set") << 0 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("124") << 124 << true;
        QTest::newRow("125") << 125 << true;
        QTest::newRow("1000") << 1000 << true;
    }
    void slicesBeforeStartUp()
    {
        QFETCH(int, points);
        QFETCH(bool, points_set);
        VRRangeSliced range;
        range.setStart(mhz(1000), false);
        range.setStop(mhz(3000), false);
        if (points_set)
            range.setPoints(points, false);
        // Without setDeviceSliceSize the slice size stays unknown, yet slices are still capped at
        // 124 points.
        QCOMPARE(range.getSliceSize(), VRRangeSliced::UNKNOWN_SLICE_SIZE);
        int handed_out = 0;
        do {
            const QVector<quint64> slice = range.getNextSlice();
            QVERIFY(!slice.isEmpty());
            QVERIFY(slice.size() <= 124);
            QCOMPARE(range.getLastPointIndex(), handed_out);
            handed_out += slice.size();
        } while (!range.isReachedEnd() && handed_out < 2000);
        // With points never set, a pass hands out a single point and the slice count stays 0.
        // Otherwise the count is points / 124 rounded up, e.g. 125 gives 2.
        QCOMPARE(handed_out, points_set ? points : 1);
        QCOMPARE(int(range.getSlicesCount()), points_set ? (points + 123) / 124 : 0);
    }

    // A notifying change: signalUpdated, then the walk restarts (seen by signalRangeChanged's
    // listeners), has-data and reached-end cleared.
    void notifyingChange()
    {
        VRRangeSliced range;
        range.setDeviceSliceSize();
        // 125 points make slices of 124 and 1, so two requests finish the pass.
        setupRange(range, 125);
        range.getNextSlice();
        range.getNextSlice();
        QVERIFY(range.isReachedEnd());
        range.setHasData(true);
        QStringList order;
        connect(&range, &VRRangeSliced::signalUpdated, this, [&] {
            // Records the walk position at the moment signalUpdated fires; 124 shows that the walk
            // has not yet restarted.
            order << QStringLiteral("updated@%1").arg(range.getLastPointIndex());
        });
        connect(&range, &VRRangeSliced::signalRangeChanged, this, [&] {
            order << QStringLiteral("changed@%1:%2:%3")
                         .arg(range.getLastPointIndex())
                         .arg(range.hasData())
                         .arg(range.isReachedEnd());
        });
        // 300 points need 300 / 124 rounded up = 3 slices.
        range.setPoints(300, true);
        QCOMPARE(order, (QStringList{"updated@124", "changed@0:0:0"}));
        QCOMPARE(range.getSlicesCount(), quint16(3));

        // A rewind notifies without the range change; only a full one forgets the data.
        range.getNextSlice();
        range.getNextSlice();
        range.setHasData(true);
        order.clear();
        // rewind(false) emits only signalUpdated, still at index 124, then resets the point index
        // to 0 and keeps has-data; rewind(true) also clears has-data.
        range.rewind(false);
        QCOMPARE(order, QStringList{"updated@124"});
        QCOMPARE(range.getPointIndex(), 0);
        QVERIFY(range.hasData());
        range.rewind(true);
        QVERIFY(!range.hasData());
    }
};

TOLVEX_TEST_MAIN(TestVRRangeSliced)
#include "tst_vrrangesliced.moc"
