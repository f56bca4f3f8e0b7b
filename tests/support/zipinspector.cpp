/*
 * Checks ZIP bytes with the system `unzip`. The constructor writes the bytes to a uniquely named
 * file, each query runs `unzip` on that file through `run`, and the destructor deletes it. `run`
 * reports the exit code through its out parameter: −1 when `unzip` did not finish normally within
 * 30 seconds.
 */
#include "tests/support/zipinspector.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QUuid>

namespace TolvexTest {

ZipInspector::ZipInspector(const QByteArray& archive)
    : _path(QDir::temp().filePath(QStringLiteral("inspect_%1.zip").arg(QUuid::createUuid().toString(QUuid::Id128))))
{
    QFile file(_path);
    // When the file cannot be opened nothing is written, and later queries find no archive at that
    // path.
    if (file.open(QIODevice::WriteOnly))
        file.write(archive);
}

ZipInspector::~ZipInspector()
{
    QFile::remove(_path);
}

QByteArray ZipInspector::run(const QStringList& arguments, int* exit_code) const
{
    QProcess unzip;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // unzip prints UTF-8 names as they are only under a UTF-8 locale.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    unzip.setProcessEnvironment(environment);
    unzip.start(QStringLiteral("unzip"), arguments);
    // Covers a program that cannot start, a hang past 30 s and a crash; the output of such a run
    // is discarded.
    if (!unzip.waitForFinished(30000) || unzip.exitStatus() != QProcess::NormalExit)
    {
        *exit_code = -1;
        return QByteArray();
    }
    *exit_code = unzip.exitCode();
    return unzip.readAllStandardOutput();
}

int ZipInspector::testExitCode() const
{
    int code = -1;
    run({QStringLiteral("-t"), QStringLiteral("-q"), _path}, &code);
    return code;
}

QStringList ZipInspector::entries() const
{
    int code = -1;
    const QByteArray out = run({QStringLiteral("-Z1"), _path}, &code);
    if (code != 0)
        return {};
    // `SkipEmptyParts` drops the empty piece after the final newline.
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray ZipInspector::entryBytes(const QString& entry) const
{
    int code = -1;
    // The exit code is not checked, so a failed run and an empty entry both give an empty array.
    return run({QStringLiteral("-p"), _path, entry}, &code);
}

} // namespace TolvexTest
