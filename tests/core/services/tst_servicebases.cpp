/*
 * Exercises the abstract service bases through small probe subclasses that count their hook calls
 * and fail on demand. AService's load and unload run the resource and connection hooks, and the
 * loaded flag follows the result of the connection hook. ASwitchable runs its hooks on state
 * changes. ASDataScan's two pause setters choose which slot runs and which signal is sent.
 * ASSettingsUpgrader owns and deletes its transforms. The null implementations are checked to be
 * inert, to accept any upgrade and to refuse every option.
 */
#include "core/common/tversion.h"
#include "core/services/abstract/asdatascan.h"
#include "core/services/abstract/aservice.h"
#include "core/services/abstract/assettingsupgrader.h"
#include "core/services/abstract/asttransform.h"
#include "core/services/abstract/aswitchable.h"
#include "core/services/default/snullcalibration.h"
#include "core/services/default/snulldatascan.h"
#include "core/services/default/snulldeviceparams.h"
#include "core/services/default/snullsettingsupgrader.h"
#include "core/services/default/snulltraces.h"
#include "tests/support/testmain.h"

#include <QSignalSpy>

using ZCommon::TVersion;

namespace {

// Counts its hooks; the connection hooks answer as told.
class ProbeService : public ZCore::Abstract::AService
{
public:
    QString tag() const override { return QStringLiteral("ProbeService"); }
    // Each hook increments its own counter; load_ok and unload_ok set what the connection hooks
    // return, so a test can force either one to fail.
    bool loadConnections() override { ++load_connections; return load_ok; }
    bool unloadConnections() override { ++unload_connections; return unload_ok; }
    void loadResources() override { ++load_resources; }
    void unloadResources() override { ++unload_resources; }

    bool load_ok = true;
    bool unload_ok = true;
    int load_connections = 0;
    int unload_connections = 0;
    int load_resources = 0;
    int unload_resources = 0;
};

class ProbeSwitchable : public ZCore::Abstract::ASwitchable
{
public:
    QString tag() const override { return QStringLiteral("ProbeSwitchable"); }
    // Only the switch-on hook can be made to fail; the switch-off hook reports success every time.
    bool loadActiveConnections() override { ++on_calls; return on_ok; }
    bool unloadActiveConnections() override { ++off_calls; return true; }

    bool on_ok = true;
    int on_calls = 0;
    int off_calls = 0;
};

// Notes the pause flag as seen from inside its slots.
class ProbeDataScan : public ZData::Abstract::ASDataScan
{
public:
    QString tag() const override { return QStringLiteral("ProbeDataScan"); }
    // Records the pause flag as 0 or 1 at the moment the slot runs, so "stop:1" means the flag was
    // already set before slotStop was called.
    void slotStart() override { calls << QStringLiteral("start:%1").arg(isPaused()); }
    void slotStop() override { calls << QStringLiteral("stop:%1").arg(isPaused()); }

    QStringList calls;
};

class CountedTransform : public ZCore::Abstract::SU::AStTransform
{
public:
    // Several transforms share one counter, and each destructor adds one to it, so the test can
    // count deletions across reloads and destruction.
    explicit CountedTransform(int* deleted) : _deleted(deleted) {}
    ~CountedTransform() override { ++*_deleted; }
    QString tag() const override { return QStringLiteral("CountedTransform"); }

private:
    int* _deleted;
};

// An upgrader whose loadResources replaces its list by two new transforms, as concrete upgraders do.
class ProbeUpgrader : public ZCore::Abstract::ASSettingsUpgrader
{
public:
    // Calling unloadResources in the constructor leaves the upgrader with an empty list, which
    // upgraderOwnsTransforms checks first.
    explicit ProbeUpgrader(int* deleted) : _deleted(deleted) { unloadResources(); }
    QString tag() const override { return QStringLiteral("ProbeUpgrader"); }
    void loadResources() override
    {
        // The old transforms are deleted before the list is replaced, so each reload of a filled
        // list deletes two transforms and creates two new ones.
        qDeleteAll(_transforms);
        _transforms = {new CountedTransform(_deleted), new CountedTransform(_deleted)};
        ASSettingsUpgrader::loadResources();
    }

private:
    int* _deleted;
};

} // namespace

