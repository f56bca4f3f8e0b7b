/*
 * Tests the application configurator singleton and its services repository: the state before
 * start-up, how presets are built, which service each device class row holds, and what a preset
 * switch emits and calls. The test slots run in declaration order on one shared singleton, so each
 * test starts from whatever class the previous one left active: beforeInit before init(), DEFAULT
 * loaded by loadDefaultTwice, ALT by the test after it, and so on. SwitchRecorder merges the
 * configurator's signals and the recording services' calls into one list, so a test can check
 * their relative order. AppConfiguratorPeer swaps a recording preset into a class's slot, and each
 * test that does so swaps the original back before leaving.
 */
#include "core/configurator/appconfigpreset.h"
#include "core/configurator/appconfigurator.h"
#include "core/configurator/servicesrepo.h"
#include "core/services/default/snullcalibration.h"
#include "core/services/default/snulldatascan.h"
#include "core/services/default/snulldeviceparams.h"
#include "core/services/default/snullsettingsupgrader.h"
#include "core/services/default/snulltraces.h"
#include "core/services/default/sdefsettingsupgrader.h"
#include "core/services/PR/sprcalibration.h"
#include "core/services/PR/sprdatascan.h"
#include "core/services/dltest/sdltdatascan.h"
#include "core/services/PR/sprdeviceparams.h"
#include "core/services/PR/su/sprsettingsupgrader.h"
#include "core/services/PR/sprtraces.h"
#include "core/services/VR/svrcalibration.h"
#include "core/services/VR/svrdatascan.h"
#include "core/services/VR/svrdeviceparams.h"
#include "core/services/VR/svrtraces.h"
#include "core/services/VR/su/svrsettingsupgrader.h"
#include "core/services/ssa/sssacalibration.h"
#include "core/services/ssa/sssadatascan.h"
#include "core/services/ssa/sssadeviceparams.h"
#include "core/services/ssa/su/sssasettingsupgrader.h"
#include "tests/support/appconfiguratorpeer.h"
#include "tests/support/assertexpect.h"
#include "tests/support/recordingservices.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>

using ZCore::AppConfigPreset;
using ZCore::AppConfigurator;
using ZData::EDeviceClasses;

namespace {

// Every test below reads and changes this same instance, so state carries over from one test slot
// to the next.
AppConfigurator& configurator()
{
    return AppConfigurator::instance();
}

// Records the configurator's signals and the services' calls in one sequence.
class SwitchRecorder
{
public:
    SwitchRecorder()
    {
        auto& c = configurator();
        _connections << QObject::connect(&c, &AppConfigurator::signalChangingPreset,
                                         [this] { events << QStringLiteral("Changing"); });
        _connections << QObject::connect(&c, &AppConfigurator::signalChangedPreset,
                                         [this](EDeviceClasses cls) {
                                             events << QStringLiteral("Changed(%1)").arg(int(cls));
                                         });
        _connections << QObject::connect(&c, &AppConfigurator::signalPostChangedPreset,
                                         [this] { events << QStringLiteral("Post"); });
    }
    // The lambdas have no receiver object to tie them to the recorder's lifetime; without this
    // disconnect, a later signal would write into a destroyed recorder.
    ~SwitchRecorder()
    {
        for (const auto& connection : qAsConst(_connections))
            QObject::disconnect(connection);
    }

    // A service sink that notes the call and the class active at that moment.
    TolvexTest::ServiceEventSink sink()
    {
        // Tagging each call with the class active at that moment shows when, during a switch, the
        // configurator changes class relative to the service calls. For example,
        // "pr.cb.loadResources@2" means VNA_PR was already active when that call ran.
        return [this](const QString& event) {
            events << QStringLiteral("%1@%2").arg(event).arg(int(configurator().getActiveDeviceClass()));
        };
    }

