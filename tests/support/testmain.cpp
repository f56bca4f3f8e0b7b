/*
 * Builds an isolated environment for one test process. `prepareEnvironment` makes a unique
 * temporary root and six folders under it, points HOME, the XDG variables and TMPDIR at them, and
 * registers the root's removal at exit. The root path is kept in one function-local static that
 * `testRoot` and the exit handler share. `appDataDir` depends on the redirected XDG data folder
 * and on the identity set by `configureApplication`, so it is meaningful only after both have run.
 */
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace TolvexTest {

namespace {

std::string& rootPath()
{
    // The static is built on the first call from `prepareEnvironment`, before `removeRoot` is
    // registered with `atexit`, so it is still alive when `removeRoot` runs.
    static std::string root;
    return root;
}

void removeRoot()
{
    if (std::getenv("TOLVEX_KEEP_TEST_DATA") || rootPath().empty())
        return;
    QDir(QString::fromStdString(rootPath())).removeRecursively();
}

void makeDir(const std::string& path)
{
    ::mkdir(path.c_str(), 0700);
}

} // namespace

QString prepareEnvironment()
{
    const char* base = std::getenv("TMPDIR");
    std::string templ = std::string(base && *base ? base : "/tmp") + "/tolvex-test-XXXXXX";
    // `mkdtemp` replaces the XXXXXX in place and creates the folder with owner-only access;
    // without a root no test can run isolated, so the process aborts.
    if (!::mkdtemp(templ.data()))
        std::abort();
    rootPath() = templ;

    const std::string home = templ + "/home";
    const std::string data = templ + "/data";
    const std::string config = templ + "/config";
    const std::string cache = templ + "/cache";
    const std::string runtime = templ + "/runtime";
    const std::string tmp = templ + "/tmp";
    for (const auto& dir : {home, data, config, cache, runtime, tmp})
        makeDir(dir);

    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::atexit(removeRoot);
    return QString::fromStdString(templ);
}

void configureApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TolvexVL"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.11.10"));
    QCoreApplication::setOrganizationName(QStringLiteral("Peldar"));
}

QString testRoot()
{
    return QString::fromStdString(rootPath());
}

QString appDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace TolvexTest
