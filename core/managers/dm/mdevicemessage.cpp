/*
 * Frames requests and reassembles replies on the device link, tracking one exchange at a time in a
 * state machine. A sender stamps and frames its header with buildFrame, then enters RECEIVE_REPLY
 * or RECEIVE_BUSY; that clears what was received, advances the frame counter and starts the reply
 * timer. receive appends link bytes to a single buffer and steps through the header and then the
 * body. The header checksum, the CRC and the command match lead either to RECEIVE_COMPLETE and
 * FREE or to an error state. An error, including a time-out, becomes a synthetic reply asking for
 * a resend, or for a disconnect once the budget is spent. Every outcome is announced through
 * signalGotReply.
 */
#include "core/managers/dm/mdevicemessage.h"

#include "core/common/enumprinter.h"
#include "core/common/modules/utility.h"

#include <QDataStream>
#include <QDebug>
#include <QIODevice>

namespace ZData {

using DMM::EStates;
using DMM::TStateEvent;

namespace {

constexpr char FRAME_START_BYTE = char(0xAA);
// Start byte plus header. A whole frame adds the payload and 4 CRC bytes: with the 12-byte header
// and 20 payload bytes that is 1 + 12 + 20 + 4 = 37.
constexpr int START_AND_HEADER = 1 + COMMAND_HEADER_SIZE;
constexpr int CRC_SIZE = 4;

// Both buildFrame and checkCrc serialise the header here, little-endian, so the CRC is computed
// over the same bytes that travel on the wire.
QByteArray serialiseHeader(const TCommandHeader& header)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream << header;
    return bytes;
}

// Low byte first: 0x12345678 is appended as 78 56 34 12.
void appendLittleEndian32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The error states form one contiguous range of the enum. A state outside that range is stored by
// setState as an ordinary state, with no error reply.
bool isErrorState(EStates state)
{
    const auto value = static_cast<quint16>(state);
    return value >= static_cast<quint16>(EStates::E_COMMAND_MISMATCH)
           && value <= static_cast<quint16>(EStates::E_UNREACHABLE);
}

} // namespace

MDeviceMessage::MDeviceMessage()
{
    _reply_timer.setSingleShot(true);
    // The reply time-outs are the protocol's: a coarse timer may end a wait up to 5 % early, and a
    // reply still within its time would be resent or declared lost.
    _reply_timer.setTimerType(Qt::PreciseTimer);
    _reply_timer.setInterval(DMM::DEFAULT_REPLY_TIMEOUT_MS);
}

MDeviceMessage::~MDeviceMessage() = default;

QString MDeviceMessage::tag() const
{
    static const QString text = QStringLiteral("MDeviceMessage");
    return text;
}

bool MDeviceMessage::init()
{
    qDebug().noquote() << tag() << ">> init..";
    TDeviceReply::registerMetaType();
    // The budget starts at 0xFFFF and is set to RESEND_BUDGET here.
    _resend_budget = RESEND_BUDGET;
    _reply_timer.setSingleShot(true);
    _reply_timer.setInterval(DMM::DEFAULT_REPLY_TIMEOUT_MS);
    // UniqueConnection keeps a repeated init from running slotTimerReply twice per time-out.
    connect(&_reply_timer, &QTimer::timeout, this, &MDeviceMessage::slotTimerReply,
            Qt::UniqueConnection);
    return true;
}

quint16 MDeviceMessage::buildFrame(TCommandHeader& header, const QByteArray& payload,
                                   QByteArray& out, bool remember_command)
{
    // Only a request that waits for a reply sets this. Probes pass false and leave the expected
    // command of a running exchange alone.
    if (remember_command)
        _last_sent_command = header.command();
    // Stamped before serialising, so the CRC covers the final counter and checksum.
    header.prepareForSending();

    QByteArray body = serialiseHeader(header);
    body.append(payload);
    // The CRC covers the header and the payload but not the start byte.
    const quint32 crc = crc32(body);

    out.clear();
    out.reserve(1 + body.size() + CRC_SIZE);
    out.append(FRAME_START_BYTE);
    out.append(body);
    appendLittleEndian32(out, crc);
    return static_cast<quint16>(out.size());
}

TCommandHeader MDeviceMessage::parseHeader(const QByteArray& frame)
{
    TCommandHeader header;
    // Too short for a header: a default-constructed header is returned.
    if (frame.size() < START_AND_HEADER)
        return header;
    QDataStream stream(frame.mid(1, COMMAND_HEADER_SIZE));
    stream.setByteOrder(QDataStream::LittleEndian);
    stream >> header;
    return header;
}