    QStringList events;

private:
    QList<QMetaObject::Connection> _connections;
};

// QTest::ignoreMessage both hides the message and fails the test if the exact text is never
// printed, so these helpers act as expectations.
void expectLoading(const QString& display_name)
{
    QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("AppConfigurator >> loading app config preset for: ")
                                               + display_name));
}

void expectAlreadyLoaded()
{
    QTest::ignoreMessage(QtInfoMsg, "AppConfigurator >> target app config preset's been already loaded, "
                                    "no changes needed");
}

void expectNoPreset()
{
    QTest::ignoreMessage(QtWarningMsg, "AppConfigurator >> there's no known app config preset for this "
                                       "device class, thus the default one'll be used");
}

// Builds the expected calls in role-major order: every hook of one service comes before the next
// service. For example, lifecycle("pr.", {"loadResources", "loadConnections"}, 2) gives
// pr.cb.loadResources@2, pr.cb.loadConnections@2, pr.ds.loadResources@2 and so on, ten entries in
// all.
QStringList lifecycle(const QString& prefix, const QStringList& hooks, int active_class)
{
    QStringList out;
    for (const char* role : {"cb", "ds", "dp", "su", "tr"})
        for (const QString& hook : hooks)
            out << QStringLiteral("%1%2.%3@%4").arg(prefix, QLatin1String(role), hook).arg(active_class);
    return out;
}

} // namespace

