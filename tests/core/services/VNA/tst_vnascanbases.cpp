// The scan pieces the vector classes share: the step math, the accumulator's averaging over sweeps
// and the processor's pipeline replacement.

#include "core/services/VNA/ds/ascanaccumulator.h"
#include "core/services/VNA/ds/stepmath.h"
#include "core/services/abstract/apipeline.h"
#include "core/services/abstract/tscanprocessor.h"
#include "tests/support/testmain.h"

#include <complex>

using ZData::TScanPoint;
namespace StepMath = ZData::VNA::DS::StepMath;

namespace {

// An accumulator whose range always holds `points` points.
class FixedRangeAccumulator : public ZData::VNA::DS::AScanAccumulator
{
public:
    explicit FixedRangeAccumulator(int points) : _points(points) {}
    QString tag() const override { return QStringLiteral("FixedRangeAccumulator"); }

protected:
    // The accumulator takes its point count from this override, held fixed here.
    int rangePoints() const override { return _points; }

private:
    int _points;
};

// Adds the slice [start, start + count) of constant value.
void addConstant(ZData::VNA::DS::AScanAccumulator& acc, int start, int count, float value)
{
    QVector<TScanPoint> points;
    for (int i = 0; i < count; ++i)
        points.append(TScanPoint(quint64(1000000 + start + i), {value, 0.0f}));
    acc.addPoints(points, quint16(start), quint16(count));
}

// Multiplies every value by 2.
class DoubleStep : public ZData::IPipelineStep<TScanPoint>
{
public:
    // Scales each complex value in place.
    void process(QVector<TScanPoint>& data) override
    {
        for (TScanPoint& point : data)
            point.value *= 2.0f;
    }
};

// Adds nothing to APipeline; it only gives TScanProcessor a concrete pipeline type.
class TestPipeline : public ZData::APipeline<TScanPoint>
{
};

} // namespace

