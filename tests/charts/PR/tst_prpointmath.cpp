/*
 * Checks the PointMath helpers that turn complex scan points into chart coordinates, along with
 * phase unwrapping, group delay, the distance-to-fault transform and peak search, min/max search
 * and axis ranges. Data-driven slots fill a table in a _data method, and the matching slot fetches
 * each row and compares it with Qt Test. A local helper builds reflection points in polar form,
 * and delayedSweep gives sweeps with a known delay, so expected delays, phases and fault positions
 * can be worked out by hand. Edge rows feed zero, unit, NaN and out-of-range inputs and mostly
 * expect the result at a bound of the given range.
 */
#include "charts/PR/prpointmath.h"
#include "charts/mappoints.h"
#include "tests/support/prdelayedsweep.h"
#include "tests/support/testmain.h"

#include <cmath>
#include <complex>

using namespace ZChart::PR;
using namespace ZChart::PR::PointMath;
using ZData::TScanPoint;

namespace {

// Builds a scan point from magnitude and angle. The angle goes from degrees to radians, the
// complex value is stored as float, and the frequency is truncated to whole hertz.
TScanPoint polarPoint(double frequency_hz, double magnitude, double degrees)
{
    const double a = degrees * PI / 180.0;
    return TScanPoint(quint64(frequency_hz), std::complex<float>(float(magnitude * std::cos(a)), float(magnitude * std::sin(a))));
}

} // namespace

using Range = QPair<double, double>;
using TolvexTest::delayedSweep;

