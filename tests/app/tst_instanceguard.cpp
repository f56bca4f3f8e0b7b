/*
 * Tests the single-instance guard and the paths it depends on: path derivation and creation of the
 * temp directory, then a primary and a secondary launch talking over a lock file and a local
 * socket. Peer runs the startup peer as a child process in guard mode; its stdout markers READY
 * and ACTIVATED and its stderr log lines are what the tests match, and closing stdin ends it. The
 * last three tests drive InstanceGuard in this process, in the order configure, initLockFile,
 * initLocalServer, then signal or release. /proc/self/fd counts reveal leaked socket descriptors.
 */
#include "app/apppaths.h"
#include "app/instanceguard.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>

#include <memory>

using ZApp::AppPaths;
using ZApp::InstanceGuard;

namespace {

// A first or second instance in a process of its own (tests/app/startup_peer.cpp), sharing this test's
// <AppData> and temporary directory.
class Peer : public QProcess
{
public:
    // Constructing a Peer starts the process at once. The output handlers are connected before
    // start, so no early output is lost.
    explicit Peer(const QStringList& arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVEX_PEER_MODE", "guard");
        setProcessEnvironment(env);
        connect(this, &QProcess::readyReadStandardOutput, this, [this] { _out += readAllStandardOutput(); });
        connect(this, &QProcess::readyReadStandardError, this, [this] { _err += readAllStandardError(); });
        start(TOLVEX_STARTUP_PEER, arguments);
    }
    ~Peer() override
    {
        // A peer still running when a test ends is killed, so it cannot hold the lock into the
        // next test.
        if (state() != NotRunning) {
            kill();
            waitForFinished(5000);
        }
    }
    // Closing stdin makes a running instance quit normally.
    bool quit()
    {
        closeWriteChannel();
        // True only when the peer exits normally with code 0 within 10 seconds.
        return waitForFinished(10000) && exitStatus() == NormalExit && exitCode() == 0;
    }
    // The primary prints one ACTIVATED line for each secondary launch that reaches it.
    int activations() const { return _out.count("ACTIVATED"); }
    bool isReady() const { return _out.contains("READY"); }
    QString log()
    {
        // Drains stderr that is still buffered, because readyReadStandardError may not have fired
        // yet.
        _err += readAllStandardError();
        return QString::fromUtf8(_err);
    }

private:
    QByteArray _out;
    QByteArray _err;
};

QString lockFilePath()
{
    return TolvexTest::appDataDir() + "/TolvexVL_instance.lock";
}

QString socketPath()
{
    // The server's socket file lives in the system temp directory under the server name.
    return QDir::tempPath() + "/TolvexVL_local_server";
}

int openDescriptors()
{
    // Counts the entries in /proc/self/fd, which is this process's open descriptors; this works
    // only where procfs is available.
    return QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size();
}

} // namespace

class TestInstanceGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paths_data()
    {
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("lockFile");
        QTest::addColumn<QString>("tempDir");
        QTest::newRow("plain") << "/home/u/.local/share/Peldar/TolvexVL"
                               << "/home/u/.local/share/Peldar/TolvexVL/TolvexVL_instance.lock"
                               << "/home/u/.local/share/Peldar/TolvexVL/tmp";
        // Paths containing % markers must come out literally, with nothing substituted into them.
        QTest::newRow("markers in the directory") << "/home/100%2 %1/TolvexVL"
                                                  << "/home/100%2 %1/TolvexVL/TolvexVL_instance.lock"
                                                  << "/home/100%2 %1/TolvexVL/tmp";
    }
    void paths()
    {
        QFETCH(QString, appData);
        QFETCH(QString, lockFile);
        QFETCH(QString, tempDir);
        AppPaths paths;
        // From the directory and the base name come an instance name with "_instance" appended, a
        // lock file of that name with ".lock" inside the directory, and a tmp subdirectory.
        paths.initPaths(appData, "TolvexVL");
        QCOMPARE(paths.instanceName(), QStringLiteral("TolvexVL_instance"));
        QCOMPARE(paths.lockFilePath(), lockFile);
        QCOMPARE(paths.localServerName(), QStringLiteral("TolvexVL_local_server"));
        QCOMPARE(paths.getTempDir(), tempDir);
    }

    void tempDirCreated()
    {
        AppPaths paths;
        paths.initPaths();
        QCOMPARE(paths.getTempDir(), TolvexTest::appDataDir() + "/tmp");
        QCOMPARE(paths.lockFilePath(), lockFilePath());
        // initPaths only computes the paths; the directory exists only after initDirs succeeds.
        QVERIFY(!QFileInfo::exists(paths.getTempDir()));
        QVERIFY(paths.initDirs());
        QVERIFY(QFileInfo(paths.getTempDir()).isDir());
    }

    // A second launch signals the first, which comes to the front, and ends with 1; the first keeps
    // its lock until it quits, and then leaves neither lock file nor socket behind.
    void secondInstance()
    {
        Peer primary;
        QTRY_VERIFY_WITH_TIMEOUT(primary.isReady(), TolvexTest::HANG_MS);
        QVERIFY(primary.log().contains("AppInitializer >> locked successfully lockfile, thus it is the primary instance"));
        QVERIFY(primary.log().contains(
            "AppInitializer >> the primary instance successfully launched local server: TolvexVL_local_server"));
        QVERIFY(QFileInfo::exists(lockFilePath()));
        const QFileInfo socket(socketPath());
        QVERIFY(socket.exists());
        // Only the current user may connect.
        QCOMPARE(socket.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());

        // Two launches show that the primary keeps answering after the first one, with its
        // activation count equal to the launch number.
        for (int launch = 1; launch <= 2; ++launch) {
            Peer secondary;
            // A secondary exits by itself with code 1 and never prints READY.
            QVERIFY(secondary.waitForFinished(5000));
            QCOMPARE(secondary.exitStatus(), QProcess::NormalExit);
            QCOMPARE(secondary.exitCode(), 1);
            const QString log = secondary.log();
            QVERIFY2(log.contains("AppInitializer >> failed to lock lockfile, thus it is not the primary instance"),
                     qPrintable(log));
            QVERIFY(log.contains("AppInitializer >> signaled the primary instance of running this secondary one"));
            QVERIFY(log.contains("AppInitializer >> closing this secondary instance.."));
            QVERIFY(!secondary.isReady());
            QTRY_COMPARE(primary.activations(), launch);
            QVERIFY(QFileInfo::exists(lockFilePath()));
        }

        // A clean quit removes both the lock file and the socket.
        QVERIFY(primary.quit());
        QVERIFY(!QFileInfo::exists(lockFilePath()));
        QVERIFY(!QFileInfo::exists(socketPath()));
    }

    // kill -9 leaves the lock file and the socket behind; the next launch takes both over.
    void staleLockAndSocketTakenOver()
    {
        {
            Peer crashed;
            QTRY_VERIFY_WITH_TIMEOUT(crashed.isReady(), TolvexTest::HANG_MS);
            // The kill gives the peer no chance to clean up, so its exit counts as a crash and
            // both files stay behind.
            crashed.kill();
            QVERIFY(crashed.waitForFinished(5000));
            QCOMPARE(crashed.exitStatus(), QProcess::CrashExit);
        }
        QVERIFY(QFileInfo::exists(lockFilePath()));
        QVERIFY(QFileInfo::exists(socketPath()));

        Peer relaunched;
        // The relaunch becomes primary despite the stale files. The secondary that follows
        // activates it, which shows the new server is listening.
        QTRY_VERIFY_WITH_TIMEOUT(relaunched.isReady(), TolvexTest::HANG_MS);
        QVERIFY2(relaunched.log().contains("AppInitializer >> locked successfully lockfile, thus it is the primary instance"),
                 qPrintable(relaunched.log()));
        QVERIFY(relaunched.log().contains("AppInitializer >> the primary instance successfully launched local server"));

        Peer secondary;
        QVERIFY(secondary.waitForFinished(5000));
        QCOMPARE(secondary.exitCode(), 1);
        QTRY_COMPARE(relaunched.activations(), 1);

        QVERIFY(relaunched.quit());
        QVERIFY(!QFileInfo::exists(lockFilePath()));
        QVERIFY(!QFileInfo::exists(socketPath()));
    }

    // Unguarded instances run side by side, create no lock and no socket, and leave a guarded
    // instance alone.
    void ignoreSingleInstance()
    {
        Peer first({"--ignore_single_instance"});
        Peer second({"--ignore_single_instance"});
        QTRY_VERIFY_WITH_TIMEOUT(first.isReady() && second.isReady(), TolvexTest::HANG_MS);
        QVERIFY(first.log().contains("AppInitializer >> single instance is ignored"));
        QVERIFY(first.log().contains("AppInitializer >> IPC is ignored"));
        // No lock-related line appears in the log at all.
        QVERIFY(!first.log().contains("lockfile"));
        QVERIFY(!QFileInfo::exists(lockFilePath()));
        QVERIFY(!QFileInfo::exists(socketPath()));

        Peer guarded;
        QTRY_VERIFY_WITH_TIMEOUT(guarded.isReady(), TolvexTest::HANG_MS);
        QVERIFY(QFileInfo::exists(lockFilePath()));
        // An unguarded launch made while a guarded instance holds the lock does not signal that
        // instance.
        Peer third({"--ignore_single_instance"});
        QTRY_VERIFY_WITH_TIMEOUT(third.isReady(), TolvexTest::HANG_MS);
        QCOMPARE(guarded.activations(), 0);

        for (Peer* peer : {&first, &second, &third})
            QVERIFY(peer->quit());
        // Quitting the unguarded peers leaves the guarded instance's lock in place.
        QVERIFY(QFileInfo::exists(lockFilePath()));
        QVERIFY(guarded.quit());
        QVERIFY(!QFileInfo::exists(lockFilePath()));
    }

    // Every connection from a second instance is taken and closed: many launches leak no descriptor
    // and never fill the server's queue of pending connections.
    void pendingConnectionsClosed()
    {
        const QString lock_path = TolvexTest::testRoot() + "/pending.lock";
        const QString server_name = "tst_pending_server";
        InstanceGuard guard;
        // false leaves the guard active, while ignoredGuardMakesNothing passes true.
        guard.configure(lock_path, server_name, false);
        guard.initLockFile();
        QVERIFY(guard.isPrimaryInstance());
        guard.initLocalServer();
        QVERIFY(guard.localServer() && guard.localServer()->isListening());
        QSignalSpy activations(&guard, &InstanceGuard::signalActivationRequested);

        const int baseline = openDescriptors();
        // More launches than the server's pending-connection limit: if connections were left
        // unaccepted, the queue would fill and later launches would fail.
        const int launches = guard.localServer()->maxPendingConnections() + 10;
        for (int i = 0; i < launches; ++i) {
            InstanceGuard secondary;
            secondary.configure(lock_path, server_name, false);
            // Each secondary logs this line once, so the expectation is set again on every pass.
            QTest::ignoreMessage(QtInfoMsg, "AppInitializer >> signaled the primary instance of running this secondary one");
            QVERIFY(secondary.signalPrimaryInstance());
        }
        QTRY_COMPARE(activations.count(), launches);
        // Runs pending deleteLater deletions, so closed sockets are freed before the descriptor
        // count is compared with the baseline.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard.localServer()->hasPendingConnections());
        QVERIFY(guard.localServer()->findChildren<QLocalSocket*>().isEmpty());
        QCOMPARE(openDescriptors(), baseline);

        // Release deletes the server and removes both the lock file and the socket file.
        guard.release();
        QVERIFY(!guard.localServer());
        QVERIFY(!QFileInfo::exists(lock_path));
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/" + server_name));
    }

    // A second instance that finds nobody listening says so and still counts as secondary.
    void secondaryWithoutServer()
    {
        const QString lock_path = TolvexTest::testRoot() + "/held.lock";
        QLockFile holder(lock_path);
        // The test holds this lock itself, so the guard finds it taken and becomes secondary.
        QVERIFY(holder.tryLock(0));

        InstanceGuard guard;
        guard.configure(lock_path, "tst_nobody_listens", false);
        QTest::ignoreMessage(QtInfoMsg, qPrintable("AppInitializer >> target lockfile is located at: " + lock_path));
        QTest::ignoreMessage(QtWarningMsg, "AppInitializer >> failed to lock lockfile, thus it is not the primary instance");
        guard.initLockFile();
        QVERIFY(!guard.isPrimaryInstance());
        QTest::ignoreMessage(QtWarningMsg, "AppInitializer >> failed to connect to the primary instance from this "
                                           "secondary one. Something is wrong..");
        // A secondary tries to connect rather than listen. With nobody listening it warns and
        // creates no server.
        guard.initLocalServer();
        QVERIFY(!guard.localServer());
        guard.release();
        // A secondary's lock object removes nothing.
        QVERIFY(QFileInfo::exists(lock_path));
    }

    void ignoredGuardMakesNothing()
    {
        InstanceGuard guard;
        guard.configure(TolvexTest::testRoot() + "/ignored.lock", "tst_ignored_server", true);
        QTest::ignoreMessage(QtWarningMsg, "AppInitializer >> single instance is ignored");
        guard.initLockFile();
        QVERIFY(guard.isPrimaryInstance());
        QVERIFY(!guard.lockFile());
        QTest::ignoreMessage(QtWarningMsg, "AppInitializer >> IPC is ignored");
        guard.initLocalServer();
        QVERIFY(!guard.localServer());
        // With the guard ignored, signalling reports success even though there is nothing to
        // signal.
        QVERIFY(guard.signalPrimaryInstance());
        QVERIFY(!QFileInfo::exists(TolvexTest::testRoot() + "/ignored.lock"));
        QVERIFY(!QFileInfo::exists(QDir::tempPath() + "/tst_ignored_server"));
    }
};

TOLVEX_TEST_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
