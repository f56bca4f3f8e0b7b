#pragma once

// Text helpers: fixed-layout texts, number formatting, option dumps, file-dialog filters, string
// hashing and engineering notation.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVector>

namespace Utility {
namespace ZString {

QString tag();

// The text padded on the right with fill to (width - length of both tails), never cut, followed by
// tail1 and tail2. The chart readouts use a blank fill and width 20.
QString leftJustifiedWithTail(const QString& text, const QString& tail1, const QString& tail2,
                              QChar fill, int width);

// Without force_sign QString::number(value, format, precision); with it the fixed form "%+.<precision>f",
// so the text always carries a sign ("+" for zero too) and format is not used.
QString formatDouble(double value, char format, int precision, bool force_sign);

// Without force_sign the plain decimal text; with it "%+i", and 0 loses its "+" when unsigned_zero is
// set.
QString formatInt(int value, bool force_sign, bool unsigned_zero);

// "[ key ] = { v1, v2 }", every NUL character removed from the values (device option dumps).
QString optionToText(const QStringRef& key, const QVector<QStringRef>& values);

// Entries of a file-dialog name filter: empty when the text holds no "("; otherwise the text split
// at ";;", empty parts dropped, in order.
QStringList splitNameFilters(const QString& filter);

// Hash over bytes (UTF-8 for the string forms), stopping at the first NUL byte. The device option
// codes are these hashes of the option keys.
uint hashCString(const char* text);
uint hashString(const QString& text);
uint hashStringRef(const QStringRef& text);

QString boolToText(bool value);

// "<mantissa> <prefix><unit>": the mantissa with six significant digits, trailing zeros dropped, and
// the translated SI prefix (see ZMath::toEngineering); 1.5e9 with "Hz" gives "1.5 GHz".
QString engineeringText(double value, const QString& unit);

} // namespace ZString
} // namespace Utility