class TestConfigurator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the state before the start-up has built anything.
    void beforeInit()
    {
        // Before init() no class is active: the active class is NO_DEVICE_CLASS, which
        // getCurrentDeviceClass reports as -1, and the repository rows are still empty.
        QCOMPARE(configurator().getActiveDeviceClass(), ZData::NO_DEVICE_CLASS);
        QCOMPARE(configurator().getCurrentDeviceClass(), -1);
        QCOMPARE(configurator().getPreset(EDeviceClasses::DEFAULT), nullptr);
        QCOMPARE(ServicesRepo::getDataScan(0), nullptr);

        // getActivePreset asserts that some class is active; expectAssert lets the assertion
        // through so its null result can still be checked.
        TolvexTest::expectAssert(QStringLiteral("_active_device_class != ZData::EDeviceClasses( -1 )"));
        QCOMPARE(configurator().getActivePreset(), nullptr);

        // A load before init() has no preset to load: it marks DEFAULT active, which init() undoes
        // (checked there), so the first load after init() really loads DEFAULT's services.
        SwitchRecorder recorder;
        expectLoading(QStringLiteral("Default"));
        expectNoPreset();
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(recorder.events, (QStringList{"Changing", "Changed(0)", "Post"}));
        // All three signals go out even though there was no preset, yet the active preset stays
        // null.
        QCOMPARE(configurator().getActivePreset(), nullptr);
    }

    void initBuildsPresets()
    {
        // The repository must be filled before init(), because the presets are built from its
        // rows, as the loop below checks.
        ServicesRepo::init();
        QSignalSpy initialized(&configurator(), &AppConfigurator::signalInitialized);
        QVERIFY(configurator().init());
        QCOMPARE(initialized.count(), 1);
        // init() clears the DEFAULT class that beforeInit's load left active.
        QCOMPARE(configurator().getActiveDeviceClass(), ZData::NO_DEVICE_CLASS);

        for (int cls = 0; cls < ZData::DEVICE_CLASSES_COUNT; ++cls) {
            const AppConfigPreset* preset = configurator().getPreset(EDeviceClasses(cls));
            QVERIFY(preset);
            QCOMPARE(preset->getCalibration(), ServicesRepo::getCalibration(cls));
            QCOMPARE(preset->getDataScan(), ServicesRepo::getDataScan(cls));
            QCOMPARE(preset->getDeviceParams(), ServicesRepo::getDeviceParams(cls));
            QCOMPARE(preset->getSettingsUpgrader(), ServicesRepo::getSettingsUpgrader(cls));
            QCOMPARE(preset->getTraces(), ServicesRepo::getTraces(cls));
            QVERIFY(!preset->getDataScan()->isLoaded());
        }
        // Services are built unloaded and paused; the repository loads nothing.
        QVERIFY(ZData::NullImpl::SNullDataScan::instance().isPaused());
    }

    void repoRows_data()
    {
        // The rows -1 and -2147483647 show that the range check casts to quint32: -1 becomes
        // 4294967295 and fails the "< _COUNT" test just as 6 does, so one comparison rejects both
        // ends.
        QTest::addColumn<int>("device_class");
        QTest::addColumn<bool>("in_range");
        QTest::newRow("DEFAULT") << 0 << true;
        QTest::newRow("VNA_VR") << 1 << true;
        QTest::newRow("VNA_PR") << 2 << true;
        QTest::newRow("LINNET_TEST") << 3 << true;
        QTest::newRow("SSA") << 4 << true;
        QTest::newRow("ALT") << 5 << true;
        QTest::newRow("past the end") << 6 << false;
        QTest::newRow("no class") << -1 << false;
        QTest::newRow("far negative") << -2147483647 << false;
    }

    // Until the measuring classes bring their services, every row holds the null services but the
    // settings upgrader of DEFAULT and ALT, the services VNA_PR and VNA_VR bring
    // (all five), the data scan of LINNET_TEST and those SSA brings so far (calibration, data scan,
    // device parameters, settings upgrader); an unknown class gets the DEFAULT row after an assertion.
    void repoRows()
    {
        QFETCH(int, device_class);
        QFETCH(bool, in_range);
        const QString range_check = QStringLiteral("quint32( device_class ) < quint32( ZData::EDeviceClasses::_COUNT )");
        // Each out-of-range getter call fires the assertion once, so expect() is armed before
        // every one of the five getters, not once per row.
        const auto expect = [&] {
            if (!in_range)
                TolvexTest::expectAssert(range_check);
        };

        const bool pr_row = device_class == int(EDeviceClasses::VNA_PR);
        const bool vr_row = device_class == int(EDeviceClasses::VNA_VR);
        const bool ssa_row = device_class == int(EDeviceClasses::SSA);
        expect();
        // Starts from the null service and lets a class flag override it; at most one of the flags
        // is true, so the order of the ifs does not matter.
        ZData::Abstract::ASCalibration* calibration = &ZData::NullImpl::SNullCalibration::instance();
        if (pr_row)
            calibration = &ZData::PR::SPRCalibration::instance();
        if (vr_row)
            calibration = &ZData::VR::SVRCalibration::instance();
        if (ssa_row)
            calibration = &ZData::SSA::SSSACalibration::instance();
        QCOMPARE(ServicesRepo::getCalibration(device_class), calibration);
        expect();
        ZData::Abstract::ASDataScan* data_scan = &ZData::NullImpl::SNullDataScan::instance();
        if (pr_row)
            data_scan = &ZData::PR::SPRDataScan::instance();
        if (device_class == int(EDeviceClasses::LINNET_TEST))
            data_scan = &ZData::DLT::SDLTDataScan::instance();
        if (vr_row)
            data_scan = &ZData::VR::SVRDataScan::instance();
        if (ssa_row)
            data_scan = &ZData::SSA::SSSADataScan::instance();
        QCOMPARE(ServicesRepo::getDataScan(device_class), data_scan);
        expect();
        ZData::Abstract::ASDeviceParams* params = &ZData::NullImpl::SNullDeviceParams::instance();
        if (pr_row)
            params = &ZData::PR::SPRDeviceParams::instance();
        if (vr_row)
            params = &ZData::VR::SVRDeviceParams::instance();
        if (ssa_row)
            params = &ZData::SSA::SSSADeviceParams::instance();
        QCOMPARE(ServicesRepo::getDeviceParams(device_class), params);
        expect();
        // DEFAULT and ALT (and the fallback) share the default upgrade chain.
        const bool default_chain = !in_range || device_class == 0 || device_class == 5;
        ZCore::Abstract::ASSettingsUpgrader* upgrader = &ZCore::NullImpl::SNullSettingsUpgrader::instance();
        if (default_chain)
            upgrader = &ZCore::Default::SDefSettingsUpgrader::instance();
        if (pr_row)
            upgrader = &ZCore::PR::SPRSettingsUpgrader::instance();
        if (ssa_row)
            upgrader = &ZCore::SSA::SSSASettingsUpgrader::instance();
        if (vr_row)
            upgrader = &ZCore::VR::SVRSettingsUpgrader::instance();
        QCOMPARE(ServicesRepo::getSettingsUpgrader(device_class), upgrader);
        expect();
        ZData::Abstract::ASTraces* traces = &ZData::NullImpl::SNullTraces::instance();
        if (pr_row)
            traces = &ZData::PR::SPRTraces::instance();
        if (vr_row)
            traces = &ZData::VR::SVRTraces::instance();
        QCOMPARE(ServicesRepo::getTraces(device_class), traces);
    }

    void getPresetFallsBackToDefault()
    {
        // Class 6 and NO_DEVICE_CLASS both resolve to the DEFAULT preset object itself. ALT shares
        // DEFAULT's null services but still has a preset of its own.
        AppConfigPreset* fallback = configurator().getPreset(EDeviceClasses::DEFAULT);
        QVERIFY(fallback);
        QCOMPARE(configurator().getPreset(EDeviceClasses(6)), fallback);
        QCOMPARE(configurator().getPreset(ZData::NO_DEVICE_CLASS), fallback);
        QVERIFY(configurator().getPreset(EDeviceClasses::ALT) != fallback);
    }

    void loadDefaultTwice()
    {
        SwitchRecorder recorder;
        QSignalSpy changed(&configurator(), &AppConfigurator::signalChangedPreset);

        expectLoading(QStringLiteral("Default"));
        // DEFAULT is not active here, because initBuildsPresets reset it, so this is a real switch
        // that loads the null services and the default upgrade chain.
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        QCOMPARE(recorder.events, (QStringList{"Changing", "Changed(0)", "Post"}));
        QCOMPARE(changed.count(), 1);
        // The Changed signal carries the newly active class as its argument.
        QCOMPARE(changed.at(0).at(0).value<EDeviceClasses>(), EDeviceClasses::DEFAULT);
        QCOMPARE(configurator().getActiveDeviceClass(), EDeviceClasses::DEFAULT);
        QCOMPARE(configurator().getCurrentDeviceClass(), 0);
        QCOMPARE(configurator().getActivePreset(), configurator().getPreset(EDeviceClasses::DEFAULT));
        QVERIFY(ZData::NullImpl::SNullCalibration::instance().isLoaded());
        QVERIFY(ZData::NullImpl::SNullDataScan::instance().isLoaded());
        QVERIFY(ZData::NullImpl::SNullDeviceParams::instance().isLoaded());
        QVERIFY(ZCore::Default::SDefSettingsUpgrader::instance().isLoaded());
        QVERIFY(ZData::NullImpl::SNullTraces::instance().isLoaded());

        // No service warns of a second load: nothing is loaded again.
        recorder.events.clear();
        expectLoading(QStringLiteral("Default"));
        expectAlreadyLoaded();
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        // A repeated load still announces Changing and Post but skips Changed, which is why the
        // spy count stays at 1.
        QCOMPARE(recorder.events, (QStringList{"Changing", "Post"}));
        QCOMPARE(changed.count(), 1);
    }

    // DEFAULT and ALT share the null services: they are unloaded and loaded again, without any
    // "already loaded" warning, and all three signals go out.
    void switchBetweenClassesSharingServices()
    {
        SwitchRecorder recorder;
        expectLoading(QStringLiteral("Tolvex ALT"));
        // Starts from DEFAULT, which loadDefaultTwice left active.
        configurator().loadPreset(EDeviceClasses::ALT);
        QCOMPARE(recorder.events, (QStringList{"Changing", "Changed(5)", "Post"}));
        QVERIFY(ZData::NullImpl::SNullDeviceParams::instance().isLoaded());
    }

    void unknownClassFallsBackToDefault()
    {
        SwitchRecorder recorder;
        // The value 6 has no name, so the enum printer warns and the loading message shows the
        // bare number.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^EnumPrinter >> got unknown value")));
        expectLoading(QStringLiteral("6"));
        expectNoPreset();
        configurator().loadPreset(EDeviceClasses(6));
        // ALT was active, so falling back to DEFAULT is a real switch, and Changed reports class 0
        // rather than 6.
        QCOMPARE(recorder.events, (QStringList{"Changing", "Changed(0)", "Post"}));
        QCOMPARE(configurator().getActiveDeviceClass(), EDeviceClasses::DEFAULT);

        // With DEFAULT already active the fallback ends like a repeated load.
        recorder.events.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^EnumPrinter >> got unknown value")));
        expectLoading(QStringLiteral("6"));
        expectNoPreset();
        expectAlreadyLoaded();
        configurator().loadPreset(EDeviceClasses(6));
        QCOMPARE(recorder.events, (QStringList{"Changing", "Post"}));
        QCOMPARE(configurator().getActiveDeviceClass(), EDeviceClasses::DEFAULT);
    }

    // VNA_PR to SSA: the old class's five services are unloaded (connections, then resources) in role
    // order, the new class is active before its services load, then Changed and Post follow.
    void switchOrder()
    {
        SwitchRecorder recorder;
        // Both recording sets feed the same recorder, so their calls interleave with the
        // configurator's signals in one list.
        TolvexTest::RecordingServiceSet pr(QStringLiteral("pr."), recorder.sink());
        TolvexTest::RecordingServiceSet ssa(QStringLiteral("ssa."), recorder.sink());
        std::unique_ptr<AppConfigPreset> pr_preset(pr.makePreset());
        std::unique_ptr<AppConfigPreset> ssa_preset(ssa.makePreset());
        // swapPreset returns the preset it replaced; the originals are kept so they can be
        // restored at the end.
        AppConfigPreset* orig_pr = TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_PR, pr_preset.get());
        AppConfigPreset* orig_ssa = TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::SSA, ssa_preset.get());

        expectLoading(QStringLiteral("Tolvex VNA PR"));
        configurator().loadPreset(EDeviceClasses::VNA_PR);
        const QStringList to_pr = QStringList{"Changing"}
                                  + lifecycle("pr.", {"loadResources", "loadConnections"}, 2)
                                  + QStringList{"Changed(2)", "Post"};
        // Leaving DEFAULT adds no unload entries, because DEFAULT's null services do not record;
        // the pr. calls already see class 2 as active.
        QCOMPARE(recorder.events, to_pr);

        recorder.events.clear();
        expectLoading(QStringLiteral("Tolvex SSA"));
        configurator().loadPreset(EDeviceClasses::SSA);
        // The pr. unloads still see class 2, so the active class changes only after the old
        // services have been unloaded.
        const QStringList to_ssa = QStringList{"Changing"}
                                   + lifecycle("pr.", {"unloadConnections", "unloadResources"}, 2)
                                   + lifecycle("ssa.", {"loadResources", "loadConnections"}, 4)
                                   + QStringList{"Changed(4)", "Post"};
        QCOMPARE(recorder.events, to_ssa);
        QVERIFY(!pr.tr.isLoaded());
        QVERIFY(ssa.tr.isLoaded());

        expectLoading(QStringLiteral("Default"));
        // Switching away unloads the recording SSA services, so none of them is still loaded when
        // ssa_preset is destroyed.
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        QVERIFY(!ssa.cb.isLoaded());
        // Each restore returns the recording preset, which confirms nothing else replaced it. It
        // also leaves the configurator holding its own presets rather than the ones the
        // unique_ptrs delete at scope end.
        QCOMPARE(TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_PR, orig_pr), pr_preset.get());
        QCOMPARE(TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::SSA, orig_ssa), ssa_preset.get());
    }

    // A service that fails to load or unload is reported; the switch goes on and the class counts as
    // active.
    void failingServiceDoesNotStopSwitch()
    {
        SwitchRecorder recorder;
        TolvexTest::RecordingServiceSet vr(QStringLiteral("vr."), recorder.sink());
        // ds fails while loading and su fails while unloading, so the switch into VNA_VR and the
        // switch out of it each hit exactly one failure.
        vr.ds.fail_load_connections = true;
        vr.su.fail_unload_connections = true;
        std::unique_ptr<AppConfigPreset> vr_preset(vr.makePreset());
        AppConfigPreset* orig_vr = TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_VR, vr_preset.get());

        expectLoading(QStringLiteral("Tolvex VNA VR"));
        QTest::ignoreMessage(QtWarningMsg, "vr.ds >> failed to load connections");
        // The failure is both logged and asserted; expectAssert lets the assertion through so the
        // state after the switch can be checked.
        TolvexTest::expectAssert(QStringLiteral("_ds->load()"));
        configurator().loadPreset(EDeviceClasses::VNA_VR);
        QCOMPARE(configurator().getActiveDeviceClass(), EDeviceClasses::VNA_VR);
        QVERIFY(vr.cb.isLoaded());
        // Only the failing service stays unloaded; services on either side of it in role order, cb
        // and tr, are loaded.
        QVERIFY(!vr.ds.isLoaded());
        QVERIFY(vr.tr.isLoaded());
        QCOMPARE(recorder.events.last(), QStringLiteral("Post"));

        recorder.events.clear();
        expectLoading(QStringLiteral("Default"));
        QTest::ignoreMessage(QtWarningMsg, "vr.su >> failed to unload connections");
        TolvexTest::expectAssert(QStringLiteral("_su->unload()"));
        configurator().loadPreset(EDeviceClasses::DEFAULT);
        // The @1 tags show these unloads ran while VNA_VR was still active. tr comes after su in
        // role order and is still unloaded, while su's resources are left alone because its
        // connections failed to unload, so su still counts as loaded.
        QVERIFY(recorder.events.contains(QStringLiteral("vr.tr.unloadResources@1")));
        QVERIFY(!recorder.events.contains(QStringLiteral("vr.su.unloadResources@1")));
        QVERIFY(vr.su.isLoaded());
        QCOMPARE(configurator().getActiveDeviceClass(), EDeviceClasses::DEFAULT);

        // vr_preset is deleted at scope end, so the original preset must be back in the VNA_VR
        // slot first.
        TolvexTest::AppConfiguratorPeer::swapPreset(EDeviceClasses::VNA_VR, orig_vr);
    }

    void presetWithMissingService()
    {
        TolvexTest::RecordingServiceSet set(QStringLiteral("x."), nullptr);
        // The missing device params are asserted on at construction, on load and on unload, each
        // time naming _dp; the other four services are still loaded and unloaded.
        TolvexTest::expectAssert(QStringLiteral("(_dp) != nullptr"));
        AppConfigPreset preset(&set.cb, &set.ds, nullptr, &set.su, &set.tr);

        TolvexTest::expectAssert(QStringLiteral("(_dp) != nullptr"));
        preset.load();
        QVERIFY(set.cb.isLoaded());
        QVERIFY(set.tr.isLoaded());

        TolvexTest::expectAssert(QStringLiteral("(_dp) != nullptr"));
        preset.unload();
        QVERIFY(!set.tr.isLoaded());
    }
};

TOLVEX_TEST_MAIN(TestConfigurator)
#include "tst_configurator.moc"
