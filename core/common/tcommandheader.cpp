/*
 * Builds, checksums, prints, compares and streams the command header, and keeps the single frame
 * counter shared by all headers. prepareForSending stamps the next counter value and fills in the
 * checksum when none is set. verify accepts a header whose fields and checksum fold to all ones in
 * 16-bit end-around arithmetic. The streams use the order command, frame, fulltype, options,
 * length, checksum, which differs from the constructor's argument order.
 */
#include "core/common/tcommandheader.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"

namespace ZData {

namespace {

// The counter starts at 0xFFFF so that the first advance wraps to frame 0; resetFrameCounter
// returns to this value.
quint16 g_frame_counter = 0xFFFF;

} // namespace

TCommandHeader::TCommandHeader(quint16 command, quint16 fulltype, quint16 options, quint16 length,
                               quint16 frame, quint16 checksum)
    : _command(command), _length(length), _fulltype(fulltype), _frame(frame), _options(options),
      _checksum(checksum)
{
}

TCommandHeader& TCommandHeader::prepareForSending()
{
    // Each call takes a new frame number, while a checksum that is already non-zero is kept as it
    // is.
    _frame = advanceFrameCounter();
    if (_checksum == 0)
        _checksum = computeChecksum();
    return *this;
}

quint16 TCommandHeader::computeChecksum() const
{
    const quint32 sum = quint32(_command) + quint32(_frame) + quint32(_length) + quint32(_fulltype)
                        + quint32(_options);
    // The upper half of the 32-bit sum is added back once into the lower half, and the checksum is
    // the low 16 bits of the complement. A sum of 0x1FFFE folds to 0x1FFFF, whose complement gives
    // 0.
    return static_cast<quint16>(~(sum + (sum >> 16)) & 0xFFFFu);
}

bool TCommandHeader::verify() const
{
    const quint32 sum = quint32(_command) + quint32(_frame) + quint32(_length) + quint32(_fulltype)
                        + quint32(_options) + quint32(_checksum);
    // With a matching checksum included, the folded sum is 0xFFFF; otherwise the stored checksum
    // is compared with a freshly computed one.
    if (((sum + (sum >> 16)) & 0xFFFFu) == 0xFFFFu)
        return true;
    return _checksum == computeChecksum();
}

QString TCommandHeader::toString() const
{
    // The device state is derived from the type word, not stored.
    const auto state = isBootloader(_fulltype) ? EDeviceStates::BOOTLOADER : EDeviceStates::MAINAPP;
    return QStringLiteral("\nCommand:      %1\nFrame count:  %2\nDevice type:  %3\nDevice state: %4\n"
                          "Options:      %5\nData length:  %6\nChecksum:     %7\n")
        .arg(EnumPrinter::toString(static_cast<EDeviceCommands>(_command)))
        .arg(_frame)
        .arg(EnumPrinter::toDisplayString(static_cast<EDeviceTypes>(typeOf(_fulltype))))
        .arg(EnumPrinter::toString(state))
        .arg(_options)
        .arg(_length)
        .arg(_checksum);
}

bool TCommandHeader::operator==(const TCommandHeader& other) const
{
    return _command == other._command && _length == other._length
           && _fulltype == other._fulltype && _frame == other._frame
           && _options == other._options && _checksum == other._checksum;
}

void TCommandHeader::resetFrameCounter()
{
    g_frame_counter = 0xFFFF;
}

quint16 TCommandHeader::advanceFrameCounter()
{
    // quint16 arithmetic wraps, so 0xFFFF + 1 becomes 0.
    g_frame_counter = static_cast<quint16>(g_frame_counter + 1u);
    return g_frame_counter;
}

quint16 TCommandHeader::frameCounter()
{
    return g_frame_counter;
}

QDataStream& operator<<(QDataStream& stream, const TCommandHeader& header)
{
    // The byte order is whatever the stream is set to, and operator>> reads these fields in the
    // same order.
    stream << header._command << header._frame << header._fulltype << header._options
           << header._length << header._checksum;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, TCommandHeader& header)
{
    stream >> header._command >> header._frame >> header._fulltype >> header._options
        >> header._length >> header._checksum;
    return stream;
}

} // namespace ZData
