#pragma once

// An independent Touchstone reader for trace-file tests: Debian's python3-scikit-rf run by the
// system Python (/usr/bin/python3; scripts/install-deps.sh installs it).
//
// readWithScikitRf(path, &error) returns what scikit-rf reads from the file:
//   {"nports": n, "f": [Hz, ...], "s": first frequency's S matrix as [[[re, im], ...], ...],
//    "s_all": every frequency's S11 as [[re, im], ...], "z0": [ohm per port at the first frequency]}
// or an empty object with error set when Python or scikit-rf fails.

#include <QJsonObject>
#include <QString>

namespace TolvexTest {

QJsonObject readWithScikitRf(const QString& path, QString* error);

} // namespace TolvexTest
