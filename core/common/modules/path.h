#pragma once

// Directory creation and path tests.

#include <QString>

namespace Utility {
namespace Path {

QString tag();

// The directory exists afterwards (created with its parents when missing); the label only names it
// in the log ("LOG_DIR", "PROFILES_DIR", …).
bool createDir(const QString& path, const QString& label);
bool isExistingDir(const QString& path);
bool isExistingFile(const QString& path);
// File name without its directory and without everything from its first "." on.
QString baseName(const QString& path);
// Text after the file name's last ".", empty when there is none.
QString suffix(const QString& path);

} // namespace Path
} // namespace Utility
