// The real TolvexVL executable, started as separate processes that share this test's <AppData>:
// command line, first launch, second launch, unguarded instances side by side and a relaunch after
// the primary was killed. Headless (offscreen); no server host, so no network is touched.

#include "tests/support/testmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>

#include <memory>

namespace {

// One TolvexVL process; its log lines (standard error) are collected as they arrive.
class AppProcess : public QProcess
{
public:
    explicit AppProcess(const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TOLVEXVL_SERVER_HOST", "");
        setProcessEnvironment(env);
        connect(this, &QProcess::readyReadStandardError, this, [this] { _err += readAllStandardError(); });
        start(TOLVEX_APP_EXECUTABLE, arguments);
    }
    ~AppProcess() override
    {
        if (state() != NotRunning) {
            kill();
            waitForFinished(5000);
        }
    }
    QString log()
    {
        _err += readAllStandardError();
        return QString::fromUtf8(_err);
    }
    // The start-up has run through to the DEFAULT preset.
    bool isStarted() { return log().contains("AppConfigurator >> loading app config preset for: Default"); }

private:
    QByteArray _err;
};

QString appData()
{
    return TolvexTest::appDataDir();
}

QString lockFilePath()
{
    return appData() + "/TolvexVL_instance.lock";
}

QString socketPath()
{
    return QDir::tempPath() + "/TolvexVL_local_server";
}

QStringList filesIn(const QString& dir, const QString& pattern)
{
    return QDir(dir).entryList({pattern}, QDir::Files, QDir::Name);
}

constexpr int START_TIMEOUT_MS = 30000;

} // namespace

class TestAppProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commandLineEndsBeforeAnyFile_data();
    void commandLineEndsBeforeAnyFile();
    void firstAndSecondLaunch();
    void unguardedInstancesRunSideBySide();
    void relaunchAfterKillTakesOver();
};

void TestAppProcess::commandLineEndsBeforeAnyFile_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("exit_code");
    QTest::newRow("help") << "--help" << 0;
    QTest::newRow("unknown option") << "--bogus" << 1;
}

void TestAppProcess::commandLineEndsBeforeAnyFile()
{
    QFETCH(QString, argument);
    QFETCH(int, exit_code);
    QVERIFY(!QFileInfo::exists(appData()));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(TOLVEX_APP_EXECUTABLE, {argument});
    QVERIFY(process.waitForFinished(START_TIMEOUT_MS));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exit_code);
    if (exit_code == 0) {
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* flag : {"--force_http", "--ignore_single_instance", "--force_firmware_update",
                                 "--use_dev_updates"})
            QVERIFY2(help.contains(flag), flag);
    } else {
        QVERIFY(QString::fromUtf8(process.readAllStandardError()).contains("bogus"));
    }
    QVERIFY(!QFileInfo::exists(appData()));
}

