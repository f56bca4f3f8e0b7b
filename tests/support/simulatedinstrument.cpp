/*
 * Emulates a serial instrument on the master side of a pseudo-terminal: the application opens the
 * slave path as its serial port, and every byte it writes is read here, cut into frames and
 * answered. Frames flow from slotReadable into parseBuffer, which records each one and emits
 * signalFrameReceived. handleFrame then builds a payload from the built-in behaviour and any test
 * overrides, and sendReply frames it and applies the next queued InstrumentFault. Test settings
 * (payloads, responders, reply options, faults) are per-command maps consulted on each frame.
 * Reply bytes leave through writeRaw, either at once, on timers, or when held replies are
 * released.
 */
#include "tests/support/simulatedinstrument.h"

#include "tests/support/protocolframes.h"

#include <QFileInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace TolvexTest {

namespace {

constexpr char START_BYTE = char(0xAA);

// Whether a lock file names the serial port at `path` (/dev/pts/N) in any of the folders the serial
// port library locks devices in ("LCK..pts_N").
bool hasSerialLockFile(const QString& path)
{
    static const char* const folders[] = {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                                          "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};
    // '/dev/pts/7' turns into 'pts_7': the five-character '/dev/' prefix is dropped and any
    // remaining slash becomes an underscore.
    QString name = path;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    for (const char* folder : folders) {
        if (QFileInfo::exists(QString::fromLatin1(folder) + QStringLiteral("/LCK..") + name))
            return true;
    }
    return false;
}
// Frame layout as parseBuffer reads it: a start byte, then little-endian 16-bit command at 1,
// frame at 3, fulltype at 5, options at 7, payload length at 9 and checksum at 11, then the
// payload and a 4-byte little-endian CRC.
constexpr int HEADER_END = 13; // start byte + 12 header bytes
constexpr quint16 KEEP_ALIVE = 0xD000;
constexpr quint16 GET_FIRMWARE_VERSION = 0xD002;
constexpr quint16 GET_OPTIONS = 0xD003;
constexpr quint16 GET_DEVICE_ID = 0xD008;
constexpr quint16 INIT_UPDATE = 0xB004;
constexpr quint16 SEND_CHUNK = 0xB005;

// Reads 16 bits little-endian; the caller makes sure at + 1 lies inside bytes.
quint16 get16(const QByteArray& bytes, int at)
{
    return quint16(quint8(bytes.at(at)) | (quint16(quint8(bytes.at(at + 1))) << 8));
}

// Appends the value low byte first, so 1 becomes 01 00 00 00.
void put32(QByteArray& out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

} // namespace

InstrumentFault InstrumentFault::late(int delay_ms)
{
    InstrumentFault f;
    f.kind = EKind::LATE;
    f.delay_ms = delay_ms;
    return f;
}

InstrumentFault InstrumentFault::badChecksum()
{
    InstrumentFault f;
    f.kind = EKind::BAD_CHECKSUM;
    return f;
}

InstrumentFault InstrumentFault::badCrc()
{
    InstrumentFault f;
    f.kind = EKind::BAD_CRC;
    return f;
}

InstrumentFault InstrumentFault::wrongCommand(quint16 command)
{
    InstrumentFault f;
    f.kind = EKind::WRONG_COMMAND;
    f.command = command;
    return f;
}

InstrumentFault InstrumentFault::split(int pieces, int delay_ms)
{
    InstrumentFault f;
    f.kind = EKind::SPLIT;
    // Fewer than two pieces would not split anything, so the count is raised to 2.
    f.pieces = qMax(2, pieces);
    f.delay_ms = delay_ms;
    return f;
}

InstrumentFault InstrumentFault::noiseFirst(const QByteArray& noise, int delay_ms)
{
    InstrumentFault f;
    f.kind = EKind::NOISE;
    f.noise = noise;
    f.delay_ms = delay_ms;
    return f;
}

InstrumentFault InstrumentFault::hold()
{
    InstrumentFault f;
    f.kind = EKind::HOLD;
    return f;
}

SimulatedInstrument::SimulatedInstrument(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<TolvexTest::ReceivedFrame>();
    // A pty number is reused as soon as every descriptor on it is closed, but another process whose
    // serial port was on that number removes its lock file only after closing the port. A pair
    // whose number still has a lock file would refuse the application's open ("Permission error
    // while locking the device"), so such pairs are held aside (to get a fresh number) and skipped.
    std::vector<std::pair<int, int>> skipped;
    char name[128] = {};
    for (;;) {
        // openpty fills name with the slave's path; the loop keeps opening pairs while the newest
        // one has a lock file.
        if (::openpty(&_master_fd, &_slave_fd, name, nullptr, nullptr) != 0) {
            qWarning("SimulatedInstrument: openpty failed (errno %d)", errno);
            _master_fd = _slave_fd = -1;
            break;
        }
        // After 32 skipped pairs the next one is kept even if it is locked, so the loop always
        // ends.
        if (skipped.size() >= 32 || !hasSerialLockFile(QString::fromLocal8Bit(name)))
            break;
        skipped.emplace_back(_master_fd, _slave_fd);
    }
    // The skipped pairs are closed only now, so openpty could not hand their numbers out again
    // during the loop.
    for (const auto& pair : skipped) {
        ::close(pair.first);
        ::close(pair.second);
    }
    // On failure both descriptors are -1, no notifier exists and the slave path stays empty.
    if (_master_fd < 0)
        return;
    _slave_path = QString::fromLocal8Bit(name);

    // Raw line discipline on both sides: no echo, no line editing, no CR/LF translation. The slave
    // descriptor stays open for the instrument's lifetime so the master never sees a hang-up while
    // the application closes and reopens the port.
    termios raw{};
    if (::tcgetattr(_slave_fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(_slave_fd, TCSANOW, &raw);
    }
    ::fcntl(_master_fd, F_SETFL, ::fcntl(_master_fd, F_GETFL) | O_NONBLOCK);

    // The master was made non-blocking just above, so the read loop in slotReadable stops once the
    // data is drained instead of blocking the event loop.
    _notifier = new QSocketNotifier(_master_fd, QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, [this] { slotReadable(); });
}

SimulatedInstrument::~SimulatedInstrument()
{
    // The notifier goes first so that nothing watches a descriptor after it is closed.
    delete _notifier;
    if (_master_fd >= 0)
        ::close(_master_fd);
    if (_slave_fd >= 0)
        ::close(_slave_fd);
}

// Afterwards both descriptors are -1, so writeRaw does nothing and the destructor closes neither
// descriptor again.
void SimulatedInstrument::hangUp()
{
    delete _notifier;
    _notifier = nullptr;
    if (_master_fd >= 0)
        ::close(_master_fd);
    if (_slave_fd >= 0)
        ::close(_slave_fd);
    _master_fd = _slave_fd = -1;
}

void SimulatedInstrument::setDeviceId(quint32 a, quint32 b, quint32 c)
{
    _id[0] = a;
    _id[1] = b;
    _id[2] = c;
}

void SimulatedInstrument::setFirmware(quint32 major, quint32 minor, quint32 patch)
{
    _firmware[0] = major;
    _firmware[1] = minor;
    _firmware[2] = patch;
}

void SimulatedInstrument::setReplyPayload(quint16 command, const QByteArray& payload)
{
    _payloads.insert(command, payload);
}

void SimulatedInstrument::setResponder(quint16 command,
                                       std::function<QByteArray(const ReceivedFrame&)> responder)
{
    _responders.insert(command, std::move(responder));
}

void SimulatedInstrument::setReplyOptions(quint16 command, std::function<quint16(const ReceivedFrame&)> options)
{
    _reply_options.insert(command, std::move(options));
}

void SimulatedInstrument::clearOverrides()
{
    _payloads.clear();
    _responders.clear();
    _reply_options.clear();
    _faults.clear();
    _dlt_damages.clear();
}

void SimulatedInstrument::addFault(quint16 command, const InstrumentFault& fault, int times)
{
    // Faults for one command queue up in order, and takeFault uses the first one until its count
    // runs out.
    _faults[command].append(PendingFault{fault, times});
}

QList<quint16> SimulatedInstrument::commands() const
{
    QList<quint16> result;
    for (const ReceivedFrame& frame : _frames)
        result.append(frame.command);
    return result;
}

int SimulatedInstrument::countOf(quint16 command) const
{
    // Counts from the full log, so each repeated frame of the command counts.
    return commands().count(command);
}

QByteArray SimulatedInstrument::flashedImage() const
{
    // Bytes past the size declared by INIT_UPDATE, written by a chunk that ran over it, are left
    // out.
    return _image.left(_declared_size);
}

void SimulatedInstrument::writeRaw(const QByteArray& bytes)
{
    if (_master_fd < 0)
        return;
    int done = 0;
    int attempts = 0;
    // A full pty buffer gives EAGAIN. Each retry sleeps 1 ms, and after 1000 of them, about a
    // second, the rest is dropped without a warning. Any other error stops with a warning.
    while (done < bytes.size() && attempts < 1000) {
        const ssize_t n = ::write(_master_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += int(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            ++attempts;
            ::usleep(1000);
        } else {
            qWarning("SimulatedInstrument: write failed (errno %d)", errno);
            return;
        }
    }
}

void SimulatedInstrument::releaseHeldReplies()
{
    // The list is copied and cleared first; replies go out in the order they were held.
    const QList<QByteArray> held = _held;
    _held.clear();
    for (const QByteArray& bytes : held)
        writeRaw(bytes);
}

void SimulatedInstrument::writeLater(const QByteArray& bytes, int delay_ms)
{
    if (delay_ms <= 0) {
        writeRaw(bytes);
        return;
    }
    // The timer belongs to this, so a pending write is dropped if the instrument is destroyed
    // first; the bytes are captured by value.
    QTimer::singleShot(delay_ms, this, [this, bytes] { writeRaw(bytes); });
}

void SimulatedInstrument::slotReadable()
{
    char chunk[4096];
    // Reads until read() returns 0 or less, collecting everything the notifier announced before
    // parsing.
    for (;;) {
        const ssize_t n = ::read(_master_fd, chunk, sizeof(chunk));
        if (n > 0) {
            _buffer.append(chunk, int(n));
            continue;
        }
        break; // EAGAIN: drained; EIO: no slave side (cannot happen while we hold it)
    }
    parseBuffer();
}

void SimulatedInstrument::parseBuffer()
{
    for (;;) {
        // Bytes before a start byte, or a whole buffer without one, go to _stray instead of being
        // parsed.
        const int start = _buffer.indexOf(START_BYTE);
        if (start < 0) {
            _stray.append(_buffer);
            _buffer.clear();
            return;
        }
        if (start > 0) {
            _stray.append(_buffer.left(start));
            _buffer.remove(0, start);
        }
        // An incomplete header or frame stays in _buffer for the next read. For example, a payload
        // length of 8 needs 13 + 8 + 4 = 25 bytes.
        if (_buffer.size() < HEADER_END)
            return;
        const quint16 length = get16(_buffer, 9);
        const int total = HEADER_END + length + 4;
        if (_buffer.size() < total)
            return;

        ReceivedFrame frame;
        frame.raw = _buffer.left(total);
        frame.command = get16(_buffer, 1);
        frame.frame = get16(_buffer, 3);
        frame.fulltype = get16(_buffer, 5);
        frame.options = get16(_buffer, 7);
        frame.length = length;
        frame.checksum = get16(_buffer, 11);
        frame.payload = _buffer.mid(HEADER_END, length);
        // checksum_ok and crc_ok only record whether the frame matched; a frame with bad values is
        // still logged and answered.
        frame.checksum_ok = frame.checksum
                            == referenceChecksum(frame.command, frame.frame, frame.fulltype,
                                                 frame.options, frame.length);
        const QByteArray crc = _buffer.mid(HEADER_END + length, 4);
        quint32 crc_value = 0;
        for (int i = 0; i < 4; ++i)
            crc_value |= quint32(quint8(crc.at(i))) << (8 * i);
        // The CRC covers everything after the start byte up to the payload's end, that is the 12
        // header bytes plus the payload length.
        frame.crc_ok = crc_value == referenceCrc32(_buffer.mid(1, HEADER_END - 1 + length));
        _buffer.remove(0, total);

        _frames.append(frame);
        // The test may destroy the instrument from a slot of this signal.
        QPointer<SimulatedInstrument> alive(this);
        emit signalFrameReceived(frame);
        if (!alive)
            return;
        // The loop then goes on, so several frames read together are each answered in order.
        handleFrame(frame);
    }
}

bool SimulatedInstrument::builtInPayload(const ReceivedFrame& frame, QByteArray& payload)
{
    switch (frame.command) {
    case KEEP_ALIVE:
        // KEEP_ALIVE has no built-in reply; it is answered only when the test sets a payload or a
        // responder for it.
        return false;
    case GET_DEVICE_ID:
        for (quint32 part : _id)
            put32(payload, part);
        return true;
    case GET_FIRMWARE_VERSION:
        for (quint32 part : _firmware)
            put32(payload, part);
        return true;
    case GET_OPTIONS:
        payload = _options.toUtf8();
        return true;
    case INIT_UPDATE: {
        qint32 size = 0;
        // The image size is the first four payload bytes, low byte first, and a negative size
        // counts as 0. options carries the number of chunks, and the image starts zero-filled.
        for (int i = 0; i < 4 && i < frame.payload.size(); ++i)
            size |= qint32(quint32(quint8(frame.payload.at(i))) << (8 * i));
        _declared_size = qMax(0, size);
        _declared_chunks = frame.options;
        _image = QByteArray(_declared_size, '\0');
        _chunk_indexes.clear();
        return true;
    }
    case SEND_CHUNK: {
        // options is the chunk index, so chunk 3 lands at 3 * CHUNK_SIZE. The image grows when a
        // chunk reaches past its end, and flashedImage trims it back to the declared size.
        const int at = int(frame.options) * CHUNK_SIZE;
        if (_image.size() < at + frame.payload.size())
            _image.resize(at + frame.payload.size());
        _image.replace(at, frame.payload.size(), frame.payload);
        _chunk_indexes.append(frame.options);
        return true;
    }
    case 0xDA00: // DA_GET_SCAN_DATA
        // The first enabled scan kind wins, SSA before VR before PR; with none set, the reply is
        // empty.
        if (_ssa_scan)
            payload = ssaScanPayload(frame);
        else if (_vr_scan)
            payload = vrScanPayload(frame);
        else if (_pr_scan)
            payload = prScanPayload(frame);
        return true;
    case 0xDA01: // DA_SET_GENERATOR
        if (_ssa_scan)
            _ssa_generator_requests.append(parseSSAGeneratorRequest(frame));
        return true;
    case 0xDA0D: // DA_GET_DBG_DATA
        if (_dlt_scan)
            payload = dltScanPayload(frame);
        return true;
    default:
        return true; // an empty acknowledgement
    }
}

void SimulatedInstrument::handleFrame(const ReceivedFrame& frame)
{
    // A PR instrument's scan request names S11 (1), S21 (2) or both (0); it refuses any other
    // channel and does not answer it, whatever responder is set.
    const quint16 type = _fulltype & 0x0FFFu;
    // The refusal applies to a PR scan set up here, or to an instrument whose fulltype has one of
    // the listed values in its low 12 bits.
    const bool pr_type = _pr_scan || type == 23 || type == 100 || type == 107;
    if (frame.command == 0xDA00 && pr_type && frame.options > 2) {
        ++_refused_scan_requests;
        return;
    }
    QByteArray payload;
    // sendReply reads this value for the reply's options, so a value left from an earlier frame
    // must not carry over.
    _built_in_options.reset();
    // Built-in behaviour runs first (it also keeps the firmware image), overrides replace the reply.
    const bool answers = builtInPayload(frame, payload);
    // A fixed payload replaces the built-in one, and a responder replaces both because it is
    // applied last.
    if (_payloads.contains(frame.command))
        payload = _payloads.value(frame.command);
    if (_responders.contains(frame.command))
        payload = _responders.value(frame.command)(frame);
    // Only a frame with no built-in reply and no override goes unanswered, which is KEEP_ALIVE by
    // default.
    if (!answers && !_responders.contains(frame.command) && !_payloads.contains(frame.command))
        return;
    sendReply(frame, payload);
}

bool SimulatedInstrument::takeFault(quint16 command, InstrumentFault& fault)
{
    auto it = _faults.find(command);
    if (it == _faults.end() || it->isEmpty())
        return false;
    PendingFault& pending = it->first();
    fault = pending.fault;
    // A positive count falls by one per use and the fault is removed at zero; a count of 0 or
    // below keeps the fault forever.
    if (pending.times > 0 && --pending.times == 0)
        it->removeFirst();
    return true;
}

void SimulatedInstrument::sendReply(const ReceivedFrame& request, const QByteArray& payload)
{
    InstrumentFault fault;
    const bool faulty = takeFault(request.command, fault);
    using K = InstrumentFault::EKind;
    // SILENCE drops the reply, and the fault has already been used up by takeFault.
    if (faulty && fault.kind == K::SILENCE)
        return;

    const quint16 command = (faulty && fault.kind == K::WRONG_COMMAND) ? fault.command
                                                                      : request.command;
    // Reply options come from a test's callback if one is set, otherwise from the built-in step,
    // otherwise from the request's own options.
    const quint16 options = _reply_options.contains(request.command) ? _reply_options.value(request.command)(request)
                                                                     : _built_in_options.value_or(request.options);
    _built_in_options.reset();
    QByteArray bytes = makeFrame(command, _fulltype, options, payload, request.frame);
    // Byte 11 is the low byte of the header checksum, so changing it breaks only the checksum.
    // BAD_CRC changes the CRC's last byte instead.
    if (faulty && fault.kind == K::BAD_CHECKSUM)
        bytes[11] = char(bytes.at(11) ^ 0x5A);
    if (faulty && fault.kind == K::BAD_CRC)
        bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x5A);

    if (!faulty) {
        writeRaw(bytes);
        return;
    }
    switch (fault.kind) {
    case K::LATE:
        writeLater(bytes, fault.delay_ms);
        break;
    case K::SPLIT: {
        // A 17-byte frame split into 3 pieces gives pieces of 6, 6 and 5 bytes, written at 0,
        // delay and 2 × delay ms. The number of pieces never exceeds the byte count.
        const int pieces = qMin(fault.pieces, bytes.size());
        const int size = (bytes.size() + pieces - 1) / pieces;
        for (int i = 0; i * size < bytes.size(); ++i)
            writeLater(bytes.mid(i * size, size), i * fault.delay_ms);
        break;
    }
    case K::HOLD:
        _held.append(bytes);
        break;
    case K::NOISE:
        // The noise goes out at once and the frame after the delay; without a delay, both go out
        // in one write.
        if (fault.delay_ms > 0) {
            writeRaw(fault.noise);
            writeLater(bytes, fault.delay_ms);
        } else {
            writeRaw(fault.noise + bytes);
        }
        break;
    // Other kinds, such as BAD_CHECKSUM, BAD_CRC and WRONG_COMMAND, go out at once, already
    // altered above.
    default:
        writeRaw(bytes);
        break;
    }
}

// Replaces 4-byte slots after a head with value's bits in little-endian order; a trailing partial
// slot is never touched.
void overwriteFloats(QByteArray& payload, int head, int index, float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    char bytes[4];
    qToLittleEndian<quint32>(bits, bytes);
    // With head 8 and index 1, only offset 12 changes, which is the imaginary part of pair 0 in a
    // data reply. An index below 0 changes every slot.
    for (int offset = head; offset + 4 <= payload.size(); offset += 4)
        if (index < 0 || offset == head + 4 * index)
            payload.replace(offset, 4, bytes, 4);
}

} // namespace TolvexTest
