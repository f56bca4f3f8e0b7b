/*
 * Stateless text helpers: padding with tails, signed number formatting, option dumps, file-dialog
 * filter splitting and engineering text built on ZMath::toEngineering. The string hash's QString
 * and QStringRef forms encode to UTF-8 and feed the C-string form.
 */
#include "core/common/modules/zstring.h"

#include "core/common/modules/zmath.h"

#include <QByteArray>

namespace Utility {
namespace ZString {

QString tag()
{
    static const QString text = QStringLiteral("Utility::ZString");
    return text;
}

QString leftJustifiedWithTail(const QString& text, const QString& tail1, const QString& tail2,
                              QChar fill, int width)
{
    // With truncate false, leftJustified never shortens, so a long text can push the result past
    // width. "abc" with tail " Hz" and width 8 gets two fill characters: "abc   Hz".
    return text.leftJustified(width - (tail1.size() + tail2.size()), fill, false) + tail1 + tail2;
}

QString formatDouble(double value, char format, int precision, bool force_sign)
{
    if (!force_sign)
        return QString::number(value, format, precision);
    // In "%+.*f" the precision comes from the argument list, ahead of the value.
    return QString::asprintf("%+.*f", precision, value);
}

QString formatInt(int value, bool force_sign, bool unsigned_zero)
{
    if (!force_sign)
        return QString::number(value);
    if (value == 0 && unsigned_zero)
        return QStringLiteral("0");
    return QString::asprintf("%+i", value);
}

QString optionToText(const QStringRef& key, const QVector<QStringRef>& values)
{
    QStringList cleaned;
    cleaned.reserve(values.size());
    for (const QStringRef& value : values)
        cleaned.append(value.toString().remove(QChar(0)));
    return QStringLiteral("[ %1 ] = { %2 }").arg(key.toString(), cleaned.join(QStringLiteral(", ")));
}

QStringList splitNameFilters(const QString& filter)
{
    if (!filter.contains(QLatin1Char('(')))
        return QStringList();
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

QString boolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString engineeringText(double value, const QString& unit)
{
    double mantissa = 0.0;
    const QString prefix = ZMath::toEngineering(value, &mantissa);
    return QString::number(mantissa, 'g', 6) + QLatin1Char(' ') + prefix + unit;
}

uint hashCString(const char* text)
{
    quint32 h = 0;
    if (!text)
        return h;
    for (const char* p = text; *p != '\0'; ++p) {
        // Bytes are sign-extended, so UTF-8 bytes above 0x7F enter as negative values, wrapping
        // modulo 2^32.
        const qint32 b = static_cast<signed char>(*p);
        h = h * 16u + static_cast<quint32>(b);
        // Bits 28 to 31 are cleared and XOR-ed back into bits 5 to 8, keeping h below 2^28; "A"
        // gives 65, and "AB" gives 65 × 16 + 66 = 1106.
        h = (h & 0x0FFFFFFFu) ^ ((h >> 23) & 0x1E0u);
    }
    return h;
}

uint hashString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return hashCString(bytes.constData());
}

uint hashStringRef(const QStringRef& text)
{
    const QByteArray bytes = text.toUtf8();
    return hashCString(bytes.constData());
}

} // namespace ZString
} // namespace Utility
