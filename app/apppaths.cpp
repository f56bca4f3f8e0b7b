/*
 * Builds the lock-file path, the local-server name and the temporary-directory path from an
 * AppData directory and an application name, and creates the temporary directory through the path
 * helper.
 */
#include "app/apppaths.h"

#include "core/common/modules/path.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStandardPaths>

namespace ZApp {

void AppPaths::initPaths()
{
    initPaths(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
              QCoreApplication::applicationName());
}

void AppPaths::initPaths(const QString& app_data_dir, const QString& app_name)
{
    // Filled in one pass: a directory name holding "%2" or the like stays as it is.
    _instance_name = app_name + QStringLiteral("_instance");
    // For app_data_dir "/d" and app_name "X" this gives the lock file "/d/X_instance.lock", the
    // server name "X_local_server" and the temporary directory "/d/tmp".
    _lock_file_path = QStringLiteral("%1/%2.%3").arg(app_data_dir, _instance_name, _lock_file_ext);
    _local_server_name = app_name + QStringLiteral("_local_server");
    TEMP_DIR = QStringLiteral("%1/%2").arg(app_data_dir, _temp_dir_name);
}

bool AppPaths::initDirs() const
{
    qDebug().noquote() << QStringLiteral("AppInitializer") << QStringLiteral(">> initDirs..");
    return Utility::Path::createDir(TEMP_DIR, QStringLiteral("TEMP_DIR"));
}

} // namespace ZApp
