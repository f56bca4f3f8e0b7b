/*
 * Helpers for path identity and all-or-nothing file writes, used by the settings manager and
 * ZSettings. isSameFile compares the results of normalizedPath. copyFile reads the whole source,
 * then hands the bytes to writeFile, whose QSaveFile replaces the target only on commit.
 */
#include "core/managers/stm/profilefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ZCore {
namespace ProfileFiles {

QString normalizedPath(const QString& path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.exists()) {
        const QString canonical = info.canonicalFilePath();
        if (!canonical.isEmpty())
            return canonical;
    }
    // A file that does not exist yet: resolve its directory where it does exist.
    const QFileInfo dir_info(info.absolutePath());
    // For example, a missing "/l/x.yaml", where "/l" is a symbolic link to "/e", becomes
    // "/e/x.yaml" and matches the same file named through "/e".
    if (dir_info.exists() && !dir_info.canonicalFilePath().isEmpty())
        return QDir::cleanPath(dir_info.canonicalFilePath() + QLatin1Char('/') + info.fileName());
    // When neither the file nor its directory exists, the path is only made absolute and cleaned;
    // no links are resolved.
    return QDir::cleanPath(info.absoluteFilePath());
}

bool isSameFile(const QString& a, const QString& b, Qt::CaseSensitivity cs)
{
    // An empty path never matches, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return normalizedPath(a).compare(normalizedPath(b), cs) == 0;
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Unbuffered, so a short write shows in write()'s result; a buffered QSaveFile can report a
    // truncated file as committed.
    QSaveFile out(path);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    ok = ok && out.write(bytes) == bytes.size();
    // Checking size() against the byte count catches a shortfall the write count did not show.
    ok = ok && out.flush() && out.size() == bytes.size();
    if (ok && out.commit())
        return true;
    if (error)
        *error = out.error() != QFileDevice::NoError ? out.errorString() : QStringLiteral("short write");
    // The temporary file is discarded and path is left as it was.
    out.cancelWriting();
    return false;
}

bool copyFile(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // The source is read whole, and a partial read is never written to the target.
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = in.errorString();
        return false;
    }

    return writeFile(target, bytes, error);
}

} // namespace ProfileFiles
} // namespace ZCore
