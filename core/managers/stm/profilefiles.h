#pragma once

// File helpers of the settings manager: path identity and complete-or-nothing copies.

#include <QString>

namespace ZCore {
namespace ProfileFiles {

// The absolute, cleaned path; the canonical one (symbolic links resolved) when the file exists.
QString normalizedPath(const QString& path);

// Whether both paths name the same file once normalised. An empty path matches nothing.
bool isSameFile(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Copies source over target. The copy is written beside target and renamed over it only once
// complete, so a failure leaves target as it was (or absent if it was). error receives the reason.
bool copyFile(const QString& source, const QString& target, QString* error = nullptr);

} // namespace ProfileFiles
} // namespace ZCore
