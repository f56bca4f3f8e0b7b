// The parts of the SSA sweep below the data scan: the range accumulator (slices stored in place,
// never past the range's points), the processor of range FIRST with its pipeline (bypass kept over
// rebuilds, an empty source keeps the result) and the tracking generator (target clamping, the
// allowed output levels around 6200 MHz, the mode changes and the restore).

#include "core/managers/stm/zsettings.h"
#include "core/services/ssa/ds/ssadatascanaccumulator.h"
#include "core/services/ssa/ds/ssadatascanprocessor.h"
#include "core/services/ssa/ds/ssarangesliced.h"
#include "core/services/ssa/ds/ssascangenerator.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

#include <memory>

using ZCommon::TFrequency;
using ZData::SSA::ESSAGeneratorMode;
using ZData::SSA::ESSARangeNo;
using ZData::SSA::ESSAScanPP;
using ZData::SSA::SSSADataScan;
using ZData::SSA::SSSADeviceParams;
using ZData::SSA::DS::SSADataScanAccumulator;
using ZData::SSA::DS::SSADataScanProcessor;
using ZData::SSA::DS::SSAScanGenerator;
using ZData::SSA::DS::SSAScanPoint;

namespace {

using Points = QVector<SSAScanPoint>;
// Expected frequency at some indexes (0: a zero point).
using Probes = QList<QPair<int, float>>;

// Builds a TFrequency from megahertz by scaling to hertz; for example, mhz(433.92) passes
// 433920000 Hz to fromHz.
TFrequency mhz(double value)
{
    return TFrequency::fromHz(value * 1e6);
}

// count points whose frequency is first + i and level -i.
Points slice(int count, float first)
{
    // The vector is sized up front so each index can be assigned: slice(3, 10.0f) gives
    // frequencies 10, 11, 12 with levels 0, -1, -2, and the probes check the frequencies only.
    Points points(count);
    for (int i = 0; i < count; ++i)
        points[i] = SSAScanPoint{first + float(i), -float(i)};
    return points;
}

bool samePoints(const Points& a, const Points& b)
{
    // Both frequency and level are compared with exact float equality; the processor test expects
    // a pipeline with no steps to hand back the input points unchanged.
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i).frequency != b.at(i).frequency || a.at(i).level != b.at(i).level)
            return false;
    return true;
}

// One stored slice: its offset, its count and the first frequency of its points.
struct Slice
{
    // Offset and count are passed to addPoints as quint16, so row values must stay within
    // 0..65535.
    int offset;
    int count;
    float first;
};

// The instrument's RF output levels as the device parameters keep them.
void setOutputLevels(const QStringList& levels)
{
    // Loads the singleton's resources before parsing; cleanup() unloads them after every test, so
    // each test sees only the levels it sets here.
    SSSADeviceParams& params = SSSADeviceParams::instance();
    params.loadResources();
    // Each QStringRef points into a string held by levels, which stays alive for the whole parse
    // call.
    QVector<QStringRef> values;
    for (const QString& level : levels)
        values << QStringRef(&level);
    const QString key = QStringLiteral("RFO");
    // An empty list clears the parameters instead of parsing an empty RFO entry; the "no levels"
    // rows rely on this to model an instrument that reports no output levels.
    if (levels.isEmpty())
        params.clearData();
    else
        params.parse(QStringRef(&key), values);
}

} // namespace

// Registers the row types so QTest columns can carry them through QFETCH.
Q_DECLARE_METATYPE(QList<Slice>)
Q_DECLARE_METATYPE(Probes)

class TestSSAScanParts : public QObject
{
    Q_OBJECT

    std::unique_ptr<SSAScanGenerator> _generator;

private Q_SLOTS:
    void init()
    {
        // modeChanges depends on this pause: with the shared scan paused, a mode change applies at
        // once instead of waiting for a boundary.
        SSSADataScan::instance().setIsPaused(true, false);
        // Each test gets a fresh generator bound to the two singletons, so target, index and mode
        // start from their construction values.
        _generator.reset(new SSAScanGenerator(&SSSADataScan::instance(), &SSSADeviceParams::instance()));
    }
    void cleanup()
    {
        // The generator is destroyed first, while the parameters it was built with are still
        // loaded.
        _generator.reset();
        SSSADataScan::instance().setIsPaused(true, false);
        // Undoes the loadResources call made by setOutputLevels.
        SSSADeviceParams::instance().unloadResources();
    }

