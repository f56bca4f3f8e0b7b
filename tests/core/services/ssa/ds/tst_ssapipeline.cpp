// The SSA processing pipeline with its through-normalisation step, over the real calibration service
// of the loaded SSA class: which steps the flags build, what the step does to the levels (and never
// to the frequencies), bypass, a zero table, the table's bounds, and the processor's changed-points
// runs staying equal to whole runs while the table changes.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssadatascanprocessor.h"
#include "core/services/ssa/ds/ssapipelinesteps.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascanpipeline.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "tests/support/assertexpect.h"
#include "tests/support/testmain.h"

#include <QtTest>

#include <cstring>
#include <memory>

using ZCore::AppConfigurator;
using ZData::EDeviceClasses;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::ESSAScanPP;
using ZData::SSA::SSSACalibration;
using ZData::SSA::SSSADataScan;
using ZData::SSA::DS::SSADataScanProcessor;
using ZData::SSA::DS::SSAPSCalibration;
using ZData::SSA::DS::SSAScanPipeline;
using ZData::SSA::DS::SSAScanPipelineBuilder;
using ZData::SSA::DS::SSAScanPoint;

namespace {

using Points = QVector<SSAScanPoint>;

SSSACalibration& calib()
{
    return SSSACalibration::instance();
}

// Makes the through table hold level(k) at every index k (0: a cleared table), the way a recorded
// slice of range FIRST writes it.
template <typename Level>
void setThrough(Level level)
{
    calib().slotSerialPortClosed();
    SSSADataScan& scan = SSSADataScan::instance();
    Points points(SSSACalibration::TABLE_SIZE);
    for (int k = 0; k < points.size(); ++k)
        points[k] = SSAScanPoint{float(k), level(k)};
    scan.getAccumulator(ESSARangeNo::FIRST)->addPoints(points, 0, quint16(points.size()));
    calib().slotParsedScanRangeData(ESSARangeNo::FIRST, 0, quint16(points.size()));
    scan.getAccumulator(ESSARangeNo::FIRST)->clear();
}

// n points, frequency 24 + i MHz, level -i dBm.
Points sweep(int n)
{
    Points points(n);
    for (int i = 0; i < n; ++i)
        points[i] = SSAScanPoint{24.0f + float(i), -float(i)};
    return points;
}

bool sameBits(const Points& a, const Points& b)
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(SSAScanPoint)) == 0;
}

} // namespace

