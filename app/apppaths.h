#pragma once

// The start-up's paths: the single-instance lock file <AppData>/<name>_instance.lock, the local
// server name <name>_local_server and the temporary directory <AppData>/tmp. The start-up object owns
// one AppPaths, fills it in its paths step and answers getTempDir() from it; the values stay fixed
// until process exit. The application updater keeps its downloads in the temporary directory and the
// bug-report dialog writes its archive there.

#include <QString>

namespace ZApp {

class AppPaths
{
public:
    // From the application name and <AppData> (QStandardPaths::AppDataLocation), so the identity
    // must be set first.
    void initPaths();
    void initPaths(const QString& app_data_dir, const QString& app_name);

    // Creates the temporary directory; a failure is logged by the path helper.
    bool initDirs() const;

    const QString& getTempDir() const { return TEMP_DIR; }
    const QString& instanceName() const { return _instance_name; }
    const QString& lockFilePath() const { return _lock_file_path; }
    const QString& localServerName() const { return _local_server_name; }

private:
    const QString _lock_file_ext = QStringLiteral("lock");
    const QString _temp_dir_name = QStringLiteral("tmp");
    QString TEMP_DIR;
    QString _instance_name;
    QString _lock_file_path;
    QString _local_server_name;
};

} // namespace ZApp
