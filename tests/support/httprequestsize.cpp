/*
 * Finds where the first HTTP request in a buffer ends, using its header block and Content-Length.
 */
#include "tests/support/httprequestsize.h"

#include <QList>

namespace TolvexTest {

int completeHttpRequestSize(const QByteArray& buffer)
{
    const int blank = buffer.indexOf("\r\n\r\n");
    if (blank < 0)
        return 0;
    int body = 0;
    const QList<QByteArray> lines = buffer.left(blank).split('\n');
    for (const QByteArray& line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            body = line.mid(colon + 1).trimmed().toInt();
    }
    // For example, a 40-byte head with Content-Length 10 gives 40 + 4 + 10 = 54. Without that
    // header the body counts as 0, and the last such header wins.
    const int size = blank + 4 + body;
    return buffer.size() >= size ? size : 0;
}

} // namespace TolvexTest
