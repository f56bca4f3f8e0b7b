#pragma once

// Device frames built independently of the application's framer (bitwise CRC-32, hand-packed
// header), for tests and simulated instruments that need to produce or check replies.

#include <QByteArray>
#include <QtGlobal>

namespace TolvexTest {

// Bitwise CRC-32 (ISO-HDLC).
quint32 referenceCrc32(const QByteArray& data);

// The sender's header checksum over the five other fields.
quint16 referenceChecksum(quint16 command, quint16 frame, quint16 fulltype, quint16 options,
                          quint16 length);

// A complete, valid frame: 0xAA, header little-endian in wire order (command, frame, fulltype,
// options, length, checksum), payload, CRC-32 of header and payload.
QByteArray makeFrame(quint16 command, quint16 fulltype, quint16 options,
                     const QByteArray& payload = QByteArray(), quint16 frame = 0);

} // namespace TolvexTest
