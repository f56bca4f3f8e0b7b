/*
 * Small path helpers built on QFileInfo and QDir. createDir returns early when the directory is
 * already there; otherwise it creates the directory with its parents and logs the outcome under
 * the given label.
 */
#include "core/common/modules/path.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace Utility {
namespace Path {

QString tag()
{
    static const QString text = QStringLiteral("Utility::Path");
    return text;
}

bool createDir(const QString& path, const QString& label)
{
    if (isExistingDir(path))
        return true;
    if (QDir().mkpath(path)) {
        qInfo().noquote() << tag() << QStringLiteral(">> created dir [ %1 ] at: ").arg(label) + path;
        return true;
    }
    qWarning().noquote() << tag() << QStringLiteral(">> failed to create dir [ %1 ] at: ").arg(label) + path;
    return false;
}

bool isExistingDir(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

bool isExistingFile(const QString& path)
{
    const QFileInfo info(path);
    // Anything that exists and is not a directory counts, so this does not require a regular file.
    return info.exists() && !info.isDir();
}

QString baseName(const QString& path)
{
    return QFileInfo(path).baseName();
}

QString suffix(const QString& path)
{
    return QFileInfo(path).suffix();
}

} // namespace Path
} // namespace Utility