class TestSSAPipeline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        AppConfigurator::instance().loadPreset(EDeviceClasses::SSA);
        QVERIFY(calib().isLoaded());
        QVERIFY(SSSADataScan::instance().getAccumulator(ESSARangeNo::FIRST));
    }
    void cleanupTestCase() { AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT); }
    void init() { setThrough([](int) { return 0.0f; }); }

    void steps_data()
    {
        QTest::addColumn<quint16>("flags");
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<float>("through"); // at index 10; 0 elsewhere
        QTest::addColumn<int>("steps");
        QTest::addColumn<float>("level"); // at index 10, whose input is -20
        QTest::newRow("flags 0: no step") << quint16(0) << false << 3.5f << 0 << -20.0f;
        QTest::newRow("flags 1: the through is subtracted") << quint16(1) << false << 3.5f << 1 << -23.5f;
        QTest::newRow("bypassed") << quint16(1) << true << 3.5f << 1 << -20.0f;
        QTest::newRow("zero table") << quint16(1) << false << 0.0f << 1 << -20.0f;
        QTest::newRow("no other bit builds a step") << quint16(0xFFFE) << false << 3.5f << 0 << -20.0f;
    }
    void steps()
    {
        QFETCH(quint16, flags);
        QFETCH(bool, bypass);
        QFETCH(float, through);
        QFETCH(int, steps);
        QFETCH(float, level);
        setThrough([through](int k) { return k == 10 ? through : 0.0f; });
        std::unique_ptr<SSAScanPipeline> pipeline(SSAScanPipelineBuilder::build(ESSAScanPP(flags)));
        QVERIFY(!pipeline->isBypass());
        QCOMPARE(pipeline->getStepsCount(), steps);
        if (steps == 1) {
            auto* step = dynamic_cast<SSAPSCalibration*>(pipeline->getStep(0));
            QVERIFY(step);
            QCOMPARE(step->getCalibration(), &calib());
            QCOMPARE(step->getPipeline(), static_cast<ZData::APipeline<SSAScanPoint>*>(pipeline.get()));
        }
        pipeline->setBypass(bypass);
        Points src = sweep(20);
        src[10].level = -20.0f;
        Points dst;
        pipeline->execute(src, dst);
        QCOMPARE(dst.size(), src.size());
        for (int i = 0; i < src.size(); ++i) {
            QCOMPARE(dst.at(i).frequency, src.at(i).frequency);
            QCOMPARE(dst.at(i).level, i == 10 ? level : src.at(i).level);
        }
    }

    void removeStep()
    {
        std::unique_ptr<SSAScanPipeline> pipeline(SSAScanPipelineBuilder::build(ESSAScanPP::CALIBRATION));
        pipeline->removeStep(1);
        pipeline->removeStep(-1);
        QCOMPARE(pipeline->getStepsCount(), 1);
        pipeline->removeStep(0);
        QCOMPARE(pipeline->getStepsCount(), 0);
    }

    // The table is read and the points written only inside both: 1000 levels, the points given.
    void tableBounds_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first_changed");
        QTest::addColumn<int>("end_changed");
        QTest::newRow("1200 points through the step") << 1200 << -1 << 0 << 0 << 1000;
        QTest::newRow("past the table's end") << 1200 << 990 << 50 << 990 << 1000;
        QTest::newRow("beyond the table") << 1200 << 1100 << 50 << 0 << 0;
        QTest::newRow("past the points") << 5 << 0 << 10 << 0 << 5;
        QTest::newRow("start beyond the points") << 5 << 7 << 10 << 0 << 0;
        QTest::newRow("end wraps in 16 bits") << 1200 << 65530 << 10 << 0 << 0;
        QTest::newRow("no count") << 20 << 3 << 0 << 0 << 0;
    }
    void tableBounds()
    {
        QFETCH(int, size);
        QFETCH(int, start);
        QFETCH(int, count);
        QFETCH(int, first_changed);
        QFETCH(int, end_changed);
        setThrough([](int k) { return 1.0f + float(k); });
        const Points src = sweep(size);
        Points points = src;
        if (start < 0)
            SSAPSCalibration().process(points);
        else
            calib().applyCalibration(points, quint16(start), quint16(count));
        for (int i = 0; i < size; ++i) {
            const bool changed = i >= first_changed && i < end_changed;
            QCOMPARE(points.at(i).frequency, src.at(i).frequency);
            QCOMPARE(points.at(i).level, changed ? src.at(i).level - (1.0f + float(i)) : src.at(i).level);
        }
    }

    // Without a service, or without a table, the step changes nothing.
    void noServiceOrTable()
    {
        setThrough([](int) { return 2.0f; });
        const Points src = sweep(10);
        Points points = src;
        SSAPSCalibration(nullptr).process(points);
        QVERIFY(sameBits(points, src));

        calib().unloadResources();
        TolvexTest::expectAssert(QStringLiteral("(_calib_data) != nullptr"));
        QVERIFY(!calib().isCalibrated());
        SSAPSCalibration().process(points);
        QVERIFY(sameBits(points, src));
        calib().loadResources();
    }

    void changedPointsEqualWholeRuns_data()
    {
        QTest::addColumn<bool>("by_slice");
        QTest::newRow("changed points found") << false;
        QTest::newRow("stored slice given") << true;
    }
    // The processor runs only the changed points when it can (found by comparing, or given by the
    // stored slice). Slice after slice, with the table changing under an unchanged source, and after
    // the accumulator was cleared and refilled (growing slice by slice), its result equals the whole
    // range run from scratch.
    void changedPointsEqualWholeRuns()
    {
        QFETCH(bool, by_slice);
        setThrough([](int k) { return -12.0f + 0.001f * float(k); });
        SSADataScanProcessor processor;
        processor.rebuildPipeline(ESSAScanPP::CALIBRATION);
        QVERIFY(processor.getPipeline()->supportsRanges());
        const auto fresh = [](const Points& src) {
            std::unique_ptr<SSAScanPipeline> pipeline(SSAScanPipelineBuilder::build(ESSAScanPP::CALIBRATION));
            Points out;
            pipeline->execute(src, out);
            return out;
        };
        ZData::SSA::DS::SSADataScanAccumulator accumulator(&SSSADataScan::instance(), ESSARangeNo::FIRST);
        accumulator.getScanRange()->applyGeneratorMode(ZData::SSA::ESSAGeneratorMode::S21);
        const auto run = [&](const Points& src, int start, int count) {
            if (by_slice)
                processor.processSlice(accumulator, start, count);
            else
                processor.process(src);
        };
        Points src(500);
        for (int pass = 0; pass < 3; ++pass) {
            if (pass == 2)
                accumulator.clear(); // refilled from its first slice on, growing
            for (int k = 0; k < 5; ++k) {
                const int slice = k;
                Points points(100);
                for (int i = 0; i < 100; ++i)
                    points[i] = SSAScanPoint{24.0f + float(slice * 100 + i), -40.0f + 0.01f * float(i) - float(pass)};
                accumulator.addPoints(points, quint16(slice * 100), 100);
                src = accumulator.getPoints();
                run(src, slice * 100, 100);
                QVERIFY2(sameBits(processor.getProcessedPoints(), fresh(src)),
                         qPrintable(QStringLiteral("pass %1 slice %2").arg(pass).arg(slice)));
            }
            // A recorded slice of a new through: the same source gives the new result.
            SSSADataScan& scan = SSSADataScan::instance();
            Points through(100);
            for (int i = 0; i < 100; ++i)
                through[i] = SSAScanPoint{float(i), -11.0f - float(pass) - 0.5f * float(i)};
            scan.getAccumulator(ESSARangeNo::FIRST)->addPoints(through, 0, 100);
            calib().slotParsedScanRangeData(ESSARangeNo::FIRST, 0, 100);
            scan.getAccumulator(ESSARangeNo::FIRST)->clear();
            run(src, 0, 0);
            QVERIFY(sameBits(processor.getProcessedPoints(), fresh(src)));
        }
    }
};

TOLVEX_TEST_MAIN(TestSSAPipeline)
#include "tst_ssapipeline.moc"
