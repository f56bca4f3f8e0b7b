#pragma once

// General helpers without state: system description, MIME type, CRC-32 table, digest checks,
// data-stream settings and the cycle counter.

#include "core/common/modules/tcyclecounter.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QString>
#include <QVector>
#include <QtGlobal>

class QIODevice;

namespace Utility {

QString tag();

// Nine lines ("\n"-joined, no trailing line break) describing the application and the machine; the
// bug report attaches it.
QString systemInfo();

// Name of the MIME type the platform's database assigns to the file (by name and contents).
QString mimeTypeName(const QString& path);

// 256 entries of the reflected CRC-32 (polynomial 0xEDB88320), each remainder in the low half.
QVector<quint64> makeCrc32Table();

// True when the lower-case hex digest of the data equals expected_hex byte for byte (case-sensitive);
// a mismatch logs a three-line warning.
bool checkRawDataHash(const QByteArray& data, const QByteArray& expected_hex,
                      QCryptographicHash::Algorithm algorithm);
// The same over the bytes read from the device, from its current position to its end.
bool checkIODeviceHash(QIODevice* device, const QByteArray& expected_hex,
                       QCryptographicHash::Algorithm algorithm);

// Binary formats set the stream up through these before they write or read.
void setStreamByteOrder(QDataStream& stream, QDataStream::ByteOrder order);
// Every floating-point number, float or double, travels as a 32-bit IEEE value.
void setStreamSinglePrecision(QDataStream& stream);
// Every floating-point number travels as a 64-bit IEEE value.
void setStreamDoublePrecision(QDataStream& stream);

} // namespace Utility
