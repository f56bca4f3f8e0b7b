// The VR scan settings (group "Scan") and the calibration frame's "Calibration" group through the
// real settings manager, and the post-processing and averaging controls of the VR scan page.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/VR/ds/vrdatascanaccumulator.h"
#include "core/services/VR/ds/vrdatascanprocessor.h"
#include "core/services/VR/ds/vrpipelinesteps.h"
#include "core/services/VR/ds/vrrangesliced.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSignalSpy>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZData::EDeviceClasses;
using ZData::TScanPoint;
using ZData::VR::EVRScanPP;
using ZData::VR::SVRCalibration;
using ZData::VR::SVRDataScan;

namespace {

// Returns an empty array when the file cannot be opened, so a contains check on an unreadable file
// fails.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates any existing file, and returns true only when the file opened and every byte was
// written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Replaces the device manager's info with a fresh TDeviceInfo that has only the state set;
// defaultsNeedAMainAppDevice and averagingSwitchAndCalibration use it to choose whether a main-app
// device is present.
void setDeviceState(ZData::EDeviceStates state)
{
    ZData::TDeviceInfo info;
    info.setState(state);
    ZData::MDevice::instance().setDeviceInfo(info);
}

// The exact bytes expected in the default profile, including key order and the NOTE line; contains
// compares raw bytes, so any change in order, spacing or text fails the check.
const QByteArray SCAN_DEFAULTS = "Scan:\n"
                                 "  start_hz: 1000000000\n"
                                 "  end_hz: 3000000000\n"
                                 "  points_amount: 1000\n"
                                 "  el_delay_value: 0\n"
                                 "  el_delay_enabled: false\n"
                                 "  cw_mode_value_hz: 123000000\n"
                                 "  time_avg_window_size_NOTE: Amount of scan passes to calculate an average series (1-100)\n"
                                 "  time_avg_window_size: 1\n"
                                 "  time_avg_enabled: false\n"
                                 "  ref_resist_value: 50\n"
                                 "  ref_resist_enabled: false\n";

// What the pipeline of a flag word holds, by step kind.
QString stepKinds(const ZData::VR::DS::VRScanPipeline* pipeline)
{
    // Builds one letter for each calibration, delay or reference-resistance step, in pipeline
    // order, and adds nothing for steps of other kinds; a pipeline holding all three in that order
    // gives "CDR".
    QString kinds;
    for (int i = 0; i < pipeline->getStepsCount(); ++i) {
        auto* step = pipeline->getStep(i);
        if (dynamic_cast<ZData::VR::DS::VRPSCalibration*>(step))
            kinds += 'C';
        else if (dynamic_cast<ZData::VR::DS::VRPSElDelay*>(step))
            kinds += 'D';
        else if (dynamic_cast<ZData::VR::DS::VRPSRefResist*>(step))
            kinds += 'R';
    }
    return kinds;
}

} // namespace