quint32 MDeviceMessage::crc32(const QByteArray& data)
{
    // Built on the first call and shared by every later call.
    static const QVector<quint64> table = Utility::makeCrc32Table();
    // Reflected table form: the register starts at all ones, each byte selects a table entry
    // through the low 8 bits, and the result is inverted.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        const quint32 index = (crc ^ static_cast<quint8>(byte)) & 0xFFu;
        crc = static_cast<quint32>(table[static_cast<int>(index)]) ^ (crc >> 8);
    }
    return ~crc;
}

bool MDeviceMessage::checkCrc(const TCommandHeader& header, const QByteArray& payload,
                              const QByteArray& crc)
{
    QByteArray covered = serialiseHeader(header);
    // Only length() payload bytes are covered; any extra bytes in payload are ignored.
    covered.append(payload.left(header.length()));
    quint32 expected = 0;
    // With a CRC field of any other size, expected stays 0 and only data whose CRC is 0 passes.
    if (crc.size() == CRC_SIZE) {
        for (int i = 0; i < CRC_SIZE; ++i)
            expected |= quint32(static_cast<quint8>(crc.at(i))) << (8 * i);
    }
    return crc32(covered) == expected;
}

MDeviceMessage::EFrameScan MDeviceMessage::scanFrame(QByteArray& buffer, TCommandHeader& header,
                                                     QByteArray& payload, int& frame_size,
                                                     const std::function<bool(const TCommandHeader&)>& accept)
{
    const int start = buffer.indexOf(FRAME_START_BYTE);
    if (start < 0) {
        buffer.clear();
        return EFrameScan::NO_START;
    }
    // Drops the junk before the start byte, so the frame, if any, begins at index 0.
    buffer.remove(0, start);
    if (buffer.size() < START_AND_HEADER)
        return EFrameScan::INCOMPLETE;
    header = parseHeader(buffer);
    // The buffer still begins at the bad start byte; the caller must remove it to find the next
    // one.
    if (!header.verify())
        return EFrameScan::BAD_HEADER;
    if (accept && !accept(header))
        return EFrameScan::REJECTED;
    const int length = header.length();
    frame_size = START_AND_HEADER + length + CRC_SIZE;
    if (buffer.size() < frame_size)
        return EFrameScan::INCOMPLETE;
    payload = buffer.mid(START_AND_HEADER, length);
    const QByteArray crc = buffer.mid(START_AND_HEADER + length, CRC_SIZE);
    return checkCrc(header, payload, crc) ? EFrameScan::FRAME : EFrameScan::BAD_CRC;
}

void MDeviceMessage::reset()
{
    _buffer.clear();
    _reply = TDeviceReply();
    _last_sent_command = 0xFFFF;
    _reply_timer.stop();
    setState(EStates::FREE);
}

bool MDeviceMessage::isReceivingState(EStates state) const
{
    return _receiving_states.contains(state);
}

void MDeviceMessage::clearReceived()
{
    _buffer.clear();
    _reply.data.clear();
    _reply.crc.clear();
}

void MDeviceMessage::receive(const QByteArray& bytes)
{
    const EStates entry_state = _state;
    // A timed-out wait still accepts bytes, so a late reply can still complete the exchange.
    if (entry_state != EStates::E_REPLY_TIMEOUT && !isReceivingState(entry_state)) {
        qWarning().noquote() << tag() << ">> got data while NOT receiving";
        return;
    }

    if (entry_state == EStates::E_REPLY_TIMEOUT)
        clearReceived();
    _buffer.append(bytes);

    // Searched from the beginning of the buffer on every chunk. Bytes before the start byte stay
    // in the buffer but are skipped by the offset.
    const int start = _buffer.indexOf(FRAME_START_BYTE);
    if (start < 0) {
        qWarning().noquote() << tag() << ">> message doesn't contain FRAME_START";
        return;
    }
    // The reply timer keeps running until the frame is complete, so a reply that breaks off
    // half-way still ends in the time-out and a resend.
    const int avail = _buffer.size() - start;
    switch (entry_state) {
    case EStates::E_REPLY_TIMEOUT:
    case EStates::RECEIVE_REPLY:
    case EStates::RECEIVE_BUSY:
        // Header and body are tried in the same call, so a frame that arrives in one chunk
        // completes at once.
        headerStep(start, avail);
        // Only a verified header reaches RECEIVE_HEADER; a bad one has already become
        // E_HEADER_FAILED.
        if (_state == EStates::RECEIVE_HEADER)
            bodyStep(start, avail);
        break;
    case EStates::RECEIVE_HEADER:
    case EStates::RECEIVE_BODY:
        bodyStep(start, avail);
        break;
    default:
        break;
    }
}

void MDeviceMessage::headerStep(int start, int avail)
{
    if (avail < START_AND_HEADER)
        return;
    _reply.header = parseHeader(_buffer.mid(start, START_AND_HEADER));
    setState(EStates::RECEIVE_HEADER);
}

