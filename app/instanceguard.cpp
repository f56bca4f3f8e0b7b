/*
 * Decides whether this process is the user's primary instance by taking a lock file without
 * waiting. The primary then listens on a named local socket; a secondary connects to it once. The
 * call order matters: configure() first, then initLockFile(), then initLocalServer(), because the
 * server step branches on the primary flag that the lock step sets. Incoming connections carry no
 * data, and each slot call ends in one activation signal. release() deletes the lock and the
 * server and nulls both pointers, so the destructor's own call after an explicit one deletes
 * nothing twice.
 */
#include "app/instanceguard.h"

#include <QDebug>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace ZApp {

InstanceGuard::InstanceGuard(QObject* parent)
    : QObject(parent)
{
}

InstanceGuard::~InstanceGuard()
{
    release();
}

QString InstanceGuard::tag() const
{
    static const QString text = QStringLiteral("AppInitializer");
    return text;
}

void InstanceGuard::configure(const QString& lock_file_path, const QString& local_server_name,
                              bool ignore_single_instance)
{
    _lock_file_path = lock_file_path;
    _local_server_name = local_server_name;
    _ignore_single_instance = ignore_single_instance;
}

void InstanceGuard::initLockFile()
{
    if (_ignore_single_instance) {
        qWarning().noquote() << tag() << ">> single instance is ignored";
        _is_primary_instance = true;
        return;
    }

    qInfo().noquote() << tag() << QStringLiteral(">> target lockfile is located at: ") + _lock_file_path;
    // Deleting any earlier lock object first means a repeated initLockFile neither leaks the old
    // object nor keeps the old lock held.
    delete _lock_file;
    _lock_file = new QLockFile(_lock_file_path);
    _lock_file->setStaleLockTime(0);
    if (!_lock_file->tryLock(0)) {
        qWarning().noquote() << tag() << ">> failed to lock lockfile, thus it is not the primary instance";
        _is_primary_instance = false;
        return;
    }
    qInfo().noquote() << tag() << ">> locked successfully lockfile, thus it is the primary instance";
    _is_primary_instance = true;
}

void InstanceGuard::initLocalServer()
{
    if (_ignore_single_instance) {
        qWarning().noquote() << tag() << ">> IPC is ignored";
        return;
    }
    // A secondary never builds a server. Its only contact is the one-shot connection, and that
    // connection's result is only logged.
    if (!_is_primary_instance) {
        signalPrimaryInstance();
        return;
    }

    // The server is built once and reused on a repeated call. Making the newConnection connection
    // only at creation keeps the slot from being connected twice.
    if (!_local_server) {
        _local_server = new QLocalServer();
        // Only processes of the same user may connect.
        _local_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(_local_server, &QLocalServer::newConnection, this, &InstanceGuard::slotNewConnection);
    }
    if (listen())
        return;

    // Only an address-in-use error counts as a leftover name worth removing. Any other error
    // leaves the primary without a server, and the start-up still goes on.
    if (_local_server->serverError() != QAbstractSocket::AddressInUseError) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> failed to launch local server.\nGot error: ")
                                    + _local_server->errorString();
        return;
    }

    // A crash left the name behind; this process holds the lock, so nobody else serves it.
    qWarning().noquote() << tag()
                         << QStringLiteral(">> target address for local server cannot be used: ") + _local_server_name
                                + QStringLiteral(".\nRemoving server and trying to launch it one more time..");
    if (!QLocalServer::removeServer(_local_server_name)) {
        qWarning().noquote() << tag() << ">> failed to remove local server. Something is wrong..";
        return;
    }
    qInfo().noquote() << tag() << ">> successfully removed local server. Launching it one more time..";
    // A second failure is only logged; there is no further retry.
    if (!listen()) {
        qWarning().noquote() << tag()
                             << QStringLiteral(">> again failed to launch local server.\nGot error: ")
                                    + _local_server->errorString();
    }
}

bool InstanceGuard::listen()
{
    if (!_local_server->listen(_local_server_name))
        return false;
    qInfo().noquote() << tag()
                      << QStringLiteral(">> the primary instance successfully launched local server: ")
                             + _local_server_name;
    return true;
}

bool InstanceGuard::signalPrimaryInstance()
{
    if (_ignore_single_instance)
        return true;

    bool is_open = false;
    {
        // The socket lives in its own scope, so it is destroyed and the connection dropped right
        // after the attempt. is_open records isOpen() just after the connect call.
        QLocalSocket socket;
        socket.connectToServer(_local_server_name, QIODevice::ReadWrite);
        is_open = socket.isOpen();
    }
    if (is_open)
        qInfo().noquote() << tag() << ">> signaled the primary instance of running this secondary one";
    else
        qWarning().noquote() << tag()
                             << ">> failed to connect to the primary instance from this secondary one. "
                                "Something is wrong..";
    return is_open;
}

void InstanceGuard::slotNewConnection()
{
    // The null check covers a call after release(). Every pending connection is drained first, so
    // several queued launches still yield one signal per slot call.
    while (_local_server && _local_server->hasPendingConnections()) {
        QLocalSocket* connection = _local_server->nextPendingConnection();
        // abort() drops the socket without flushing, and deleteLater frees it on a later turn of
        // the event loop.
        connection->abort();
        connection->deleteLater();
    }
    Q_EMIT signalActivationRequested();
}

void InstanceGuard::release()
{
    delete _lock_file;
    _lock_file = nullptr;
    delete _local_server;
    _local_server = nullptr;
}

} // namespace ZApp