// The data scan, calibration and settings services are singletons shared by every function here,
// so most functions first restore a known profile through restoreFrom.
class TestVRScanSettings : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    TolvexTest::RecordingBoxPresenter _boxes;

    SVRDataScan& scan() { return SVRDataScan::instance(); }
    MSettings& manager() { return MSettings::instance(); }

    // Writes current.yaml of the VR class with the given groups and loads the VR class again.
    void restoreFrom(const QByteArray& groups)
    {
        // Settings are unloaded before current.yaml is rewritten, and the VR preset load that
        // follows reads the file back; the General header names version 2.11.10 and module VNA_VR.
        manager().unloadSettings();
        QVERIFY(writeFile(manager().getCurrentProfilePath(),
                          "General:\n  app_ver: 2.11.10\n  app_module: VNA_VR\n" + groups));
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
    }

    // Hands the accumulator one whole pass of n points of constant value and processes it.
    void addPass(int n, float value)
    {
        // Frequencies start at 1 GHz and rise by 1 Hz per point; every point has the real part set
        // to value and an imaginary part of zero.
        QVector<TScanPoint> points;
        for (int i = 0; i < n; ++i)
            points.append(TScanPoint(quint64(1000000000 + i), {value, 0.0f}));
        scan().getAccumulator()->addPoints(points, 0, quint16(n));
        scan().processScanData(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        // Order matters: the repository comes first, then the configurator, then the settings
        // manager.
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
    }

    // A new service: paused, no range; the calibration frame finds the data scan.
    void newService()
    {
        // Before any VR preset is loaded, the data scan is paused and has no range and no data.
        QVERIFY(scan().isPaused());
        QVERIFY(!scan().getScanRange());
        QVERIFY(!scan().hasScanData());
        QCOMPARE(SVRCalibration::instance().tag(), QStringLiteral("SVRCalibration"));
        QCOMPARE(SVRCalibration::instance().getDataScan(), &scan());
    }

    void defaultsNeedAMainAppDevice()
    {
        // With no main-app device, loading the VR class writes no Scan group into the default
        // profile.
        setDeviceState(ZData::EDeviceStates::UNDEFINED);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QVERIFY(!readFile(manager().getDefaultProfilePath()).contains("Scan:"));
        // Switching back to DEFAULT lets the next VR load start over.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);

        setDeviceState(ZData::EDeviceStates::MAINAPP);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        const QByteArray defaults = readFile(manager().getDefaultProfilePath());
        // On failure, QVERIFY2 prints the whole default profile.
        QVERIFY2(defaults.contains(SCAN_DEFAULTS), defaults.constData());
        QVERIFY(defaults.contains("Calibration:\n  bandwidth_idx: 0\n"));
    }

    // Restored values; no value signal during the restore, none for the averaging keys.
    void restore_data()
    {
        QTest::addColumn<QByteArray>("scan_group");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("resist");
        QTest::addColumn<bool>("delay_on");
        QTest::addColumn<int>("window");
        // Without a Scan group the defaults apply: 1000 points, delay 0, resistance 50, delay
        // switch off, window 1.
        QTest::newRow("no Scan group") << QByteArray() << 1000 << 0 << 50 << false << 1;
        // Out-of-range values are clamped: delay 20000 becomes 9999, resistance 10 becomes 25, and
        // window 7 is kept; points_amount 5000 does not take effect, and the range keeps its 1000
        // points.
        QTest::newRow("clamped") << QByteArray("Scan:\n  el_delay_value: 20000\n  ref_resist_value: 10\n"
                                               "  el_delay_enabled: true\n  points_amount: 5000\n"
                                               "  time_avg_window_size: 7\n  time_avg_enabled: true\n")
                                 << 1000 << 9999 << 25 << true << 7;
        // Clamped from the other side: delay -20000 becomes -9999, resistance 300 becomes 100, and
        // window 250 becomes 100.
        QTest::newRow("clamped below") << QByteArray("Scan:\n  el_delay_value: -20000\n  ref_resist_value: 300\n"
                                                     "  time_avg_window_size: 250\n")
                                       << 1000 << -9999 << 100 << false << 100;
    }
    void restore()
    {
        QFETCH(QByteArray, scan_group);
        QFETCH(int, points);
        QFETCH(int, delay);
        QFETCH(int, resist);
        QFETCH(bool, delay_on);
        QFETCH(int, window);
        // A first restore sets a known state, so the spies below count only what the second
        // restore emits.
        restoreFrom(QByteArray());
        QSignalSpy delay_spy(&scan(), &SVRDataScan::signalChangedElDelayValue);
        QSignalSpy resist_spy(&scan(), &SVRDataScan::signalChangedRefResistValue);
        QSignalSpy processed(&scan(), &SVRDataScan::signalProcessedScanChannelData);
        restoreFrom(scan_group);
        // No row sets start_hz or end_hz, so the range always comes from the defaults of 1000 and
        // 3000 MHz.
        QCOMPARE(scan().getScanRange()->getStart().toMHz(), 1000.0);
        QCOMPARE(scan().getScanRange()->getStop().toMHz(), 3000.0);
        QCOMPARE(scan().getScanRange()->getPoints(), points);
        QCOMPARE(scan().getElDelayValue(), delay);
        QCOMPARE(int(scan().getRefResistValue()), resist);
        QCOMPARE(scan().isElDelayEnabled(), delay_on);
        QCOMPARE(scan().getCWModeValue().toWholeHz(), quint64(123000000));
        QCOMPARE(int(scan().getTimeAvgWindowSize()), window);
        // No row turns on CW mode or the resistance switch, so both stay off.
        QVERIFY(!scan().isUseCWMode());
        QVERIFY(!scan().isRefResistEnabled());
        // Restoring values must not emit their change signals or a processed-data signal.
        QCOMPARE(delay_spy.count(), 0);
        QCOMPARE(resist_spy.count(), 0);
        QCOMPARE(processed.count(), 0);
    }

    // Saving writes every key in order; the calibration frame keeps the bandwidth index.
    void saveAndRestore()
    {
        restoreFrom(QByteArray());
        auto* range = scan().getScanRange();
        range->setStart(ZCommon::TFrequency::fromHz(1500000000.0), false);
        range->setStop(ZCommon::TFrequency::fromHz(2500000000.0), false);
        range->setPoints(201, true);
        scan().setElDelayValue(-120);
        scan().setElDelayEnabled(true);
        scan().setRefResistValue(75);
        scan().setRefResistEnabled(true);
        scan().setTimeAvgWindowSize(3);
        scan().setTimeAvgEnabled(true);
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(2e9));
        SVRCalibration::instance().setBandwidthIdx(5);
        // The save is immediate, so the file read on the next line already holds the values set
        // above.
        manager().requestImmediateSave();
        const QByteArray saved = readFile(manager().getCurrentProfilePath());
        // Every Scan key is written in a fixed order, and the CW value set as 2e9 Hz is written as
        // the whole number 2000000000.
        QVERIFY2(saved.contains("Scan:\n  start_hz: 1500000000\n  end_hz: 2500000000\n  points_amount: 201\n"
                                "  el_delay_value: -120\n  el_delay_enabled: true\n  cw_mode_value_hz: 2000000000\n"
                                "  time_avg_window_size_NOTE: Amount of scan passes to calculate an average series (1-100)\n"
                                "  time_avg_window_size: 3\n  time_avg_enabled: true\n  ref_resist_value: 75\n"
                                "  ref_resist_enabled: true\n"),
                 saved.constData());
        QVERIFY(saved.contains("Calibration:\n  bandwidth_idx: 5\n"));
        // Under DEFAULT the data scan has no range; loading VR again restores everything from the
        // current profile just saved.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!scan().getScanRange());
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_VR);
        QCOMPARE(scan().getScanRange()->getPoints(), 201);
        QCOMPARE(scan().getElDelayValue(), -120);
        QVERIFY(scan().isRefResistEnabled());
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(3));
        QVERIFY(scan().isTimeAvgEnabled());
        // The resistance switch is on, so the effective resistance is the stored 75; in clamps the
        // switch is off and it reads 50.
        QCOMPARE(scan().getEffectiveRefResist(), 75.0f);
        QCOMPARE(SVRCalibration::instance().getBandwidthIdx(), quint8(5));
        // The calibration singleton keeps its index, so it is reset to 0 for the tests that
        // follow.
        SVRCalibration::instance().setBandwidthIdx(0);
    }

    // The bandwidth index keeps the low 8 bits of what a profile holds and is announced.
    void bandwidthIndexRestore()
    {
        QSignalSpy changed(&SVRCalibration::instance(), &SVRCalibration::signalChangedBandwidthIdx);
        // Only the low 8 bits are kept: 300 is 256 + 44, so the index becomes 44.
        restoreFrom("Calibration:\n  bandwidth_idx: 300\n");
        QCOMPARE(SVRCalibration::instance().getBandwidthIdx(), quint8(44));
        // At least one change signal is required, since a restore may announce the index more than
        // once; the last one must carry 44.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().first().toInt(), 44);
        // A non-numeric value restores the index as 0.
        restoreFrom("Calibration:\n  bandwidth_idx: many\n");
        QCOMPARE(SVRCalibration::instance().getBandwidthIdx(), quint8(0));
    }

    void clamps()
    {
        restoreFrom(QByteArray());
        QSignalSpy resist(&scan(), &SVRDataScan::signalChangedRefResistValue);
        QSignalSpy delay(&scan(), &SVRDataScan::signalChangedElDelayValue);
        // The delay is limited to ±9999, and each set that clamps still emits one change signal,
        // which makes two here.
        scan().setElDelayValue(12000);
        QCOMPARE(scan().getElDelayValue(), 9999);
        scan().setElDelayValue(-20000);
        QCOMPARE(scan().getElDelayValue(), -9999);
        QCOMPARE(delay.count(), 2);
        // The resistance is limited to 25..100, again with one signal per set.
        scan().setRefResistValue(0);
        QCOMPARE(scan().getRefResistValue(), quint16(25));
        scan().setRefResistValue(300);
        QCOMPARE(scan().getRefResistValue(), quint16(100));
        QCOMPARE(resist.count(), 2);
        // With the switch off, the effective resistance is 50 whatever value is stored, here 100.
        QCOMPARE(scan().getEffectiveRefResist(), 50.0f);
        // The window is limited to 1..100; 0 becomes 1 and 250 becomes 100.
        scan().setTimeAvgWindowSize(0);
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(1));
        scan().setTimeAvgWindowSize(1);
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(1));
        scan().setTimeAvgWindowSize(250);
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(100));
    }

    // Switches rebuild the pipeline in the fixed order, keep its bypass, and are announced.
    void switchesAndPipeline()
    {
        restoreFrom(QByteArray());
        QSignalSpy pp(&scan(), &SVRDataScan::signalChangedPostProcess);
        // The switches are turned on in the order R, C, D, yet the pipeline always holds its steps
        // in the order C, D, R.
        scan().setRefResistEnabled(true);
        scan().setCalibrationEnabled(true);
        scan().setElDelayEnabled(true);
        QCOMPARE(stepKinds(scan().getProcessor()->getPipeline()), QStringLiteral("CDR"));
        // Each switch emits one signal, carrying the step kind and its new state; the first one is
        // REF_RESIST with true.
        QCOMPARE(pp.count(), 3);
        QCOMPARE(pp.first().at(0).value<EVRScanPP>(), EVRScanPP::REF_RESIST);
        QCOMPARE(pp.first().at(1).toBool(), true);
        // Disabling the pipeline sets it to bypass without removing its steps, and a later switch
        // change still rebuilds the steps while keeping the bypass.
        scan().setPipelineEnabled(false);
        scan().setElDelayEnabled(false);
        QCOMPARE(stepKinds(scan().getProcessor()->getPipeline()), QStringLiteral("CR"));
        QVERIFY(scan().getProcessor()->getPipeline()->isBypass());
        scan().setPipelineEnabled(true);
        scan().setCalibrationEnabled(false);
        scan().setRefResistEnabled(false);
        // With every switch off the pipeline has no steps.
        QCOMPARE(stepKinds(scan().getProcessor()->getPipeline()), QString());
    }

    // Delay and reference on the service's points; flags 0 leave them as measured.
    void processing()
    {
        restoreFrom("Scan:\n  points_amount: 2\n");
        // A pass of two points, both 0+0i.
        addPass(2, 0.0f);
        QCOMPARE(scan().getProcessedPoint(0).value, std::complex<float>(0.0f, 0.0f));
        // Turning on a 100 ohm reference reprocesses the stored pass at once, and the zero point
        // becomes about -0.3333333, checked to within 1e-6.
        scan().setRefResistValue(100);
        scan().setRefResistEnabled(true);
        QVERIFY(std::abs(scan().getProcessedPoint(0).value.real() + 0.3333333f) <= 1e-6f);
        QCOMPARE(scan().getEffectiveRefResist(), 100.0f);
        // Switching off reprocesses again, so the points return to the measured 0.
        scan().setRefResistEnabled(false);
        QCOMPARE(scan().getProcessedPoint(1).value, std::complex<float>(0.0f, 0.0f));
        QVERIFY(scan().hasScanData());
    }

    // Averaging off hands out the raw points at once; the calibration bracket bypasses averaging
    // and processing.
    void averagingSwitchAndCalibration()
    {
        // No instrument: the resume after the calibration queues no request.
        setDeviceState(ZData::EDeviceStates::UNDEFINED);
        // Window 2 over passes of 1 and 3 gives the average 2 at point 0.
        restoreFrom("Scan:\n  points_amount: 4\n");
        scan().setTimeAvgWindowSize(2);
        scan().setTimeAvgEnabled(true);
        addPass(4, 1.0f);
        addPass(4, 3.0f);
        QCOMPARE(scan().getProcessedPoint(0).value.real(), 2.0f);
        QSignalSpy processed(&scan(), &SVRDataScan::signalProcessedScanChannelData);
        // Turning averaging off emits one processed signal at once and hands out the latest raw
        // pass, 3.
        scan().setTimeAvgEnabled(false);
        QCOMPARE(processed.count(), 1);
        QCOMPARE(scan().getProcessedPoint(0).value.real(), 3.0f);

        scan().setTimeAvgEnabled(true);
        addPass(4, 5.0f);
        // Delay 0 with an enabled 25 ohm reference, so ordinary processing would change the
        // values.
        scan().setElDelayValue(0);
        scan().setRefResistValue(25);
        scan().setRefResistEnabled(true);
        // Starting a calibration turns off the calibration step and bypasses both averaging and
        // processing: the pass of 7 comes out as 7, not averaged with 5 into 6 and not transformed
        // by the reference.
        emit SVRCalibration::instance().signalStartedCalibration();
        QVERIFY(!scan().isCalibrationEnabled());
        addPass(4, 7.0f);
        QCOMPARE(scan().getProcessedPoint(0).value.real(), 7.0f); // raw, not renormalised
        QSignalSpy pause(&scan(), &SVRDataScan::signalScanPause);
        // Finishing turns calibration back on, clears the processed points and emits one unpause;
        // with no device present, no request is queued.
        emit SVRCalibration::instance().signalFinishedCalibration();
        QVERIFY(scan().isCalibrationEnabled());
        QCOMPARE(scan().getProcessedPointsCount(), 0);
        QCOMPARE(pause.count(), 1);
        QCOMPARE(pause.first().first().toBool(), false);
        QVERIFY(!scan().isRequestQueued());
        // Leaves the scan paused with its switches off for the tests that follow.
        scan().setIsPaused(true, false);
        scan().setRefResistEnabled(false);
        scan().setCalibrationEnabled(false);
    }

    // Point accessors on no points and on a short list; copies never run past the points.
    void accessors()
    {
        restoreFrom("Scan:\n  points_amount: 10\n");
        // With no points, an index returns a default TScanPoint, no index is valid, and a copy
        // empties the output vector.
        QCOMPARE(scan().getProcessedPoint(3), TScanPoint());
        QVERIFY(!scan().isValidPointIdx(0));
        QVector<TScanPoint> out{TScanPoint(1)};
        scan().copyProcessedPoints(0, 10, &out);
        QVERIFY(out.isEmpty());
        addPass(10, 0.5f);
        // Indexes out of range are clamped: a negative one returns the first point and one past
        // the end returns the last.
        QCOMPARE(scan().getProcessedPoint(-3), scan().getProcessedPoints().first());
        QCOMPARE(scan().getProcessedPoint(100000), scan().getProcessedPoints().last());
        QVERIFY(scan().isValidPointIdx(9));
        QVERIFY(!scan().isValidPointIdx(10));
        // The copy stops at the last point: starting at 7 and asking for 50 gives the 3 points at
        // 7, 8 and 9.
        scan().copyProcessedPoints(7, 50, &out);
        QCOMPARE(out.size(), 3);
        scan().copyProcessedPoints(0, 0, &out);
        QVERIFY(out.isEmpty());
        // A raw copy starting at the end or at a negative index gives nothing; starting at 2 with
        // a count of 3 gives points 2..4.
        scan().copyRawPoints(10, 5, &out);
        QVERIFY(out.isEmpty());
        scan().copyRawPoints(-1, 5, &out);
        QVERIFY(out.isEmpty());
        scan().copyRawPoints(2, 3, &out);
        QCOMPARE(out.size(), 3);
        // After a whole pass has been processed, the progress reads 0.
        QCOMPARE(scan().getProgressPercent(), 0.0f);
    }
};

TOLVEX_TEST_MAIN(TestVRScanSettings)
#include "tst_vrscansettings.moc"
