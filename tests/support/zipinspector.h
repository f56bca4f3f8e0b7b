#pragma once

// The outside judge of our ZIP archives: the system's unzip, run on a copy of the archive bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TolvexTest {

class ZipInspector
{
public:
    // Writes the archive into a temporary file of its own (removed with the inspector).
    explicit ZipInspector(const QByteArray& archive);
    ~ZipInspector();

    // Exit code of "unzip -t" (0: every entry tests OK); -1 when unzip could not run.
    int testExitCode() const;
    // Entry names as "unzip -Z1" lists them, in archive order.
    QStringList entries() const;
    // Bytes of one entry ("unzip -p").
    QByteArray entryBytes(const QString& entry) const;

private:
    QByteArray run(const QStringList& arguments, int* exit_code) const;

    QString _path;
};

} // namespace TolvexTest
