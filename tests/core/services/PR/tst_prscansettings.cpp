// The PR scan settings (group "Scan") through the real settings manager, and the post-processing
// controls of the scan page.

#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/stm/msettings.h"
#include "core/services/PR/ds/prrangesliced.h"
#include "core/services/PR/ds/prscanchannelcounter.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "tests/support/catalogue.h"
#include "tests/support/recordingboxpresenter.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QSignalSpy>

using ZCore::AppConfigurator;
using ZCore::MSettings;
using ZData::EDeviceClasses;
using ZData::PR::EPRScanChannels;
using ZData::PR::SPRDataScan;

namespace {

// Returns an empty array when the file cannot be opened, so a missing profile reads as a file with
// no groups.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates first and reports success only when every byte was written; callers wrap it in
// QVERIFY.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Builds a device info with only the state set; the state decides below whether the PR defaults
// get a Scan group.
void setDeviceState(ZData::EDeviceStates state)
{
    ZData::TDeviceInfo info;
    info.setState(state);
    ZData::MDevice::instance().setDeviceInfo(info);
}

// The exact default Scan group, note line included; it is matched as one substring, so key order
// and indentation must stay as written.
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

} // namespace

// Slots share the real scan service and settings manager and run in declaration order, so several
// of them begin by reloading the PR class through restoreFrom before checking anything.
class TestPRScanSettings : public QObject
{
    Q_OBJECT

    TolvexTest::ScopedCatalogue _catalogue{QStringLiteral("en")};
    TolvexTest::RecordingBoxPresenter _boxes;

    SPRDataScan& scan() { return SPRDataScan::instance(); }
    MSettings& manager() { return MSettings::instance(); }

    // Writes current.yaml of the PR class with the given Scan group and loads the PR class again.
    void restoreFrom(const QByteArray& scan_group)
    {
        // Unloading before the file is rewritten, then loading the preset, makes the PR class read
        // this file as its current profile.
        manager().unloadSettings();
        // The General group gives version 2.11.10 and module VNA_PR; an empty scan_group leaves
        // every Scan key to its default.
        QVERIFY(writeFile(manager().getCurrentProfilePath(),
                          "General:\n  app_ver: 2.11.10\n  app_module: VNA_PR\n" + scan_group));
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
    }

private Q_SLOTS:
    // Every later slot needs the catalogue, the registered services, the configurator and the
    // settings manager set up in this order.
    void initTestCase()
    {
        QVERIFY(_catalogue.isLoaded());
        ServicesRepo::init();
        QVERIFY(AppConfigurator::instance().init());
        QVERIFY(manager().init());
    }

    // A new service: paused, no range, channel unset.
    void newService()
    {
        QVERIFY(scan().isPaused());
        // No range exists until a PR profile has been loaded.
        QVERIFY(!scan().getScanRange());
        QCOMPARE(scan().getActiveChannel(), ZData::PR::EPRScanChannels::S11_S21); // both until told otherwise
        QVERIFY(!scan().hasScanData());
    }

    void defaultsNeedAMainAppDevice()
    {
        // With an undefined device state the PR defaults are written without any Scan group.
        setDeviceState(ZData::EDeviceStates::UNDEFINED);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QVERIFY(!readFile(manager().getDefaultProfilePath()).contains("Scan:"));
        // Switching to DEFAULT in between makes the next VNA_PR load a class change again, so the
        // default profile is written anew.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);

        setDeviceState(ZData::EDeviceStates::MAINAPP);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        const QByteArray defaults = readFile(manager().getDefaultProfilePath());
        // On failure the whole default profile is printed.
        QVERIFY2(defaults.contains(SCAN_DEFAULTS), defaults.constData());
        QVERIFY(defaults.contains("Calibration:\n  bandwidth_idx: 0\n"));
    }