// Each foo_data slot fills a table of rows, and Qt Test runs the slot foo of the same name once
// per row.
class TestPRPointMath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One point per chart type, with the ranges of the first layouts.
    void conversions_data()
    {
        QTest::addColumn<QPointF>("converted");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("tolerance");

        // A reflection of 0.5 at 30 degrees gives 20·log10(0.5) = -6.0206 dB and SWR
        // (1+0.5)/(1-0.5) = 3. Its Smith point is (0.5·cos30, 0.5·sin30), and its loss is
        // 10·log10(0.5) = -3.0103 dB, or -0.120412 when divided by 25. The impedance
        // 50·(1+Γ)/(1−Γ) comes to 97.656 + j65.104, with magnitude 117.379.
        const TScanPoint g = polarPoint(100e6, 0.5, 30.0);
        QTest::newRow("log mag") << logMag(g, -100, 20) << 100e6 << -6.0206 << 1e-3;
        QTest::newRow("lin mag") << linMag(g, -0.2, 1.0) << 100e6 << 0.5 << 1e-6;
        QTest::newRow("phase") << phase(g, -180, 180) << 100e6 << 30.0 << 1e-4;
        QTest::newRow("swr") << swr(g, 1, 13) << 100e6 << 3.0 << 1e-5;
        QTest::newRow("smith") << smith(g) << 0.4330127 << 0.25 << 1e-6;
        QTest::newRow("loss dB") << loss(g, EPRLossType::DB, 25, -1, 0) << 100e6 << -3.0103 << 1e-4;
        QTest::newRow("loss dB/m") << loss(g, EPRLossType::DB_PER_METER, 25, -1, 0) << 100e6 << -0.120412 << 1e-5;
        QTest::newRow("imp abs") << impAbs(g, 50, -100, 100) << 100e6 << 117.379 << 1e-2;
        QTest::newRow("imp re") << impRe(g, 50, -100, 100) << 100e6 << 97.656 << 1e-2;
        QTest::newRow("imp im") << impIm(g, 50, -100, 100) << 100e6 << 65.104 << 1e-2;

        // Edge values: a perfect match is -inf dB, drawn at the bottom; beyond-unit magnitudes.
        const TScanPoint zero(100000000, {0.0f, 0.0f});
        // A zero point is -inf dB, so the expected value is the lower bound: -100 for log
        // magnitude and -12.5 for loss.
        QTest::newRow("log mag of 0") << logMag(zero, -100, 20) << 100e6 << -100.0 << 0.0;
        QTest::newRow("loss of 0") << loss(zero, EPRLossType::DB_PER_METER, 25, -12.5, 0) << 100e6 << -12.5 << 0.0;
        // Magnitude 1.2 is expected back at radius about 0.99 on the 45 degree line
        // (0.7000357·√2), just inside the unit circle.
        QTest::newRow("smith |1.2|") << smith(polarPoint(1e6, 1.2, 45)) << 0.7000357 << 0.7000357 << 1e-5;
        // With |Γ| = 1, (1+|Γ|)/(1−|Γ|) has no finite value, so the upper bound 13 is expected.
        QTest::newRow("swr |1|") << swr(TScanPoint(1000000, {1.0f, 0.0f}), 1, 13) << 1e6 << 13.0 << 0.0;
        // 20·log10(177.83) is about 45 dB, above the upper bound, so the row expects exactly 30.
        QTest::newRow("log 45 dB") << logMag(polarPoint(1e6, 177.83, 0), -30, 30) << 1e6 << 30.0 << 0.0;
        QTest::newRow("lin [0,1] 1.5") << linMag(polarPoint(1e6, 1.5, 10), 0, 1) << 1e6 << 1.0 << 0.0;
        // When the lower bound 2 lies above the upper bound 1, the expected result is the lower
        // bound.
        QTest::newRow("lo above hi") << linMag(polarPoint(1e6, 0.1, 0), 2, 1) << 1e6 << 2.0 << 0.0;

        // No non-finite value leaves a conversion.
        const TScanPoint one(5000000, {1.0f, 0.0f});
        // Γ = 1 makes 1−Γ zero in 50·(1+Γ)/(1−Γ). The real part and magnitude are expected at the
        // upper bound 100, and the imaginary part at the lower bound -100.
        QTest::newRow("imp re z=1") << impRe(one, 50, -100, 100) << 5e6 << 100.0 << 0.0;
        QTest::newRow("imp abs z=1") << impAbs(one, 50, -100, 100) << 5e6 << 100.0 << 0.0;
        QTest::newRow("imp im z=1") << impIm(one, 50, -100, 100) << 5e6 << -100.0 << 0.0;
        // A divisor of 0 where 25 stood before gives no finite dB/m value, so the lower bound -7
        // is expected.
        QTest::newRow("loss cable 0") << loss(g, EPRLossType::DB_PER_METER, 0, -7, 0) << 100e6 << -7.0 << 0.0;
        // A NaN real part is expected to come out as each range's lower bound (SWR 1, phase -180),
        // and as the origin on the Smith chart.
        const TScanPoint nan_point(2000000, {std::nanf(""), 0.0f});
        QTest::newRow("log mag NaN") << logMag(nan_point, -100, 20) << 2e6 << -100.0 << 0.0;
        QTest::newRow("swr NaN") << swr(nan_point, 1, 13) << 2e6 << 1.0 << 0.0;
        QTest::newRow("phase NaN") << phase(nan_point, -180, 180) << 2e6 << -180.0 << 0.0;
        QTest::newRow("smith NaN") << smith(nan_point) << 0.0 << 0.0 << 0.0;
        QTest::newRow("imp NaN") << impRe(nan_point, 50, -100, 100) << 2e6 << -100.0 << 0.0;
    }

    void conversions()
    {
        QFETCH(QPointF, converted);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, tolerance);
        // X is allowed a relative floor of 1e-12·|x|, which is 1e-4 at 100 MHz. Y uses only the
        // row's absolute tolerance, so rows with tolerance 0 require exact values.
        QVERIFY2(std::fabs(converted.x() - x) <= std::max(tolerance, std::fabs(x) * 1e-12),
                 qPrintable(QString::number(converted.x(), 'g', 12)));
        QVERIFY2(std::fabs(converted.y() - y) <= tolerance, qPrintable(QString::number(converted.y(), 'g', 12)));
    }

    void mapPointsWritesInPlace()
    {
        // Two inputs go into a three-slot output. The test expects mapPoints to overwrite only the
        // first two slots and keep the size at 3.
        const QVector<TScanPoint> in{polarPoint(1e6, 0.1, 0), polarPoint(2e6, 0.2, 0)};
        QVector<QPointF> out(3, QPointF(-7, -7));
        // shared is an implicitly shared copy of out, so writing through out must detach it.
        const QVector<QPointF> shared = out;
        ZChart::mapPoints<TScanPoint, QPointF>(in, out, [](const TScanPoint& p) { return linMag(p, 0, 1); });
        QCOMPARE(out.size(), 3);
        // The expected value is double(0.1f) because polarPoint stores float components.
        QCOMPARE(out[0].y(), double(0.1f));
        QCOMPARE(out[1], QPointF(2e6, double(0.2f)));
        QCOMPARE(out[2], QPointF(-7, -7));
        QCOMPARE(shared[0], QPointF(-7, -7)); // detached, the copy is untouched
    }

    void unwrap_data()
    {
        QTest::addColumn<QVector<double>>("phases");
        QTest::addColumn<QVector<double>>("unwrapped");
        // A step between neighbours larger than π is undone by adding or subtracting 2π, and the
        // correction carries to all later values. In "two turns", -1.5 follows 2.5 (a step of -4)
        // and gets +2π. Then -2 follows 1.5 (a step of -3.5) and gets a second +2π.
        QTest::newRow("3, -3") << QVector<double>{3.0, -3.0} << QVector<double>{3.0, -3.0 + TWO_PI};
        QTest::newRow("down across -pi") << QVector<double>{-3.0, 3.0, 2.0} << QVector<double>{-3.0, 3.0 - TWO_PI, 2.0 - TWO_PI};
        QTest::newRow("two turns") << QVector<double>{0.0, 2.5, -1.5, 1.5, -2.0}
                                   << QVector<double>{0.0, 2.5, -1.5 + TWO_PI, 1.5 + TWO_PI, -2.0 + 2 * TWO_PI};
        // Steps of exactly ±π are left alone, so the threshold is strict.
        QTest::newRow("jump of -pi kept") << QVector<double>{1.0, 1.0 - PI} << QVector<double>{1.0, 1.0 - PI};
        QTest::newRow("jump of +pi kept") << QVector<double>{-1.0, -1.0 + PI} << QVector<double>{-1.0, -1.0 + PI};
        // A single value or an empty vector comes back unchanged.
        QTest::newRow("one value") << QVector<double>{2.0} << QVector<double>{2.0};
        QTest::newRow("none") << QVector<double>{} << QVector<double>{};
    }

    void unwrap()
    {
        QFETCH(QVector<double>, phases);
        QFETCH(QVector<double>, unwrapped);
        // unwrapPhase rewrites the vector in place.
        unwrapPhase(phases);
        QCOMPARE(phases.size(), unwrapped.size());
        for (int i = 0; i < phases.size(); ++i)
            QVERIFY2(std::fabs(phases[i] - unwrapped[i]) < 1e-9, qPrintable(QString::number(i)));
    }

    // e^(-j 2 pi f 4 ns) from 100 to 200 MHz: 4 ns everywhere, phase -144 to -288 degrees.
    void delayLine()
    {
        // The sweep has 101 points, 1 MHz apart. Its phase is -360·f·4 ns, which is -144 degrees
        // at 100 MHz and -288 at 200 MHz. Delays are expected in ns, one per point.
        const QVector<TScanPoint> sweep = delayedSweep(100e6, 200e6, 101, 4e-9);
        QVector<QPointF> delay;
        groupDelay(sweep, delay);
        QCOMPARE(delay.size(), 101);
        for (const QPointF& p : delay)
            QVERIFY2(std::fabs(p.y() - 4.0) <= 1e-3, qPrintable(QString::number(p.y(), 'f', 6)));
        QCOMPARE(delay.first().x(), 100e6);

        QVector<QPointF> unwrapped;
        unwrappedPhaseDegrees(sweep, unwrapped);
        QVERIFY(std::fabs(unwrapped.first().y() + 144.0) < 1e-3);
        QVERIFY(std::fabs(unwrapped.last().y() + 288.0) < 1e-3);
        // Strictly falling values show that no wrap is left after unwrapping.
        for (int i = 1; i < unwrapped.size(); ++i)
            QVERIFY(unwrapped[i].y() < unwrapped[i - 1].y());
    }

    void groupDelayEdges_data()
    {
        QTest::addColumn<QVector<TScanPoint>>("points");
        QTest::addColumn<QVector<double>>("delays");
        // Magnitude 1 means only the phase counts. A 90 degree fall over 1 MHz is 90/(360·1e6) s =
        // 250 ns.
        const auto at = [](double f, double degrees) { return polarPoint(f, 1.0, degrees); };
        QTest::newRow("0,-90,-180 at 1 MHz") << QVector<TScanPoint>{at(1e6, 0), at(2e6, -90), at(3e6, -180)}
                                             << QVector<double>{250, 250, 250};
        // Two points at the same frequency: the delay of the previous difference (0 at the start).
        QTest::newRow("repeated frequency") << QVector<TScanPoint>{at(1e6, 0), at(1e6, -10), at(2e6, -100), at(2e6, -120), at(3e6, -210)}
                                            << QVector<double>{0, 250, 250, 250, 250};
        QTest::newRow("one point") << QVector<TScanPoint>{at(1e6, 0)} << QVector<double>{0};
        QTest::newRow("no point") << QVector<TScanPoint>{} << QVector<double>{};
    }

    void groupDelayEdges()
    {
        QFETCH(QVector<TScanPoint>, points);
        QFETCH(QVector<double>, delays);
        // out starts with 7 stale entries, so the size check shows that groupDelay sizes it to the
        // input.
        QVector<QPointF> out(7);
        groupDelay(points, out);
        QCOMPARE(out.size(), delays.size());
        for (int i = 0; i < out.size(); ++i) {
            QVERIFY2(std::fabs(out[i].y() - delays[i]) < 1e-3, qPrintable(QString::number(out[i].y())));
            // Each delay is expected at its own point's frequency.
            QCOMPARE(out[i].x(), double(points[i].frequency_hz));
        }
    }

    // An open at one-way 80 ns (round trip 160 ns) seen from 100 to 740 MHz in 129 points.
    void distanceToFault()
    {
        // The sweep has 129 points, 5 MHz apart. 1/(5 MHz) = 200 ns, and the expected time span is
        // half of that, 100 ns.
        QVector<TScanPoint> sweep = delayedSweep(100e6, 740e6, 129, 160e-9);
        const double t = dtfTimeSpanNs(sweep);
        QVERIFY(std::fabs(t - 100.0) < 1e-9);
        // The transform works in place and pads the 129 points to 256.
        transformDTF(sweep);
        QCOMPARE(sweep.size(), 256);
        QVector<QPointF> out;
        dtfPoints(sweep, t, -95, 5, out);
        QCOMPARE(out.size(), 256);
        QPair<int, int> min_max;
        findMinMax(out, min_max);
        // Bin 205 lies at 205·100/256 = 80.078125 ns, the closest bin to the 80 ns open.
        QCOMPARE(min_max.second, 205);
        QVERIFY(std::fabs(out[205].x() - 80.078125) < 1e-9);
        QVERIFY2(std::fabs(out[205].y() + 0.15) <= 0.05, qPrintable(QString::number(out[205].y())));
        // The distance domain scales the same axis.
        QVector<QPointF> metres;
        // Multiplying the span by 0.66·SPEED_OF_LIGHT/1e9 moves bin 205 to 15.84 on the new axis.
        dtfPoints(sweep, t * 0.66 * SPEED_OF_LIGHT / 1e9, -95, 5, metres);
        QVERIFY(std::fabs(metres[205].x() - 15.84) < 0.005);

        QVector<int> peaks;
        // Over the full 0–100 span, the strongest peak is expected first.
        findDTFPeaks(out, 0.0, 100.0, peaks);
        QVERIFY(!peaks.isEmpty());
        QCOMPARE(peaks.first(), 205);
    }

    void dtfSizes_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("nfft");
        // The expected size is the next power of two not below the count: 201 becomes 256, 256
        // stays, and 1 and 0 are kept.
        QTest::newRow("201") << 201 << 256;
        QTest::newRow("256") << 256 << 256;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("0") << 0 << 0;
    }

    void dtfSizes()
    {
        QFETCH(int, points);
        QFETCH(int, nfft);
        // At least two points are asked from delayedSweep, then mid trims the sweep to the row's
        // count, so inputs of 0 and 1 point can be built.
        QVector<TScanPoint> sweep = delayedSweep(1e6, 2e6, std::max(points, 2), 0).mid(0, points);
        transformDTF(sweep);
        QCOMPARE(sweep.size(), nfft);
    }

    // A zero response is -inf dB: drawn at the lower end of the DTF range.
    void dtfSilence()
    {
        QVector<TScanPoint> zeros(4, TScanPoint(1000000, {0.0f, 0.0f}));
        transformDTF(zeros);
        QVector<QPointF> out;
        dtfPoints(zeros, 10.0, -95, 5, out);
        for (const QPointF& p : out)
            QCOMPARE(p.y(), -95.0);
        // Four points over a span of 10 give an x step of 2.5, so index 2 sits at 5.
        QCOMPARE(out[2].x(), 5.0);
    }

    // T 100 ns, 256 points: dx 0.390625, start 10 -> first 25, span 50 -> 128 points, h = 9.
    void dtfPeakWindow()
    {
        // y rises with the index, so the highest values sit at the window's upper end.
        QVector<QPointF> series(256);
        for (int i = 0; i < 256; ++i)
            series[i] = QPointF(100.0 * i / 256, double(i));
        series[24].setY(1000); // just before the window
        series[153].setY(1000); // just after it
        QVector<int> peaks;
        findDTFPeaks(series, 10.0, 50.0, peaks);
        // The peaks are ten points apart, from index 152 downward, each keeping 9 neighbours clear
        // on both sides. The list stops at ten even though points down to 32 would keep that
        // spacing.
        QCOMPARE(peaks, (QVector<int>{152, 142, 132, 122, 112, 102, 92, 82, 72, 62}));

        // A window of three points with h = 0: three peaks, then nothing is left.
        findDTFPeaks(series, 10.0, 1.2, peaks);
        // 1.2/0.390625 ≈ 3.07 gives a window of three points, 25 to 27.
        QCOMPARE(peaks, (QVector<int>{27, 26, 25}));
        // A window beyond the series, or a series without X step, finds nothing.
        findDTFPeaks(series, 500.0, 50.0, peaks);
        // peaks is reused, so an empty result after a full one shows the output is replaced.
        QVERIFY(peaks.isEmpty());
        QVector<QPointF> flat(5, QPointF(1.0, 0.0));
        // Every x is equal, so the X step is zero.
        findDTFPeaks(flat, 0.0, 50.0, peaks);
        QVERIFY(peaks.isEmpty());
        // The window's start is clamped to the series: a negative start begins at point 0.
        findDTFPeaks(series, -5.0, 1.2, peaks);
        QCOMPARE(peaks, (QVector<int>{2, 1, 0}));
    }

    void minMax_data()
    {
        QTest::addColumn<QVector<double>>("ys");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // On ties, the minimum is expected at its first index (0, not 2) and the maximum at its
        // last (3, not 1). In "falling", the minimum is expected at 2, not 3.
        QTest::newRow("1,3,1,3") << QVector<double>{1, 3, 1, 3} << 0 << 3;
        QTest::newRow("falling") << QVector<double>{5, 4, -2, -2} << 2 << 0;
        QTest::newRow("one") << QVector<double>{7} << 0 << 0;
        // An empty input is expected to write 0,0 over the preset -1,-1.
        QTest::newRow("none") << QVector<double>{} << 0 << 0;
    }

    void minMax()
    {
        QFETCH(QVector<double>, ys);
        QFETCH(int, min);
        QFETCH(int, max);
        QVector<QPointF> points;
        for (int i = 0; i < ys.size(); ++i)
            points.append(QPointF(i, ys[i]));
        QPair<int, int> found(-1, -1);
        findMinMax(points, found);
        QCOMPARE(found.first, min);
        QCOMPARE(found.second, max);
    }

    void axisRules_data()
    {
        QTest::addColumn<Range>("range");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        // The reference is centred with three steps on each side: 0±30, -40±60 gives -100..20,
        // 0.4±0.6 gives -0.2..1.0, and 0±180.
        QTest::newRow("log ref 0 step 10") << gridRange(0, 10, 7) << -30.0 << 30.0;
        QTest::newRow("log first layout") << gridRange(-40, 20, 7) << -100.0 << 20.0;
        QTest::newRow("lin first layout") << gridRange(0.4, 0.2, 7) << -0.2 << 1.0;
        QTest::newRow("phase first layout") << gridRange(0, 60, 7) << -180.0 << 180.0;
        // Ranges wholly below zero are stretched up to 0. Flat ranges are widened by 1 on each
        // side, except flat 0, which gives -1..0. A range across zero is kept.
        QTest::newRow("fit flat 0") << fitRange(0, 0) << -1.0 << 0.0;
        QTest::newRow("fit loss") << fitRange(-12.5, -0.2) << -12.5 << 0.0;
        QTest::newRow("fit imp im") << fitRange(-20, -5) << -20.0 << 0.0;
        QTest::newRow("fit flat 50") << fitRange(50, 50) << 49.0 << 51.0;
        QTest::newRow("fit flat 4 ns") << fitRange(4, 4) << 3.0 << 5.0;
        QTest::newRow("fit unwrap") << fitRange(-288, -144) << -288.0 << 0.0;
        QTest::newRow("fit across 0") << fitRange(-3, 8) << -3.0 << 8.0;
    }

    void axisRules()
    {
        QFETCH(Range, range);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QVERIFY(std::fabs(range.first - lower) < 1e-12);
        QVERIFY(std::fabs(range.second - upper) < 1e-12);
    }

    void swrRule()
    {
        double ref = 0;
        // 2 ± 3·0.5 gives 0.5..3.5, which dips below 1, so it is shifted to 1..4 and ref becomes
        // the centre, 2.5. Likewise 6±6 becomes 1..13 with ref 7. 20±6 gives 14..26, which fits,
        // so ref stays 20.
        QCOMPARE(swrRange(2, 0.5, 7, &ref), qMakePair(1.0, 4.0));
        QCOMPARE(ref, 2.5);
        QCOMPARE(swrRange(6, 2, 7, &ref), qMakePair(1.0, 13.0));
        QCOMPARE(ref, 7.0);
        QCOMPARE(swrRange(20, 2, 7, &ref), qMakePair(14.0, 26.0));
        QCOMPARE(ref, 20.0);
    }
};

TOLVEX_TEST_MAIN(TestPRPointMath)
#include "tst_prpointmath.moc"
