// Test peer: a separate process that runs the start-up's launch options and single-instance guard the
// way the application does, so the tests can launch real first and second instances.
//
//   TOLVEX_PEER_MODE=options  parses the arguments, prints the options text on stdout and exits 0
//   TOLVEX_PEER_MODE=guard    (default) runs the guard; a secondary exits 1; a primary (or unguarded)
//                             instance prints "READY", prints "ACTIVATED" for every activation request
//                             and exits 0 when its stdin closes, releasing the lock and the server.
// Log lines go to stderr.

#include "app/apppaths.h"
#include "app/instanceguard.h"
#include "app/launchoptions.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    const QByteArray mode = qgetenv("TOLVEX_PEER_MODE");
    QCoreApplication app(argc, argv);
    const auto flags = ZApp::LaunchOptions::initLaunchOptions(app);

    QCoreApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.11.10"));
    QCoreApplication::setOrganizationName(QStringLiteral("Peldar"));

    if (mode == "options") {
        ZApp::LaunchOptions::logLaunchOptions(QStringLiteral("AppInitializer"), app.arguments(), flags.get());
        say(qPrintable(ZApp::LaunchOptions::launchOptionsText(flags.get())));
        return 0;
    }

    const bool ignore = flags[ZApp::LaunchOptions::IGNORE_SINGLE_INSTANCE];
    ZApp::AppPaths paths;
    paths.initPaths();
    paths.initDirs();

    ZApp::InstanceGuard guard;
    guard.configure(paths.lockFilePath(), paths.localServerName(), ignore);
    guard.initLockFile();
    guard.initLocalServer();
    if (!ignore && !guard.isPrimaryInstance()) {
        qWarning().noquote() << guard.tag() << ">> closing this secondary instance..";
        guard.release();
        return 1;
    }

    QObject::connect(&guard, &ZApp::InstanceGuard::signalActivationRequested, [] { say("ACTIVATED"); });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    say("READY");
    const int result = app.exec();
    guard.release();
    return result;
}