    // Restored values, read back through the getters; no value signal during the restore.
    void restore_data()
    {
        QTest::addColumn<QByteArray>("scan_group");
        QTest::addColumn<double>("start_mhz");
        QTest::addColumn<double>("stop_mhz");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("resist");
        QTest::addColumn<bool>("delay_on");
        // With no Scan group every value is a default: 1000 to 3000 MHz, 1000 points, delay 0, 50
        // ohm, delay off.
        QTest::newRow("no Scan group") << QByteArray() << 1000.0 << 3000.0 << 1000 << 0 << 50 << false;
        // Out-of-range values are clamped: delay 20000 becomes 9999 and 10 ohm becomes 25; 5000
        // points read back as 1000, while el_delay_enabled true is kept.
        QTest::newRow("clamped values") << QByteArray("Scan:\n  el_delay_value: 20000\n  ref_resist_value: 10\n"
                                                      "  el_delay_enabled: true\n  points_amount: 5000\n")
                                        << 1000.0 << 3000.0 << 1000 << 9999 << 25 << true;
        // The other side of the clamps: delay -20000 becomes -9999 and 500 ohm becomes 100.
        QTest::newRow("clamped below") << QByteArray("Scan:\n  el_delay_value: -20000\n  ref_resist_value: 500\n")
                                       << 1000.0 << 3000.0 << 1000 << -9999 << 100 << false;
        // A start of 1000000000.5 Hz reads back as exactly 1000 MHz; the given end and point count
        // are kept.
        QTest::newRow("fraction start") << QByteArray("Scan:\n  start_hz: 1000000000.5\n  end_hz: 2000000000\n  points_amount: 11\n")
                                        << 1000.0 << 2000.0 << 11 << 0 << 50 << false;
        // An unreadable start_hz falls back to 1000 MHz while the rest of the group is still read,
        // here 75 ohm.
        QTest::newRow("word start") << QByteArray("Scan:\n  start_hz: lots\n  ref_resist_value: 75\n  ref_resist_enabled: true\n")
                                    << 1000.0 << 3000.0 << 1000 << 0 << 75 << false;
    }
    void restore()
    {
        QFETCH(QByteArray, scan_group);
        QFETCH(double, start_mhz);
        QFETCH(double, stop_mhz);
        QFETCH(int, points);
        QFETCH(int, delay);
        QFETCH(int, resist);
        QFETCH(bool, delay_on);
        // The spies exist before the restore so that any value signal it emits would be counted.
        QSignalSpy delay_spy(&scan(), &SPRDataScan::signalChangedElDelayValue);
        QSignalSpy resist_spy(&scan(), &SPRDataScan::signalChangedRefResistValue);
        restoreFrom(scan_group);
        // Each row ends with S11 active, since no chart has claimed another channel here.
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S11);
        QCOMPARE(scan().getScanRange()->getStart().toMHz(), start_mhz);
        QCOMPARE(scan().getScanRange()->getStop().toMHz(), stop_mhz);
        QCOMPARE(scan().getScanRange()->getPoints(), points);
        QCOMPARE(scan().getElDelayValue(), delay);
        // Cast to int to match the int column.
        QCOMPARE(int(scan().getRefResistValue()), resist);
        QCOMPARE(scan().isElDelayEnabled(), delay_on);
        // No row sets the CW value, the window size or the two flags, so they take their defaults
        // in all rows.
        QCOMPARE(scan().getCWModeValue().toWholeHz(), quint64(123000000));
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(1));
        QVERIFY(!scan().isTimeAvgEnabled());
        QVERIFY(!scan().isUseCWMode());
        QCOMPARE(delay_spy.count(), 0);
        QCOMPARE(resist_spy.count(), 0);
    }

    // Saving writes every key in order, the note included, and a restore reads them back.
    void saveAndRestore()
    {
        restoreFrom(QByteArray());
        auto* range = scan().getScanRange();
        // The 0.7 Hz of the start is dropped on save: it is written as 1500000000.
        range->setStart(ZCommon::TFrequency::fromHz(1500000000.7), false);
        range->setStop(ZCommon::TFrequency::fromHz(2500000000.0), false);
        range->setPoints(201, true);
        scan().setElDelayValue(-120);
        scan().setElDelayEnabled(true);
        scan().setRefResistValue(75);
        scan().setRefResistEnabled(true);
        // 250 is above the window limit and is stored as 100, which both the saved file and the
        // reload show.
        scan().setTimeAvgWindowSize(250);
        scan().setTimeAvgEnabled(true);
        // 2e9 Hz is written as cw_mode_value_hz: 2000000000.
        scan().setCWModeValue(ZCommon::TFrequency::fromHz(2e9));
        // Writes the file at once, so it can be read on the next line.
        manager().requestImmediateSave();
        const QByteArray saved = readFile(manager().getCurrentProfilePath());
        // One substring check pins the key order as well as the values, the note line included.
        QVERIFY2(saved.contains("Scan:\n  start_hz: 1500000000\n  end_hz: 2500000000\n  points_amount: 201\n"
                                "  el_delay_value: -120\n  el_delay_enabled: true\n  cw_mode_value_hz: 2000000000\n"
                                "  time_avg_window_size_NOTE: Amount of scan passes to calculate an average series (1-100)\n"
                                "  time_avg_window_size: 100\n  time_avg_enabled: true\n  ref_resist_value: 75\n"
                                "  ref_resist_enabled: true\n"),
                 saved.constData());
        // DEFAULT then VNA_PR reloads the PR class from the file just saved.
        AppConfigurator::instance().loadPreset(EDeviceClasses::DEFAULT);
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        QCOMPARE(scan().getScanRange()->getPoints(), 201);
        QCOMPARE(scan().getElDelayValue(), -120);
        QVERIFY(scan().isRefResistEnabled());
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(100));
        QVERIFY(scan().isTimeAvgEnabled());
        // With the resistance enabled, the effective value is the stored 75 rather than 50.
        QCOMPARE(scan().getEffectiveRefResist(), 75.0f);
    }

    // A chart registered before the restore keeps its channel swept.
    void restoreKeepsTheChartsChannel()
    {
        restoreFrom(QByteArray());
        auto* counter = scan().getScanChannelCounter();
        // The chart gets one more allowed user and then uses S21; that alone makes S21 the active
        // channel.
        counter->increaseMaxUsers();
        counter->addUser(EPRScanChannels::S21);
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S21);
        QSignalSpy changed(&scan(), &SPRDataScan::signalChangedActiveScanChannel);
        // Restores through the manager without a preset change, so the counter keeps its user.
        manager().requestImmediateRestore();
        QCOMPARE(scan().getActiveChannel(), EPRScanChannels::S21);
        QCOMPARE(changed.count(), 2); // S11 first, then the chart's channel again
    }

    void controls()
    {
        restoreFrom(QByteArray());
        QSignalSpy resist(&scan(), &SPRDataScan::signalChangedRefResistValue);
        QSignalSpy pp(&scan(), &SPRDataScan::signalChangedPostProcess);
        // 0 lies below the range and is stored as 25.
        scan().setRefResistValue(0);
        QCOMPARE(scan().getRefResistValue(), quint16(25));
        scan().setRefResistValue(25);
        // Both calls emit, the second although the stored value is already 25.
        QCOMPARE(resist.count(), 2);
        // While disabled, the effective resistance stays 50 whatever is stored.
        QCOMPARE(scan().getEffectiveRefResist(), 50.0f);
        scan().setRefResistEnabled(true);
        QCOMPARE(scan().getEffectiveRefResist(), 25.0f);
        scan().setRefResistEnabled(true); // no comparison: announced again
        // Each enable call emits the post-process signal once, the last naming REF_RESIST.
        QCOMPARE(pp.count(), 2);
        QCOMPARE(pp.last().at(0).value<ZData::PR::EPRScanPP>(), ZData::PR::EPRScanPP::REF_RESIST);
        // Window 0 is raised to the minimum of 1, and a delay of 123456 is clamped to 9999.
        scan().setTimeAvgWindowSize(0);
        QCOMPARE(scan().getTimeAvgWindowSize(), quint16(1));
        scan().setElDelayValue(123456);
        QCOMPARE(scan().getElDelayValue(), 9999);
    }

    void channelChanges()
    {
        restoreFrom(QByteArray());
        // Starts from S11 so that the switch below is a real change.
        scan().setActiveChannel(EPRScanChannels::S11);
        QStringList order;
        QObject context; // the connections end with this test
        connect(scan().getScanRange(), &ZData::PR::DS::PRRangeSliced::signalUpdated, &context, [&] { order << "updated"; });
        connect(&scan(), &SPRDataScan::signalClearedBuffersData, &context, [&] { order << "cleared"; });
        connect(&scan(), &SPRDataScan::signalChangedActiveScanChannel, &context,
                [&](EPRScanChannels c) { order << QString::number(int(c)); });
        // ignoreMessage has to be declared before the call that logs.
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> trying to set active channel: S21");
        // 7 is no listed channel; the warning and the emitted 2 show it is taken as S21.
        scan().setActiveChannel(EPRScanChannels(7));
        // The service hears the range's signalUpdated before this test does.
        QCOMPARE(order, (QStringList{"cleared", "updated", "2"}));
        order.clear();
        QTest::ignoreMessage(QtWarningMsg, "SPRDataScan >> trying to set active channel: S21");
        // Setting S21 again logs the same warning but emits nothing, since the channel does not
        // change.
        scan().setActiveChannel(EPRScanChannels::S21);
        QVERIFY(order.isEmpty());
    }

    // The calibration service's bandwidth index: low 8 bits, announced, kept in "Calibration".
    void bandwidthIndex()
    {
        auto& calibration = ZData::PR::SPRCalibration::instance();
        QCOMPARE(calibration.tag(), QStringLiteral("SPRCalibration"));
        QCOMPARE(calibration.getCalibState(), ZData::PR::SPRCalibration::ECalibrationState::Idle);
        // The calibration service works on the same scan service instance.
        QCOMPARE(calibration.getDataScan(), &scan());
        QSignalSpy changed(&calibration, &ZData::PR::SPRCalibration::signalChangedBandwidthIdx);
        // Only the low 8 bits are kept: 258 = 256 + 2 gives 2, and the signal carries that 2.
        calibration.setBandwidthIdx(258);
        QCOMPARE(calibration.getBandwidthIdx(), quint8(2));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 2);
        manager().requestImmediateSave();
        QVERIFY(readFile(manager().getCurrentProfilePath()).contains("Calibration:\n  bandwidth_idx: 2\n"));

        // Same unload, write and load sequence as restoreFrom, with a Calibration group instead of
        // Scan.
        manager().unloadSettings();
        QVERIFY(writeFile(manager().getCurrentProfilePath(),
                          "General:\n  app_ver: 2.11.10\n  app_module: VNA_PR\nCalibration:\n  bandwidth_idx: 263\n"));
        AppConfigurator::instance().loadPreset(EDeviceClasses::VNA_PR);
        // 263 = 256 + 7 restores as 7.
        QCOMPARE(calibration.getBandwidthIdx(), quint8(7));
        // A word in place of the index restores as 0.
        restoreFrom("Calibration:\n  bandwidth_idx: many\n");
        QCOMPARE(calibration.getBandwidthIdx(), quint8(0));
    }

    // Point accessors on empty and filled channels.
    void accessorsWithoutPoints()
    {
        restoreFrom(QByteArray());
        // With no data, a point request returns a default TScanPoint.
        QCOMPARE(scan().getProcessedPoint(EPRScanChannels::S11, 3), ZData::TScanPoint());
        QVERIFY(!scan().isValidPointIdx(EPRScanChannels::S11, -1));
        // Index 0 is invalid too, because the channel holds no points.
        QVERIFY(!scan().isValidPointIdx(EPRScanChannels::S11, 0));
        // Pre-filled with one point, so an empty result after the copy shows the output was
        // cleared.
        QVector<ZData::TScanPoint> out{ZData::TScanPoint(1)};
        scan().copyProcessedPoints(EPRScanChannels::S21, 0, 10, out);
        QVERIFY(out.isEmpty());
        QCOMPARE(scan().getScanProgress(), quint16(0));
    }
};

TOLVEX_TEST_MAIN(TestPRScanSettings)
#include "tst_prscansettings.moc"
