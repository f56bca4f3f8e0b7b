#pragma once

// Text helpers: fixed-layout texts, number formatting, option dumps, file-dialog filters, string
// hashing and engineering notation.

#include <QString>
#include <QStringRef>

namespace Utility {
namespace ZString {

QString tag();

// Hash over bytes (UTF-8 for the string forms), stopping at the first NUL byte. The device option
// codes are these hashes of the option keys.
uint hashCString(const char* text);
uint hashString(const QString& text);
uint hashStringRef(const QStringRef& text);

} // namespace ZString
} // namespace Utility
