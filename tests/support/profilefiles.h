#pragma once

// Small file and profile helpers for tests that write settings profiles and trace files and read
// back what the application made of them.
//
//   readFile(path)                   the bytes, or "<missing>" when the file cannot be read
//   writeFile(path, bytes)           true when every byte was written
//   yamlValue(yaml, "Group/key")     the value as text, "<none>" when missing, "<unparsable>"
//   writeLoadedTraces(paths)         the open profile's "Traces"/"loaded" list (an element without
//                                    "path" for an empty string)
//   loadedTraces()                   the paths of the open profile's "Traces"/"loaded" list
//   hasLoadedTraces()                the open profile's "Traces" group holds the key "loaded"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TolvexTest {

QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
QString yamlValue(const QByteArray& yaml, const QString& path);

void writeLoadedTraces(const QStringList& paths);
QStringList loadedTraces();
bool hasLoadedTraces();

} // namespace TolvexTest
