/*
 * Stateless helpers: a nine-line system description, MIME lookup, data-stream settings, the CRC-32
 * table and two digest checks. Both digest checks compute a QCryptographicHash result and hand it
 * to a shared comparer in the anonymous namespace. The comparer hex-encodes the digest and logs
 * the computed and expected texts when they differ.
 */
#include "core/common/modules/utility.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIODevice>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStringList>
#include <QSysInfo>

namespace Utility {

// The text is built once, on the first call, and compareDigest puts it in front of its warnings.
QString tag()
{
    static const QString text = QStringLiteral("Utility");
    return text;
}

QString systemInfo()
{
    const QStringList lines = {
        QStringLiteral("app full name: ") + QCoreApplication::applicationName() + QStringLiteral(" ver. ")
            + QCoreApplication::applicationVersion(),
        QStringLiteral("app install path: ") + QCoreApplication::applicationDirPath(),
        QStringLiteral("app data path: ")
            + QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStringLiteral("Qt build ABI (arch, endian, word size): ") + QSysInfo::buildAbi(),
        // The Qt the program was built against, not the one loaded at run time.
        QStringLiteral("Qt version: ")
            + QStringLiteral("%1.%2.%3").arg(QT_VERSION_MAJOR).arg(QT_VERSION_MINOR).arg(QT_VERSION_PATCH),
        QStringLiteral("current cpu arch: ") + QSysInfo::currentCpuArchitecture(),
        QStringLiteral("kernel: ") + QSysInfo::kernelType() + QStringLiteral(" ver. ")
            + QSysInfo::kernelVersion(),
        QStringLiteral("OS info: ") + QSysInfo::prettyProductName(),
        QStringLiteral("host name: ") + QSysInfo::machineHostName(),
    };
    return lines.join(QLatin1Char('\n'));
}

QString mimeTypeName(const QString& path)
{
    // A temporary database is made on each call, and mimeTypeForFile's default mode is used, so an
    // unrecognised file still yields the database's default type name.
    return QMimeDatabase().mimeTypeForFile(path).name();
}

void setStreamByteOrder(QDataStream& stream, QDataStream::ByteOrder order)
{
    stream.setByteOrder(order);
}

void setStreamSinglePrecision(QDataStream& stream)
{
    stream.setFloatingPointPrecision(QDataStream::SinglePrecision);
}

void setStreamDoublePrecision(QDataStream& stream)
{
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

QVector<quint64> makeCrc32Table()
{
    QVector<quint64> table(256);
    // Each index runs through eight shift steps, and the polynomial is XOR-ed in after every shift
    // that drops a set bit; index 0 stays 0 through all eight.
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : (c >> 1);
        // c never exceeds 32 bits, so the upper half of each quint64 entry stays zero.
        table[static_cast<int>(i)] = c;
    }
    return table;
}

namespace {

bool compareDigest(const QByteArray& digest, const QByteArray& expected_hex, const char* what)
{
    // QByteArray::toHex writes lower-case digits, so an expected text with upper-case digits never
    // matches; what names the source in the warning's first line.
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
    // A null, closed or write-only device adds no data, so the result is the digest of empty
    // input, compared like any other; a readable device is read up to its end.
    if (device && device->isOpen() && device->isReadable())
        hash.addData(device);
    return compareDigest(hash.result(), expected_hex, "IO device");
}

} // namespace Utility
