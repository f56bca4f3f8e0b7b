#include "core/common/modules/zstring.h"

#include <QByteArray>

namespace Utility {
namespace ZString {

QString tag()
{
    static const QString text = QStringLiteral("Utility::ZString");
    return text;
}

uint hashCString(const char* text)
{
    quint32 h = 0;
    if (!text)
        return h;
    for (const char* p = text; *p != '\0'; ++p) {
        const qint32 b = static_cast<signed char>(*p);
        h = h * 16u + static_cast<quint32>(b);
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
