// Collecting the slices of a sweep and averaging over the last sweeps.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/services/PR/ds/prdatascanaccumulator.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/testmain.h"

using ZData::TScanPoint;
using ZData::PR::SPRDataScan;
using ZData::PR::DS::PRDataScanAccumulator;

namespace {

constexpr int POINTS = 4; // every sweep: two slices of two points

QVector<TScanPoint> slice(int start, int count, float value)
{
    QVector<TScanPoint> out;
    for (int i = 0; i < count; ++i)
        out.append(TScanPoint(quint64(1000 + start + i), {value, -value}));
    return out;
}

// Adds one slice of constant value; returns the real part of the output at the slice's first point.
float add(PRDataScanAccumulator& acc, int start, float value)
{
    acc.addPoints(slice(start, 2, value), quint16(start), 2);
    return acc.getOutput().at(start).value.real();
}

} // namespace

class TestPRDataScanAccumulator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ServicesRepo::init();
        QVERIFY(ZCore::AppConfigurator::instance().init());
        ZCore::AppConfigurator::instance().loadPreset(ZData::EDeviceClasses::VNA_PR);
        SPRDataScan::instance().getScanRange()->setPoints(POINTS, false);
    }

    void windowSizes_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("window");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("2") << 2 << 2;
        QTest::newRow("100") << 100 << 100;
        QTest::newRow("250") << 250 << 100;
    }
    void windowSizes()
    {
        QFETCH(int, given);
        QFETCH(int, window);
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setWindowSize(quint16(given));
        QCOMPARE(int(acc.getWindowSize()), window);
    }

    // Window 3, constant sweeps 1, 2, 4, 8: the output at each slice (first slice, completing slice).
    void averaging()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setWindowSize(3);
        acc.setAveragingEnabled(true);
        QCOMPARE(add(acc, 0, 1.0f), 1.0f);
        QCOMPARE(add(acc, 2, 1.0f), 1.0f);
        QCOMPARE(add(acc, 0, 2.0f), 1.0f);
        QCOMPARE(add(acc, 2, 2.0f), 1.5f);
        QCOMPARE(add(acc, 0, 4.0f), 1.5f);
        QCOMPARE(add(acc, 2, 4.0f), 7.0f / 3.0f);
        QVERIFY(std::abs(add(acc, 0, 8.0f) - 14.0f / 3.0f) <= 1e-6f);
        QVERIFY(std::abs(add(acc, 2, 8.0f) - 14.0f / 3.0f) <= 1e-6f);
        QCOMPARE(acc.getOutput().at(2).value.imag(), -acc.getOutput().at(2).value.real());
        QCOMPARE(acc.getOutput().at(3).frequency_hz, quint64(1003));
        QCOMPARE(acc.getRawPoints().at(3).value.real(), 8.0f);

        // The bypass shows the raw points; clearing it brings the averages back.
        acc.setBypass(true);
        QCOMPARE(acc.getOutput().at(0).value.real(), 8.0f);
        acc.setBypass(false);
        QVERIFY(std::abs(acc.getOutput().at(0).value.real() - 14.0f / 3.0f) <= 1e-6f);

        // Off and on again: the fill restarts, the next completed sweep is the only one averaged.
        acc.setAveragingEnabled(false);
        QVERIFY(acc.getAveragedPoints().isEmpty());
        QCOMPARE(acc.getOutput().at(0).value.real(), 8.0f);
        acc.setAveragingEnabled(true);
        QCOMPARE(add(acc, 0, 16.0f), 16.0f);
        QCOMPARE(add(acc, 2, 16.0f), 16.0f);
        QCOMPARE(add(acc, 0, 32.0f), 16.0f);
    }

    void windowOneAndOff()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setAveragingEnabled(true); // window 1: raw output
        add(acc, 0, 1.0f);
        add(acc, 2, 1.0f);
        QCOMPARE(add(acc, 0, 5.0f), 5.0f);
        acc.setAveragingEnabled(false);
        QCOMPARE(add(acc, 2, 7.0f), 7.0f);
        QCOMPARE(acc.getOutput().at(0).value.real(), 5.0f);
    }

    // Switching averaging on in the middle of a sweep leaves no empty points in the averages.
    void enabledMidSweep()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setWindowSize(2);
        add(acc, 0, 3.0f);
        acc.setAveragingEnabled(true);
        add(acc, 2, 3.0f); // completes the first sweep
        QCOMPARE(acc.getOutput().size(), POINTS);
        QCOMPARE(acc.getOutput().at(0).frequency_hz, quint64(1000));
        QCOMPARE(acc.getOutput().at(0).value.real(), 3.0f);
    }

    // A window change recomputes the averages of the whole sweep.
    void windowChange()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setWindowSize(3);
        acc.setAveragingEnabled(true);
        for (float v : {1.0f, 2.0f, 4.0f}) {
            add(acc, 0, v);
            add(acc, 2, v);
        }
        acc.setWindowSize(2); // ring full: rows 0 and 1
        QCOMPARE(acc.getOutput().at(3).value.real(), 1.5f);
        QCOMPARE(acc.getFilledRows(), quint16(2));
    }

    void clearAndGaps()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        add(acc, 0, 1.0f);
        acc.clear();
        QVERIFY(acc.getRawPoints().isEmpty());
        acc.addPoints(slice(500, 2, 9.0f), 500, 2);
        QCOMPARE(acc.getRawPoints().size(), 502);
        for (int i = 0; i < 500; ++i) {
            QCOMPARE(acc.getRawPoints().at(i), TScanPoint());
            QCOMPARE(acc.getAveragedPoints().at(i), TScanPoint());
        }
        QCOMPARE(acc.getRawPoints().at(501).value.real(), 9.0f);
    }

    // Nothing is stored past point 999.
    void lastColumn()
    {
        PRDataScanAccumulator acc(&SPRDataScan::instance());
        acc.setAveragingEnabled(true);
        acc.setWindowSize(2);
        acc.addPoints(slice(998, 5, 1.0f), 998, 5);
        QCOMPARE(acc.getRawPoints().size(), 1000);
        acc.addPoints(slice(1000, 2, 1.0f), 1000, 2);
        QCOMPARE(acc.getRawPoints().size(), 1000);
        acc.addPoints(slice(0, 2, 1.0f), 0, 9); // count above the points given
        QCOMPARE(acc.getRawPoints().at(1).value.real(), 1.0f);
    }
};

TOLVEX_TEST_MAIN(TestPRDataScanAccumulator)
#include "tst_prdatascanaccumulator.moc"
