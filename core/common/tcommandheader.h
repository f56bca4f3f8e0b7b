#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QtGlobal>

namespace ZData {

// The 12-byte header of a device frame, plus the process-wide frame counter every header shares.
//
// In memory the fields are (command, length, fulltype, frame, options, checksum); on the wire they
// go (command, frame, fulltype, options, length, checksum), see the stream operators. fulltype
// carries the device type in its low 12 bits; any value above 0x0FFF means the bootloader runs.
class TCommandHeader
{
public:
    TCommandHeader() = default;
    // Argument order differs from the field order on purpose: it is the order callers think in.
    TCommandHeader(quint16 command, quint16 fulltype, quint16 options, quint16 length,
                   quint16 frame, quint16 checksum);

    quint16 command() const { return _command; }
    quint16 length() const { return _length; }
    quint16 fulltype() const { return _fulltype; }
    quint16 frame() const { return _frame; }
    quint16 options() const { return _options; }
    quint16 checksum() const { return _checksum; }

    // Bytes that follow the header in a complete frame: payload and the 4 CRC bytes.
    quint32 bytesAfterHeader() const { return quint32(_length) + 4u; }

    // Advances the frame counter and stamps its new value into frame; computes the checksum only
    // when the checksum field is still 0. Returns the header.
    TCommandHeader& prepareForSending();

    // True when the checksum is consistent: either the six fields fold to 0xFFFF, or the checksum
    // equals the sender's rule over the other five fields (the sender folds the carry only once,
    // so for a few sums its own checksum does not pass the six-field test).
    bool verify() const;

    // The checksum the sender computes over command, frame, length, fulltype and options.
    quint16 computeChecksum() const;

    // "\nCommand:      ...\n..." block for the log.
    QString toString() const;

    bool operator==(const TCommandHeader& other) const;
    bool operator!=(const TCommandHeader& other) const { return !(*this == other); }

    // The shared frame counter. It starts at 0xFFFF so the first frame carries 0 and wraps
    // 0xFFFF -> 0. The links reset it when they open.
    static void resetFrameCounter();
    static quint16 advanceFrameCounter();
    static quint16 frameCounter();

    // Fulltype split: low 12 bits are the type, anything above 0x0FFF is the bootloader.
    static quint16 typeOf(quint16 fulltype) { return fulltype & 0x0FFFu; }
    static bool isBootloader(quint16 fulltype) { return fulltype > 0x0FFFu; }

    friend QDataStream& operator<<(QDataStream& stream, const TCommandHeader& header);
    friend QDataStream& operator>>(QDataStream& stream, TCommandHeader& header);

private:
    quint16 _command = 0;
    quint16 _length = 0;
    quint16 _fulltype = 0;
    quint16 _frame = 0;
    quint16 _options = 0;
    quint16 _checksum = 0;
};

// Size of the header on the wire.
constexpr int COMMAND_HEADER_SIZE = 12;

} // namespace ZData

Q_DECLARE_METATYPE(ZData::TCommandHeader)
