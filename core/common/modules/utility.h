#pragma once

// General helpers without state: system description, MIME type, CRC-32 table, digest checks,
// data-stream settings and the cycle counter.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QVector>
#include <QtGlobal>

class QIODevice;

namespace Utility {

QString tag();

// 256 entries of the reflected CRC-32 (polynomial 0xEDB88320), each remainder in the low half.
QVector<quint64> makeCrc32Table();

// True when the lower-case hex digest of the data equals expected_hex byte for byte (case-sensitive);
// a mismatch logs a three-line warning.
bool checkRawDataHash(const QByteArray& data, const QByteArray& expected_hex,
                      QCryptographicHash::Algorithm algorithm);
// The same over the bytes read from the device, from its current position to its end.
bool checkIODeviceHash(QIODevice* device, const QByteArray& expected_hex,
                       QCryptographicHash::Algorithm algorithm);

} // namespace Utility