void TestAppProcess::firstAndSecondLaunch()
{
    AppProcess first;
    QTRY_VERIFY_WITH_TIMEOUT(first.isStarted(), START_TIMEOUT_MS);
    QVERIFY(QFileInfo(appData() + "/tmp").isDir());
    QVERIFY(QFileInfo::exists(lockFilePath()));
    QVERIFY(QFileInfo::exists(socketPath()));
    const QString first_log = first.log();
    for (const char* line : {
             "AppInitializer >> initializing application ver. 2.11.10..",
             "force_http: false",
             "ignore_single_instance: false",
             "force_firmware_update: false",
             "use_dev_updates: false",
             "AppInitializer >> locked successfully lockfile, thus it is the primary instance",
             "AppInitializer >> the primary instance successfully launched local server: TolvexVL_local_server",
             "AppConfigurator >> loading app config preset for: Default",
         })
        QVERIFY2(first_log.contains(line), line);
    // The same lines reach the log file.
    const QStringList logs = filesIn(appData() + "/logs", "*.log");
    QCOMPARE(logs.size(), 1);
    QFile log_file(appData() + "/logs/" + logs.first());
    QVERIFY(log_file.open(QIODevice::ReadOnly));
    QVERIFY(log_file.readAll().contains(">> locked successfully lockfile, thus it is the primary instance"));

    QElapsedTimer clock;
    clock.start();
    AppProcess second;
    QVERIFY(second.waitForFinished(START_TIMEOUT_MS));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    // Promptly: the log above shows it never got as far as the main window.
    QVERIFY2(clock.elapsed() < TolvexTest::HANG_MS, qPrintable(QString::number(clock.elapsed())));
    const QString second_log = second.log();
    QVERIFY(second_log.contains("AppInitializer >> signaled the primary instance of running this secondary one"));
    QVERIFY(second_log.contains("AppInitializer >> closing this secondary instance.."));
    QVERIFY(!second_log.contains("loading Main Window"));

    // The secondary's file is kept aside; the primary's stays the only live log.
    const QStringList secondary_logs = filesIn(appData() + "/logs", "*.secondary-log");
    QCOMPARE(secondary_logs.size(), 1);
    QFile secondary_file(appData() + "/logs/" + secondary_logs.first());
    QVERIFY(secondary_file.open(QIODevice::ReadOnly));
    QVERIFY(secondary_file.readAll().contains(">> signaled the primary instance of running this secondary one"));

    // The primary keeps running, keeps its lock and raises its window (the offscreen platform says
    // it cannot raise, which shows the request arrived).
    QTRY_VERIFY_WITH_TIMEOUT(first.log().contains("This plugin does not support raise()"), TolvexTest::HANG_MS);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(QFileInfo::exists(lockFilePath()));
}

void TestAppProcess::unguardedInstancesRunSideBySide()
{
    QVERIFY(!QFileInfo::exists(lockFilePath()) || QLockFile(lockFilePath()).tryLock(0));
    QFile::remove(lockFilePath());
    QFile::remove(socketPath());

    AppProcess one({"--ignore_single_instance"});
    AppProcess two({"--ignore_single_instance"});
    QTRY_VERIFY_WITH_TIMEOUT(one.isStarted() && two.isStarted(), START_TIMEOUT_MS);
    QCOMPARE(one.state(), QProcess::Running);
    QCOMPARE(two.state(), QProcess::Running);
    for (AppProcess* process : {&one, &two}) {
        const QString log = process->log();
        QVERIFY(log.contains("AppInitializer >> single instance is ignored"));
        QVERIFY(log.contains("AppInitializer >> IPC is ignored"));
        QVERIFY(log.contains("ignore_single_instance: true"));
        QVERIFY(!log.contains("closing this secondary instance"));
    }
    QVERIFY(!QFileInfo::exists(lockFilePath()));
    QVERIFY(!QFileInfo::exists(socketPath()));
}

void TestAppProcess::relaunchAfterKillTakesOver()
{
    {
        AppProcess crashed;
        QTRY_VERIFY_WITH_TIMEOUT(crashed.isStarted(), START_TIMEOUT_MS);
        crashed.kill(); // SIGKILL: lock file and socket name stay behind
        QVERIFY(crashed.waitForFinished(5000));
    }
    QVERIFY(QFileInfo::exists(lockFilePath()));
    QVERIFY(QFileInfo::exists(socketPath()));

    AppProcess relaunched;
    QTRY_VERIFY_WITH_TIMEOUT(relaunched.isStarted(), START_TIMEOUT_MS);
    // The stale name is replaced (taken over at once, or removed after "address in use").
    const QString log = relaunched.log();
    QVERIFY(log.contains("AppInitializer >> locked successfully lockfile, thus it is the primary instance"));
    QVERIFY(log.contains("AppInitializer >> the primary instance successfully launched local server: TolvexVL_local_server"));
    QVERIFY(!log.contains("failed to launch local server"));

    // It really serves the name: a further launch reaches it and ends as a secondary.
    AppProcess secondary;
    QVERIFY(secondary.waitForFinished(START_TIMEOUT_MS));
    QCOMPARE(secondary.exitCode(), 1);
    QVERIFY(secondary.log().contains("AppInitializer >> signaled the primary instance of running this secondary one"));
    QCOMPARE(relaunched.state(), QProcess::Running);
}

TOLVEX_TEST_MAIN(TestAppProcess)
#include "tst_appprocess.moc"
