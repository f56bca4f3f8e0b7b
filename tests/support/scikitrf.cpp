/*
 * Runs a short script under /usr/bin/python3 that loads the file with scikit-rf and prints a JSON
 * summary, then parses the last line of output into a QJsonObject. A timeout, crash or non-zero
 * exit yields an empty object and, when error is given, the script's stderr text.
 */
#include "tests/support/scikitrf.h"

#include "tests/support/hangbound.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>

namespace TolvexTest {

QJsonObject readWithScikitRf(const QString& path, QString* error)
{
    const QString script = QStringLiteral(
        "import json, sys\n"
        "import skrf\n"
        "n = skrf.Network(sys.argv[1])\n"
        "s = n.s[0]\n"
        "print(json.dumps({'nports': n.nports, 'f': [float(x) for x in n.f],\n"
        "  's': [[[float(v.real), float(v.imag)] for v in row] for row in s],\n"
        "  's_all': [[float(m[0][0].real), float(m[0][0].imag)] for m in n.s],\n"
        "  'z0': [float(z.real) for z in n.z0[0]]}))\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // Importing scikit-rf takes seconds on a busy machine; the bound only catches a hang.
    if (!python.waitForFinished(2 * HANG_MS) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("python3 with scikit-rf (python3-scikit-rf, scripts/install-deps.sh) failed: ")
                     + QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    if (error)
        error->clear();
    // Only the last line is parsed, because the JSON is printed last and earlier lines may hold
    // other output. Unparsable text gives an empty object.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

} // namespace TolvexTest
