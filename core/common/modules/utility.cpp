#include "core/common/modules/utility.h"

#include <QDebug>
#include <QIODevice>

namespace Utility {

QString tag()
{
    static const QString text = QStringLiteral("Utility");
    return text;
}

QVector<quint64> makeCrc32Table()
{
    QVector<quint64> table(256);
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : (c >> 1);
        table[static_cast<int>(i)] = c;
    }
    return table;
}

namespace {

bool compareDigest(const QByteArray& digest, const QByteArray& expected_hex, const char* what)
{
    const QByteArray computed = digest.toHex();
    if (computed == expected_hex)
        return true;
    qWarning().noquote() << tag()
                         << QStringLiteral(">> %1 hash mismatch.\nData hash:     %2\nExpected hash: %3")
                                .arg(QLatin1String(what), QString::fromLatin1(computed),
                                     QString::fromLatin1(expected_hex));
    return false;
}

} // namespace

bool checkRawDataHash(const QByteArray& data, const QByteArray& expected_hex,
                      QCryptographicHash::Algorithm algorithm)
{
    return compareDigest(QCryptographicHash::hash(data, algorithm), expected_hex, "raw data");
}

bool checkIODeviceHash(QIODevice* device, const QByteArray& expected_hex,
                       QCryptographicHash::Algorithm algorithm)
{
    QCryptographicHash hash(algorithm);
    if (device && device->isOpen() && device->isReadable())
        hash.addData(device);
    return compareDigest(hash.result(), expected_hex, "IO device");
}

} // namespace Utility