    // ---- accumulator ----

    void accumulatorSlices_data()
    {
        // range_points is the point count the THIRD range reports after its generator mode is
        // applied; the test picks S21 when it is 500 and DISABLED otherwise.
        QTest::addColumn<int>("range_points");
        QTest::addColumn<QList<Slice>>("slices");
        QTest::addColumn<int>("size");
        QTest::addColumn<Probes>("probes");
        QTest::newRow("one slice") << 1000 << QList<Slice>{{0, 3, 10.0f}} << 3
                                   << Probes{{0, 10.0f}, {2, 12.0f}};
        // A slice beyond the stored data is dropped rather than padded: with nothing stored, a
        // slice at offset 200 leaves the size at 0.
        QTest::newRow("at 200 into empty: nothing made up before it, nothing stored")
            << 1000 << QList<Slice>{{200, 5, 50.0f}} << 0 << Probes{};
        QTest::newRow("slices in order") << 1000 << QList<Slice>{{0, 100, 1.0f}, {100, 100, 500.0f}} << 200
                                         << Probes{{99, 100.0f}, {100, 500.0f}};
        // The second slice rewrites indexes 2..4 only: index 1 keeps 2, index 2 becomes 100, index
        // 4 becomes 102 and index 5 keeps 6.
        QTest::newRow("overwrite keeps the rest")
            << 1000 << QList<Slice>{{0, 10, 1.0f}, {2, 3, 100.0f}} << 10
            << Probes{{1, 2.0f}, {2, 100.0f}, {4, 102.0f}, {5, 6.0f}};
        // The range has 500 points: the first slice fills 0..399, the second starts at 400 with
        // 1000 points but only 100 fit, so index 499 holds 1 + 99 = 100 and the size stops at 500.
        QTest::newRow("cut at the range's points")
            << 500 << QList<Slice>{{0, 400, 1000.0f}, {400, 1000, 1.0f}} << 500
            << Probes{{0, 1000.0f}, {400, 1.0f}, {499, 100.0f}};
        // An offset equal to the point count is already past the end, so nothing is stored.
        QTest::newRow("offset past the points stores nothing") << 500 << QList<Slice>{{500, 10, 1.0f}} << 0
                                                               << Probes{};
    }
    void accumulatorSlices()
    {
        QFETCH(int, range_points);
        QFETCH(QList<Slice>, slices);
        QFETCH(int, size);
        QFETCH(Probes, probes);
        SSADataScanAccumulator accumulator(&SSSADataScan::instance(), ESSARangeNo::THIRD);
        // The tag embeds the range's enum name, and getRangeNo returns the range given at
        // construction.
        QCOMPARE(accumulator.tag(), QStringLiteral("SSADataScanAccumulator [ ESSARangeNo::THIRD ]"));
        QCOMPARE(accumulator.getRangeNo(), ESSARangeNo::THIRD);
        // The mode is applied before the point count is read because the expected count depends on
        // it; the rows expect S21 to give range THIRD 500 points and DISABLED 1000.
        accumulator.getScanRange()->applyGeneratorMode(range_points == 500 ? ESSAGeneratorMode::S21
                                                                            : ESSAGeneratorMode::DISABLED);
        QCOMPARE(accumulator.getScanRange()->getPoints(), range_points);
        QVERIFY(!accumulator.hasData());
        for (const Slice& s : slices)
            accumulator.addPoints(slice(s.count, s.first), quint16(s.offset), quint16(s.count));
        // hasData is expected to follow whether the stored point list is non-empty.
        QCOMPARE(accumulator.getPoints().size(), size);
        QCOMPARE(accumulator.hasData(), size > 0);
        // getRawPoints and getPoints are expected to return the very same object, so the
        // accumulator keeps a single buffer.
        QCOMPARE(&accumulator.getRawPoints(), &accumulator.getPoints());
        for (const auto& probe : probes)
            QCOMPARE(accumulator.getPoints().at(probe.first).frequency, probe.second);

        // After clear the accumulator accepts a new slice at offset 0, so it can be reused for
        // another sweep.
        accumulator.clear();
        QVERIFY(!accumulator.hasData());
        QVERIFY(accumulator.getPoints().isEmpty());
        accumulator.addPoints(slice(2, 1.0f), 0, 2);
        QVERIFY(accumulator.hasData());
    }

