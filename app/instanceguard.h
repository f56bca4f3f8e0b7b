#pragma once

// Single-instance guard. The first instance of a user holds the lock file and listens on a named
// local socket; a later launch fails to take the lock, connects once to that socket (which makes the
// first instance raise its main window) and ends with exit code 1. The launch option
// "ignore_single_instance" turns the whole guard off: no lock file, no server, no socket.
//
// The start-up object owns one guard and drives it, right after its paths step:
//   _guard.configure(paths.lockFilePath(), paths.localServerName(), ignore_single_instance);
//   _guard.initLockFile();
//   if (!ignore_single_instance) ZCore::Logger::setPrimaryInstance(_guard.isPrimaryInstance());
//   _guard.initLocalServer();           // primary: listen; secondary: signal the primary
//   if (!ignore_single_instance && !_guard.isPrimaryInstance()) -> clean up, return 1
// once the main window exists (unless ignoring):
//   connect(&_guard, &InstanceGuard::signalActivationRequested, window, &MainWindow::slotActivateWindow);
// and in its clean-up step: _guard.release();
//
// Its log lines are the start-up object's and carry the tag "AppInitializer".

#include "core/common/itaggable.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLockFile;

namespace ZApp {

class InstanceGuard : public QObject, public ZCore::ITaggable
{
    Q_OBJECT

public:
    explicit InstanceGuard(QObject* parent = nullptr);
    ~InstanceGuard() override;

    QString tag() const override;

    void configure(const QString& lock_file_path, const QString& local_server_name, bool ignore_single_instance);

    // Takes the lock without waiting and decides whether this process is the primary instance. A lock
    // left by a process that no longer runs is taken over; age alone never makes a lock stale.
    void initLockFile();
    // The primary listens on the local server name (current user only), removing a name left behind
    // by a crash; a secondary signals the primary. Nothing when the guard is off.
    void initLocalServer();
    // The secondary's signal: connects once to the primary's server and drops the connection at once.
    // True at once when the guard is off, otherwise whether the connection opened.
    bool signalPrimaryInstance();

    // Deletes the lock (which unlocks and removes the lock file when held) and the server (which
    // closes it and frees its name). Safe to call more than once; the destructor calls it too.
    void release();

    bool isPrimaryInstance() const { return _is_primary_instance; }
    bool isIgnoringSingleInstance() const { return _ignore_single_instance; }
    QLockFile* lockFile() const { return _lock_file; }
    QLocalServer* localServer() const { return _local_server; }
    const QString& lockFilePath() const { return _lock_file_path; }
    const QString& localServerName() const { return _local_server_name; }

Q_SIGNALS:
    // Another instance was launched while this primary runs: bring the main window to the front.
    void signalActivationRequested();

private Q_SLOTS:
    // Takes every pending connection from the server and closes it; the connection itself is the
    // whole message.
    void slotNewConnection();

private:
    bool listen();

    QString _lock_file_path;
    QString _local_server_name;
    bool _ignore_single_instance = false;
    bool _is_primary_instance = false;
    QLockFile* _lock_file = nullptr;
    QLocalServer* _local_server = nullptr;
};

} // namespace ZApp
