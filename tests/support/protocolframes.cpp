/*
 * Builds device frames by hand: a 0xAA start byte, six little-endian 16-bit header fields, the
 * payload, and a little-endian CRC-32 over the header and payload. makeFrame takes the header's
 * last field from referenceChecksum and the trailer from referenceCrc32.
 */
#include "tests/support/protocolframes.h"

namespace TolvexTest {

namespace {

void put16(QByteArray& out, quint16 value)
{
    out.append(static_cast<char>(value & 0xFFu));
    out.append(static_cast<char>(value >> 8));
}

} // namespace

quint32 referenceCrc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

quint16 referenceChecksum(quint16 command, quint16 frame, quint16 fulltype, quint16 options,
                          quint16 length)
{
    const quint32 sum = quint32(command) + frame + fulltype + options + length;
    // The carry above 16 bits is folded back once before inverting. For example, sum 0x10001
    // becomes 0x10002, and its low 16 bits 0x0002 invert to 0xFFFD.
    return static_cast<quint16>(~(sum + (sum >> 16)));
}

QByteArray makeFrame(quint16 command, quint16 fulltype, quint16 options, const QByteArray& payload,
                     quint16 frame)
{
    const auto length = static_cast<quint16>(payload.size());
    QByteArray body;
    put16(body, command);
    put16(body, frame);
    put16(body, fulltype);
    put16(body, options);
    put16(body, length);
    put16(body, referenceChecksum(command, frame, fulltype, options, length));
    body.append(payload);
    const quint32 crc = referenceCrc32(body);
    QByteArray out(1, char(0xAA));
    out.append(body);
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((crc >> (8 * i)) & 0xFFu));
    return out;
}

} // namespace TolvexTest