class TestServiceBases : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadRunsResourcesThenConnections()
    {
        ProbeService service;
        // A fresh service starts unloaded; one load runs each load hook exactly once and sets the
        // flag.
        QVERIFY(!service.isLoaded());
        QVERIFY(service.load());
        QVERIFY(service.isLoaded());
        QCOMPARE(service.load_resources, 1);
        QCOMPARE(service.load_connections, 1);

        // A second load warns once and runs no hook.
        QTest::ignoreMessage(QtWarningMsg,
                             "ProbeService >> trying to load connections, but connections had been already loaded");
        // The repeated load still reports success even though no hook runs.
        QVERIFY(service.load());
        QCOMPARE(service.load_resources, 1);
        QCOMPARE(service.load_connections, 1);

        QVERIFY(service.unload());
        QVERIFY(!service.isLoaded());
        QCOMPARE(service.unload_connections, 1);
        QCOMPARE(service.unload_resources, 1);
    }

    void unloadOfNeverLoadedServiceRunsHooks()
    {
        ProbeService service;
        // Unloading a service that was never loaded still runs both unload hooks and reports
        // success.
        QVERIFY(service.unload());
        QCOMPARE(service.unload_connections, 1);
        QCOMPARE(service.unload_resources, 1);
        QVERIFY(!service.isLoaded());
    }

    void failedLoadLeavesServiceUnloaded()
    {
        ProbeService service;
        service.load_ok = false;
        QTest::ignoreMessage(QtWarningMsg, "ProbeService >> failed to load connections");
        // The failed attempt has already run the resources hook, which is why the retry below
        // brings its count to 2.
        QVERIFY(!service.load());
        QVERIFY(!service.isLoaded());

        // The next load runs the resources hook again.
        service.load_ok = true;
        QVERIFY(service.load());
        QCOMPARE(service.load_resources, 2);
        QCOMPARE(service.load_connections, 2);
    }

    void failedUnloadKeepsServiceLoaded()
    {
        ProbeService service;
        QVERIFY(service.load());
        service.unload_ok = false;
        QTest::ignoreMessage(QtWarningMsg, "ProbeService >> failed to unload connections");
        // A failed connection unload reports false, keeps the service loaded and skips the
        // resources unload hook.
        QVERIFY(!service.unload());
        QVERIFY(service.isLoaded());
        QCOMPARE(service.unload_resources, 0);
    }

    void switchable()
    {
        ProbeSwitchable item;
        QVERIFY(!item.isActive());
        item.setActive(true);
        QVERIFY(item.isActive());
        QCOMPARE(item.on_calls, 1);

        item.setActive(true); // no change, no hook
        QCOMPARE(item.on_calls, 1);
        QVERIFY(item.switchOn()); // runs the hook whatever the state
        QCOMPARE(item.on_calls, 2);

        item.setActive(false);
        QVERIFY(!item.isActive());
        QCOMPARE(item.off_calls, 1);

        item.on_ok = false;
        QTest::ignoreMessage(QtWarningMsg, "ProbeSwitchable >> failed to load active connections");
        // When the switch-on hook fails, the item stays inactive.
        item.setActive(true);
        QVERIFY(!item.isActive());
    }

    void pause_data()
    {
        QTest::addColumn<bool>("start_paused");
        QTest::addColumn<bool>("user");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("value");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("scan_pause");
        QTest::addColumn<int>("user_pause");

        // Program rows call setIsPaused(value, notify) and user rows call setUserPause(value). A
        // slot runs only when the state changes: pausing a running scan calls slotStop, and
        // resuming a paused one calls slotStart. signalScanPause follows notify, while every user
        // row sends one signalUserScanPause and no signalScanPause.
        QTest::newRow("program pause, already paused") << true << false << true << true << QStringList() << 1 << 0;
        QTest::newRow("program resume, quiet") << true << false << false << false << QStringList{"start:0"} << 0 << 0;
        QTest::newRow("program pause, running") << false << false << true << true << QStringList{"stop:1"} << 1 << 0;
        QTest::newRow("program resume, running, quiet") << false << false << false << false << QStringList() << 0 << 0;
        QTest::newRow("user resume") << true << true << false << false << QStringList{"start:0"} << 0 << 1;
        QTest::newRow("user pause, already paused") << true << true << false << true << QStringList() << 0 << 1;
        QTest::newRow("user pause, running") << false << true << false << true << QStringList{"stop:1"} << 0 << 1;
    }

    void pause()
    {
        QFETCH(bool, start_paused);
        QFETCH(bool, user);
        QFETCH(bool, notify);
        QFETCH(bool, value);

        ProbeDataScan scan;
        QVERIFY(scan.isPaused()); // built paused
        // The scan is built paused. Resuming without notification gives a running start, and
        // clearing calls discards the "start:0" this records.
        if (!start_paused) {
            scan.setIsPaused(false, false);
            scan.calls.clear();
        }

        QSignalSpy scan_pause(&scan, &ZData::Abstract::ASDataScan::signalScanPause);
        QSignalSpy user_pause(&scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
        if (user)
            scan.setUserPause(value);
        else
            scan.setIsPaused(value, notify);

        QCOMPARE(scan.isPaused(), value);
        QTEST(scan.calls, "calls");
        QTEST(int(scan_pause.count()), "scan_pause");
        QTEST(int(user_pause.count()), "user_pause");
        // Every signal emitted carries the new pause value as its argument.
        for (const auto& args : qAsConst(scan_pause))
            QCOMPARE(args.at(0).toBool(), value);
        for (const auto& args : qAsConst(user_pause))
            QCOMPARE(args.at(0).toBool(), value);
    }

    void nullServices()
    {
        using namespace ZData::NullImpl;
        QCOMPARE(SNullCalibration::instance().tag(), QStringLiteral("SNullCalibration"));
        QCOMPARE(SNullDataScan::instance().tag(), QStringLiteral("SNullDataScan"));
        QCOMPARE(SNullDeviceParams::instance().tag(), QStringLiteral("SNullDeviceParams"));
        QCOMPARE(SNullTraces::instance().tag(), QStringLiteral("SNullTraces"));
        auto& upgrader = ZCore::NullImpl::SNullSettingsUpgrader::instance();
        QCOMPARE(upgrader.tag(), QStringLiteral("SNullSettingsUpgrader"));
        QVERIFY(upgrader.transforms().isEmpty());

        // The null device parameters know no option.
        const QString bw = QStringLiteral("BW");
        const QString ten = QStringLiteral("10");
        // The null device parameters fail to parse even a well-formed BW value.
        QVERIFY(!SNullDeviceParams::instance().parse(bw.midRef(0), {ten.midRef(0)}).second);

        // The null upgrader accepts anything, even a document newer than the application.
        QVERIFY(upgrader.upgrade(nullptr, TVersion(99, 0, 0)));
        QVERIFY(upgrader.load());
        QVERIFY(upgrader.transforms().isEmpty());
        QVERIFY(upgrader.unload());

        // The null scan starts paused; a user resume still stores the flag and signals.
        auto& scan = SNullDataScan::instance();
        QVERIFY(scan.isPaused());
        QSignalSpy user_pause(&scan, &ZData::Abstract::ASDataScan::signalUserScanPause);
        scan.setUserPause(false);
        QVERIFY(!scan.isPaused());
        QCOMPARE(user_pause.count(), 1);
        QCOMPARE(user_pause.at(0).at(0).toBool(), false);
        // Puts the shared singleton back into the paused state it started in, without signalling.
        scan.setIsPaused(true, false);
    }

    // The upgrader owns its transforms: a reload replaces them, an unload and the destructor delete
    // them.
    void upgraderOwnsTransforms()
    {
        int deleted = 0;
        {
            // Worked count: unload deletes the two loaded transforms, giving 2. The first
            // loadResources fills the empty list and the second replaces two, giving 4.
            // Destruction deletes the last two, giving 6.
            ProbeUpgrader upgrader(&deleted);
            QVERIFY(upgrader.transforms().isEmpty());
            QVERIFY(upgrader.load());
            QCOMPARE(upgrader.transforms().size(), 2);
            QVERIFY(upgrader.unload());
            QVERIFY(upgrader.transforms().isEmpty());
            QCOMPARE(deleted, 2);

            upgrader.loadResources();
            upgrader.loadResources();
            QCOMPARE(upgrader.transforms().size(), 2);
            QCOMPARE(deleted, 4);
        }
        QCOMPARE(deleted, 6);
    }

    void upgraderBaseRefusesWithoutChain()
    {
        int deleted = 0;
        ProbeUpgrader upgrader(&deleted);
        // With a null target the base class warns and returns false, whereas the null upgrader
        // returned true for the same call.
        QTest::ignoreMessage(QtWarningMsg, "ProbeUpgrader >> target settings is null");
        QVERIFY(!upgrader.upgrade(nullptr, TVersion(2, 11, 10)));
    }
};

TOLVEX_TEST_MAIN(TestServiceBases)
#include "tst_servicebases.moc"