class TestVNAScanBases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elDelay_data()
    {
        QTest::addColumn<int>("delay_ps");
        QTest::addColumn<double>("frequency_hz");
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<float>("want_re");
        QTest::addColumn<float>("want_im");
        // The phase turns by frequency times delay: 1e9 Hz × 250 ps = 0.25 turn, so 1 + 0j rotates
        // to 0 + 1j.
        QTest::newRow("quarter turn") << 250 << 1e9 << 1.0f << 0.0f << 0.0f << 1.0f;
        // 500e6 Hz × 1000 ps = 0.5 turn, which negates the value up to float rounding.
        QTest::newRow("half turn") << 1000 << 500e6 << 0.5f << 0.25f << -0.5000001f << -0.2499999f;
        // A negative delay rotates the other way.
        QTest::newRow("negative delay") << -123 << 2.5e9 << 0.6f << -0.2f << -0.3991738f << -0.4905714f;
        // 9999 ps is the largest delay the scan service keeps.
        QTest::newRow("largest delay") << 9999 << 3e9 << 0.3f << 0.4f << 0.3074840f << 0.3942761f;
        QTest::newRow("no delay") << 0 << 6e9 << 0.3f << -0.7f << 0.3f << -0.7f;
    }
    void elDelay()
    {
        QFETCH(int, delay_ps);
        QFETCH(double, frequency_hz);
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(float, want_re);
        QFETCH(float, want_im);
        // The frequency is cut to whole Hz; the delay is in picoseconds.
        const std::complex<float> got = StepMath::elDelay({re, im}, quint64(frequency_hz), delay_ps);
        // A 2e-6 tolerance absorbs float rounding; the message prints nine digits.
        QVERIFY2(std::abs(got.real() - want_re) <= 2e-6f, qPrintable(QString::number(got.real(), 'g', 9)));
        QVERIFY2(std::abs(got.imag() - want_im) <= 2e-6f, qPrintable(QString::number(got.imag(), 'g', 9)));
    }

    void refResist_data()
    {
        QTest::addColumn<float>("re");
        QTest::addColumn<float>("im");
        QTest::addColumn<float>("ohm");
        QTest::addColumn<float>("want_re");
        QTest::addColumn<float>("want_im");
        // A 50 ohm match seen against 100 ohm becomes (50 - 100)/(50 + 100) = -1/3.
        QTest::newRow("match to 100") << 0.0f << 0.0f << 100.0f << -0.3333333f << 0.0f;
        // Against 25 ohm: (50 - 25)/(50 + 25) = 1/3.
        QTest::newRow("match to 25") << 0.0f << 0.0f << 25.0f << 0.3333333f << 0.0f;
        QTest::newRow("complex to 75") << 0.5f << -0.25f << 75.0f << 0.3169231f << -0.2953846f;
        // A reflection of exactly 1 stays 1 at any resistance.
        QTest::newRow("open stays open") << 1.0f << 0.0f << 75.0f << 1.0f << 0.0f;
        // At 50 ohm the value comes back unchanged.
        QTest::newRow("50 keeps the value") << 0.2f << 0.6f << 50.0f << 0.2f << 0.6f;
    }
    void refResist()
    {
        QFETCH(float, re);
        QFETCH(float, im);
        QFETCH(float, ohm);
        QFETCH(float, want_re);
        QFETCH(float, want_im);
        const std::complex<float> got = StepMath::refResist({re, im}, ohm);
        // Checked first, so that a NaN is reported as such rather than through the tolerance
        // checks.
        QVERIFY(std::isfinite(got.real()) && std::isfinite(got.imag()));
        QVERIFY2(std::abs(got.real() - want_re) <= 1e-6f, qPrintable(QString::number(got.real(), 'g', 9)));
        QVERIFY2(std::abs(got.imag() - want_im) <= 1e-6f, qPrintable(QString::number(got.imag(), 'g', 9)));
    }

    // Window 3, 1000 points in slices of 124 (the last of 8), sweeps of constant 1, 2, 4, 8: what the
    // first and the last slice of each sweep hand out.
    void averagingOverSweeps_data()
    {
        QTest::addColumn<int>("sweep");
        QTest::addColumn<float>("first_slice");
        QTest::addColumn<float>("last_slice");
        // During the first sweep there is nothing earlier to average with, so the raw 1 is shown.
        QTest::newRow("first: raw") << 0 << 1.0f << 1.0f;
        // During the second sweep the first slice still shows the first sweep's 1; the last shows
        // (1 + 2)/2 = 1.5.
        QTest::newRow("second: first sweep, then both") << 1 << 1.0f << 1.5f;
        // Third sweep: the first slice shows 1.5, the last (1 + 2 + 4)/3 = 2.3333333.
        QTest::newRow("third") << 2 << 1.5f << 2.3333333f;
        // Fourth sweep: the sweep of 1 leaves the window, giving (2 + 4 + 8)/3 = 4.6666665 on both
        // slices.
        QTest::newRow("fourth: window full") << 3 << 4.6666665f << 4.6666665f;
    }
    void averagingOverSweeps()
    {
        QFETCH(int, sweep);
        QFETCH(float, first_slice);
        QFETCH(float, last_slice);
        FixedRangeAccumulator acc(1000);
        acc.setWindowSize(3);
        acc.setAveragingEnabled(true);
        const float values[] = {1.0f, 2.0f, 4.0f, 8.0f};
        float first = 0.0f;
        float last = 0.0f;
        for (int s = 0; s <= sweep; ++s) {
            // Starts 0, 124, …, 992 make nine slices, the last holding 8 points.
            for (int start = 0; start < 1000; start += 124) {
                const int count = std::min(124, 1000 - start);
                addConstant(acc, start, count, values[s]);
                // Reads the slice's own first point right after it is added.
                const float shown = acc.getOutput().at(start).value.real();
                if (start == 0)
                    first = shown;
                last = shown;
            }
        }
        QCOMPARE(acc.getOutput().size(), 1000);
        QVERIFY2(std::abs(first - first_slice) <= 1e-6f, qPrintable(QString::number(first, 'g', 9)));
        QVERIFY2(std::abs(last - last_slice) <= 1e-6f, qPrintable(QString::number(last, 'g', 9)));
    }

    // Switching averaging off hands out the raw points at once; the bypass does too while set.
    void averagingOffAndBypassGiveRaw()
    {
        // A window of 2 over 4 points: sweeps of 1 and 3 average to 2.
        FixedRangeAccumulator acc(4);
        acc.setWindowSize(2);
        acc.setAveragingEnabled(true);
        addConstant(acc, 0, 4, 1.0f);
        addConstant(acc, 0, 4, 3.0f);
        QCOMPARE(acc.getOutput().at(0).value.real(), 2.0f);
        // The bypass hands out the latest raw sweep, 3.
        acc.setBypass(true);
        QCOMPARE(acc.getOutput().at(0).value.real(), 3.0f);
        acc.setBypass(false);
        // With averaging off the raw 3 is handed out and no averaged points remain.
        acc.setAveragingEnabled(false);
        QCOMPARE(acc.getOutput().at(0).value.real(), 3.0f);
        QVERIFY(acc.getAveragedPoints().isEmpty());
    }

    // A new pipeline keeps the bypass of the one it replaces, in both directions.
    void replacedPipelineKeepsBypass()
    {
        ZData::DS::TScanProcessor<TestPipeline> processor;
        auto* first = new TestPipeline();
        first->addStep(new DoubleStep());
        processor.setPipeline(first);
        const QVector<TScanPoint> src{TScanPoint(1000, {1.0f, 0.0f})};
        // The step doubles 1 to 2.
        processor.process(src);
        QCOMPARE(processor.getProcessedPoints().at(0).value.real(), 2.0f);

        // The bypass is set on the pipeline that is about to be replaced.
        processor.getPipeline()->setBypass(true);
        auto* second = new TestPipeline();
        second->addStep(new DoubleStep());
        // setPipeline returns the new pipeline, which has taken over the bypass.
        QCOMPARE(processor.setPipeline(second), second);
        QVERIFY(second->isBypass());
        processor.process(src);
        // Bypassed, the doubling step is skipped and the value stays 1.
        QCOMPARE(processor.getProcessedPoints().at(0).value.real(), 1.0f);

        second->setBypass(false);
        // The third pipeline takes over the cleared bypass; with no steps it also hands out 1.
        processor.setPipeline(new TestPipeline());
        QVERIFY(!processor.getPipeline()->isBypass());
        processor.process(src);
        QCOMPARE(processor.getProcessedPoints().at(0).value.real(), 1.0f);
    }
};

TOLVEX_TEST_MAIN(TestVNAScanBases)
#include "tst_vnascanbases.moc"