    // ---- processor and pipeline ----

    void processorKeepsBypassAndResult()
    {
        SSADataScanProcessor processor;
        // With ESSAScanPP::NONE the pipeline has no steps and no bypass, so processing passes the
        // input through.
        processor.rebuildPipeline(ESSAScanPP::NONE);
        QVERIFY(processor.getPipeline());
        QCOMPARE(processor.getPipeline()->getStepsCount(), 0);
        QVERIFY(!processor.getPipeline()->isBypass());

        const Points points = slice(4, 100.0f);
        processor.process(points);
        QVERIFY(samePoints(processor.getProcessedPoints(), points));

        // An empty source makes the pipeline log this message and skip execution; the previously
        // processed points stay in place.
        QTest::ignoreMessage(QtDebugMsg, "APipeline >> source data is empty, skipping execution..");
        processor.process(Points());
        QVERIFY(samePoints(processor.getProcessedPoints(), points));

        // Bypass is set on the current pipeline and is expected to survive a rebuild with another
        // processing mode.
        processor.getPipeline()->setBypass(true);
        processor.rebuildPipeline(ESSAScanPP::CALIBRATION);
        QVERIFY(processor.getPipeline()->isBypass());
        // clearProcessed empties the result while the pipeline and its bypass stay.
        processor.clearProcessed();
        QVERIFY(processor.getProcessedPoints().isEmpty());
    }

    // ---- generator ----

    void targetClamped_data()
    {
        QTest::addColumn<double>("target_mhz");
        QTest::addColumn<double>("stored_mhz");
        // In these rows the stored target is clamped to 24..12000 MHz: 5 becomes 24, 20000 becomes
        // 12000, 433.92 is kept.
        QTest::newRow("below") << 5.0 << 24.0;
        QTest::newRow("above") << 20000.0 << 12000.0;
        QTest::newRow("inside") << 433.92 << 433.92;
    }
    void targetClamped()
    {
        QFETCH(double, target_mhz);
        QFETCH(double, stored_mhz);
        // Setting the same target a second time still emits, so the signal fires on every call and
        // not only on a change.
        QSignalSpy changed(_generator.get(), &SSAScanGenerator::signalTargetFreqChanged);
        _generator->setTargetFreq(mhz(target_mhz));
        QCOMPARE(_generator->getTargetFreq().toHz(), mhz(stored_mhz).toHz());
        QCOMPARE(changed.count(), 1);
        _generator->setTargetFreq(mhz(target_mhz));
        QCOMPARE(changed.count(), 2);
    }

