#pragma once

// File helpers of the settings manager: path identity and complete-or-nothing copies.

#include <QByteArray>
#include <QString>

namespace ZCore {
namespace ProfileFiles {

// The absolute, cleaned path; the canonical one (symbolic links resolved) when the file exists.
QString normalizedPath(const QString& path);

// Whether both paths name the same file once normalised. An empty path matches nothing.
bool isSameFile(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Writes bytes to path completely or not at all: the bytes go to a temporary file beside path,
// which replaces path only once every byte is on disk. A short write (disk full, size limit) fails
// and leaves path as it was. error receives the reason.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies source over target. The copy is written beside target and renamed over it only once
// complete, so a failure leaves target as it was (or absent if it was). error receives the reason.
bool copyFile(const QString& source, const QString& target, QString* error = nullptr);

} // namespace ProfileFiles
} // namespace ZCore