void MDeviceMessage::bodyStep(int start, int avail)
{
    const int length = _reply.header.length();
    // Waits for the full frame, for example 37 bytes from the start byte when length is 20.
    if (avail < START_AND_HEADER + length + CRC_SIZE)
        return;
    _reply.data = _buffer.mid(start + START_AND_HEADER, length);
    _reply.crc = _buffer.mid(start + START_AND_HEADER + length, CRC_SIZE);
    _reply_timer.stop();
    // RECEIVE_BODY is never stored: setState turns it straight into RECEIVE_COMPLETE or
    // E_PACKET_FAILED.
    setState(EStates::RECEIVE_BODY);
}

void MDeviceMessage::setState(EStates state)
{
    setState(TStateEvent(state));
}

void MDeviceMessage::storeState(const TStateEvent& event)
{
    _state = event.state;
    _state_params = event.params;
}

void MDeviceMessage::setState(const TStateEvent& event)
{
    const EStates state = event.state;
    if (isErrorState(state)) {
        enterErrorState(event);
        return;
    }

    switch (state) {
    case EStates::FREE:
        // Reaching FREE restores the resend budget as well as stopping the timer.
        _resend_budget = RESEND_BUDGET;
        _reply_timer.stop();
        storeState(event);
        break;
    case EStates::RECEIVE_REPLY:
    case EStates::RECEIVE_BUSY: {
        clearReceived();
        TCommandHeader::advanceFrameCounter();
        // The first parameter is the wait in ms; it falls back to the default when absent, and a
        // negative value becomes 0.
        int timeout_ms = qMax(0, event.params.value(0, DMM::DEFAULT_REPLY_TIMEOUT_MS));
        if (_reply_timeout_override > 0)
            timeout_ms = _reply_timeout_override;
        // The requested parameters are stored even when the override replaces the wait actually
        // used.
        storeState(event);
        _reply_timer.start(timeout_ms);
        break;
    }
    case EStates::RECEIVE_HEADER:
        if (_reply.header.verify())
            storeState(event);
        else
            setState(EStates::E_HEADER_FAILED);
        break;
    case EStates::RECEIVE_BODY:
        if (checkCrc(_reply.header, _reply.data, _reply.crc))
            setState(EStates::RECEIVE_COMPLETE);
        else
            setState(EStates::E_PACKET_FAILED);
        break;
    case EStates::RECEIVE_COMPLETE:
        // The reply must carry the last remembered command; any other command is
        // E_COMMAND_MISMATCH.
        if (_reply.header.command() == _last_sent_command) {
            _resend_budget = RESEND_BUDGET;
            // FREE is stored before the signal, so the handler can start the next exchange from
            // inside it.
            setState(EStates::FREE);
            emit signalGotReply();
        } else {
            setState(EStates::E_COMMAND_MISMATCH);
        }
        break;
    default: // E_UNKNOWN_STATE, SEND_BUSY
        storeState(event);
        break;
    }
}

void MDeviceMessage::enterErrorState(const TStateEvent& event)
{
    // The exchange is over: whatever was still awaited will not be waited for any longer.
    _reply_timer.stop();
    qWarning().noquote() << tag()
                         << QStringLiteral("[ %1 ] >> %2")
                                .arg(TCommandHeader::frameCounter())
                                .arg(EnumPrinter::toString(event.state));
    qDebug().noquote() << tag() << QStringLiteral("<< ") + QString::fromLatin1(_buffer.toHex(' '));
    storeState(event);

    quint16 command = static_cast<quint16>(EDeviceCommands::O_RESEND_PACKET_FROM_DEVICE);
    // With a budget of 3, the first error leaves 2 and asks for a resend, the second leaves 1 and
    // resends, and the third reaches 0, disconnects and refills. A budget already at 0 disconnects
    // at once.
    if (_resend_budget == 0 || --_resend_budget == 0) {
        command = static_cast<quint16>(EDeviceCommands::DISCONNECT);
        _resend_budget = RESEND_BUDGET;
    }
    // Synthetic header: 0xFFFF as the second field, and the error state in options for the handler
    // to read.
    _reply.header = TCommandHeader(command, 0xFFFF, static_cast<quint16>(event.state), 0, 0, 0);
    emit signalGotReply();
}

void MDeviceMessage::slotTimerReply()
{
    // The line carries the framer's name in brackets itself.
    qWarning().noquote()
        << QStringLiteral("[MDeviceMessage] reply timeout: last_cmd=%1, frame_index=%2, buffer_len=%3")
               .arg(EnumPrinter::toString(static_cast<EDeviceCommands>(_last_sent_command)))
               .arg(TCommandHeader::frameCounter())
               .arg(_buffer.size());
    setState(EStates::E_REPLY_TIMEOUT);
}

void MDeviceMessage::slotLinkClosed()
{
    // Only the timer stops; the state stays as it is until reset or the next exchange.
    _reply_timer.stop();
}

} // namespace ZData