    void allowedOutputLevels_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<double>("target_mhz");
        QTest::addColumn<QByteArray>("allowed");
        QTest::addColumn<int>("emitted");
        const QStringList four{"-5", "-10", "-14", "-20"};
        // The allowed bytes are indexes into the level list: at 7000 MHz only "-14", index 2; 6200
        // MHz itself counts as above; at 1000 MHz all four indexes 0..3.
        QTest::newRow("7000 MHz: the -14 level") << four << 7000.0 << QByteArray("\x02", 1) << 1;
        QTest::newRow("6200 MHz is above") << four << 6200.0 << QByteArray("\x02", 1) << 1;
        QTest::newRow("1000 MHz: all") << four << 1000.0 << QByteArray("\x00\x01\x02\x03", 4) << 1;
        // Above 6200 MHz with no "-14" level the list is the single byte 0xFF.
        QTest::newRow("no -14 above") << QStringList{"-5", "-10"} << 7000.0 << QByteArray("\xFF", 1) << 1;
        // With no levels the list is empty and no signal is emitted.
        QTest::newRow("no levels") << QStringList{} << 1000.0 << QByteArray() << 0;
    }
    void allowedOutputLevels()
    {
        QFETCH(QStringList, levels);
        QFETCH(double, target_mhz);
        QFETCH(QByteArray, allowed);
        QFETCH(int, emitted);
        setOutputLevels(levels);
        _generator->setTargetFreq(mhz(target_mhz));
        // The spy starts after setTargetFreq so only the explicit rebuild is counted.
        QSignalSpy changed(_generator.get(), &SSAScanGenerator::signalAllowedRFOIndexesChanged);
        _generator->rebuildAllowedRFOIndexes();
        QCOMPARE(_generator->getAllowedRFOIndexes(), allowed);
        QCOMPARE(changed.count(), emitted);
    }

    // The allowed list follows the target across 6200 MHz only; below it an index outside the list
    // falls back to the last allowed one, above it stays as it is.
    void thresholdCrossing()
    {
        setOutputLevels({"-5", "-10", "-14", "-20", "-30"});
        _generator->setTargetFreq(mhz(6000));
        QSignalSpy rebuilt(_generator.get(), &SSAScanGenerator::signalAllowedRFOIndexesChanged);
        QSignalSpy index(_generator.get(), &SSAScanGenerator::signalRFOIndexChanged);
        // Crossing 6200 MHz upward rebuilds the list once; moving from 6500 to 7000 stays on the
        // same side and does not.
        _generator->setTargetFreq(mhz(6500));
        QCOMPARE(rebuilt.count(), 1);
        _generator->setTargetFreq(mhz(7000));
        QCOMPARE(rebuilt.count(), 1);
        // setRFOIndex stores 9 as given although only five levels exist; the check happens on the
        // next rebuild.
        _generator->setRFOIndex(9);
        QCOMPARE(index.count(), 1);
        QCOMPARE(_generator->getRFOIndex(), quint8(9));
        QTest::ignoreMessage(QtWarningMsg, "SSAScanGenerator >> output index 9 is not one the instrument allows, using 4");
        // Going back below 6200 MHz rebuilds the list to 0..4, and index 9 is pulled to the last
        // allowed index, 4, with a warning and a second index signal.
        _generator->setTargetFreq(mhz(1000));
        QCOMPARE(rebuilt.count(), 2);
        QCOMPARE(_generator->getRFOIndex(), quint8(4));
        QCOMPARE(index.count(), 2);
    }

    void outputIndexClamp_data()
    {
        QTest::addColumn<QStringList>("levels");
        QTest::addColumn<double>("target_mhz");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("clamped");
        // Traced rows: two levels turn index 2 into 1, the last; one level turns it into 0; index
        // 1 is already allowed; above 6200 MHz index 0 becomes 2, the -14 level; without -14,
        // index 5 becomes the last level 1 while index 0 stays; with no levels 9 is kept.
        QTest::newRow("two levels, index 2") << QStringList{"0", "-10"} << 1000.0 << 2 << 1;
        QTest::newRow("one level, index 2") << QStringList{"-14"} << 1000.0 << 2 << 0;
        QTest::newRow("in the list") << QStringList{"0", "-10"} << 1000.0 << 1 << 1;
        QTest::newRow("above 6200 MHz: the -14 level") << QStringList{"-5", "-10", "-14"} << 7000.0 << 0 << 2;
        QTest::newRow("above 6200 MHz, no -14 level: the last level") << QStringList{"-5", "-10"} << 7000.0 << 5 << 1;
        QTest::newRow("above 6200 MHz, no -14 level, a level's index") << QStringList{"-5", "-10"} << 7000.0 << 0 << 0;
        QTest::newRow("no levels reported") << QStringList{} << 1000.0 << 9 << 9;
    }
    // The output index pulled into what the instrument allows: never an index past its level list.
    void outputIndexClamp()
    {
        QFETCH(QStringList, levels);
        QFETCH(double, target_mhz);
        QFETCH(int, index);
        QFETCH(int, clamped);
        setOutputLevels(levels);
        _generator->setTargetFreq(mhz(target_mhz));
        _generator->rebuildAllowedRFOIndexes();
        // The index is stored before clamping, and the spy is created after it so only a change
        // made by clampRFOIndex is counted.
        _generator->setRFOIndex(quint8(index));
        QSignalSpy changed(_generator.get(), &SSAScanGenerator::signalRFOIndexChanged);
        if (clamped != index)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral(
                "SSAScanGenerator >> output index %1 is not one the instrument allows, using %2").arg(index).arg(clamped)));
        // clampRFOIndex returns true only when it changed the index, and then emits
        // signalRFOIndexChanged once with the matching warning.
        QCOMPARE(_generator->clampRFOIndex(), clamped != index);
        QCOMPARE(int(_generator->getRFOIndex()), clamped);
        QCOMPARE(changed.count(), clamped != index ? 1 : 0);
    }

    void modeChanges_data()
    {
        QTest::addColumn<quint8>("from");
        QTest::addColumn<quint8>("to");
        QTest::addColumn<quint8>("stored");
        QTest::addColumn<bool>("rewinds");
        // The columns hold raw mode numbers; per the row names 0 is DISABLED, 1 POINT and 2 S21,
        // and an out-of-range 5 is stored as S21.
        QTest::newRow("POINT from DISABLED: at once") << quint8(0) << quint8(1) << quint8(1) << false;
        QTest::newRow("S21 from DISABLED: at the boundary") << quint8(0) << quint8(2) << quint8(2) << true;
        QTest::newRow("5 is S21") << quint8(0) << quint8(5) << quint8(2) << true;
        QTest::newRow("DISABLED from S21") << quint8(2) << quint8(0) << quint8(0) << true;
    }
    // With the scan paused the boundary is now: the mode is stored, announced and the scan resumed
    // before setMode returns.
    void modeChanges()
    {
        QFETCH(quint8, from);
        QFETCH(quint8, to);
        QFETCH(quint8, stored);
        QFETCH(bool, rewinds);
        SSSADataScan& scan = SSSADataScan::instance();
        // A start mode other than 0 is set first and the scan paused again, because a change at
        // the boundary leaves the scan resumed.
        if (from != 0) {
            _generator->setMode(from);
            scan.setIsPaused(true, false);
        }
        QCOMPARE(_generator->getMode(), from);
        QSignalSpy mode(_generator.get(), &SSAScanGenerator::signalModeChanged);
        QSignalSpy finished(&scan, &SSSADataScan::signalFinishedIteration);
        QSignalSpy pause(&scan, &SSSADataScan::signalScanPause);
        // POINT from DISABLED takes effect without finishing an iteration; the other rows finish
        // one iteration, resume the scan with signalScanPause(false) and leave no pending change.
        _generator->setMode(to);
        QCOMPARE(_generator->getMode(), stored);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(finished.count(), rewinds ? 1 : 0);
        QCOMPARE(!scan.isPaused(), rewinds);
        QVERIFY(!_generator->hasPendingModeChange());
        if (rewinds)
            QCOMPARE(pause.last().first().toBool(), false);
    }

    // A profile without the generator's group: the defaults, clamped; the restore emits nothing.
    void restoreDefaults()
    {
        // A fresh ZSettings has no "generator" group, so restoreSettings falls back to its
        // defaults.
        ZCore::ZSettings settings;
        // With the range narrowed to 24..1500 MHz, the restored default target is clamped to 1500
        // MHz.
        _generator->setFreqMinMax(mhz(24), mhz(1500));
        QSignalSpy mode(_generator.get(), &SSAScanGenerator::signalModeChanged);
        QSignalSpy index(_generator.get(), &SSAScanGenerator::signalRFOIndexChanged);
        QSignalSpy target(_generator.get(), &SSAScanGenerator::signalTargetFreqChanged);
        _generator->restoreSettings(settings);
        QCOMPARE(_generator->getTargetFreq().toHz(), mhz(1500).toHz());
        // The defaults are output index 2 and mode DISABLED, and restoring them emits none of the
        // three signals.
        QCOMPARE(_generator->getRFOIndex(), quint8(2));
        QCOMPARE(_generator->getMode(), quint8(ESSAGeneratorMode::DISABLED));
        QCOMPARE(mode.count() + index.count() + target.count(), 0);

        ZCore::ZSettings saved;
        _generator->setMode(quint8(ESSAGeneratorMode::POINT));
        _generator->setRFOIndex(3);
        // saveSettings writes mode, target_freq in hertz and rfo_index under "generator"; the as<>
        // arguments are fallbacks that fail the compare if a key is missing.
        _generator->saveSettings(saved);
        saved.beginGroup(QStringLiteral("generator"));
        QCOMPARE(saved.value(QStringLiteral("mode")).as<int>(-1), 1);
        // 1500 MHz is 1500000000 Hz, the clamped target kept from the restore.
        QCOMPARE(saved.value(QStringLiteral("target_freq")).as<quint64>(0), quint64(1500000000));
        QCOMPARE(saved.value(QStringLiteral("rfo_index")).as<int>(-1), 3);
    }
};

// Expands to the test runner's main for this class; the moc include supplies the Q_OBJECT code for
// a class defined in a .cpp file.
TOLVEX_TEST_MAIN(TestSSAScanParts)
#include "tst_ssascanparts.moc"
