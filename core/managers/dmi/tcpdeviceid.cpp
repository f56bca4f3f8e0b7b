/*
 * Runs one TCP identification at a time. start() initialises and opens the transport.
 * processConnected(), reached through signalOpened, sends the id request and arms the single-shot
 * timer. slotTransportDataReady() feeds bytes to processData(), which cuts frames out of _buffer
 * with MDeviceMessage::scanFrame and passes good ones to processReply(); that asks for the
 * firmware version once the id is known. finish() is the only exit: it stops the timer, closes the
 * transport and emits the result. Every slot first checks _running, so callbacks that come after
 * finish() or resetItem() report nothing.
 */
#include "core/managers/dmi/tcpdeviceid.h"

#include "core/common/enumprinter.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"
#include "core/transport/tcptransport.h"

#include <QDataStream>
#include <QDebug>

#include <limits>

namespace ZData::DMI {

namespace {

// Three u32 fields of 4 bytes each; a shorter reply payload ends the run with SHORT_DEVICE_ID or
// SHORT_FIRMWARE_VERSION.
constexpr int TRIPLE_SIZE = 12;

// Three little-endian u32 values from the first 12 bytes.
void readTriple(const QByteArray& payload, quint32& a, quint32& b, quint32& c)
{
    // Only the first 12 bytes are read, so trailing payload bytes are ignored; for example, bytes
    // 01 00 00 00 02 00 00 00 03 00 00 00 give a=1, b=2, c=3.
    QDataStream stream(payload.left(TRIPLE_SIZE));
    stream.setByteOrder(QDataStream::LittleEndian);
    stream >> a >> b >> c;
}

// The class that drives a device type: the device manager's supported-device table.
EDeviceClasses deviceClassOf(quint16 type)
{
    return MDevice::instance().supportedDevice(type).deviceClass();
}

} // namespace

TCPDeviceID::TCPDeviceID(uint index)
    : IObjectPoolItem(index),
      _transport(new ZData::Transport::TCPTransport(this)),
      _device_info(new IDDeviceInfo)
{
    // The enum must be registered under the name used in the signal's signature so it can travel
    // through queued connections.
    qRegisterMetaType<EResult>("ZData::DMI::TCPDeviceID::EResult");
    // A single shot spans both exchanges; replies do not restart it.
    _reply_timer.setSingleShot(true);
    // The time-out is a promise to the device: never end the wait early.
    _reply_timer.setTimerType(Qt::PreciseTimer);
    connect(_transport, &ZData::Transport::TCPTransport::signalDataReady, this, &TCPDeviceID::slotTransportDataReady);
    connect(_transport, &ZData::Transport::TCPTransport::signalOpened, this, &TCPDeviceID::processConnected);
    connect(_transport, &ZData::Transport::TCPTransport::signalError, this, &TCPDeviceID::slotTransportError);
    connect(&_reply_timer, &QTimer::timeout, this, &TCPDeviceID::slotTimerFinishTimeout);
}

// Disconnecting before close() keeps signals raised while closing from reaching this object's
// slots during destruction.
TCPDeviceID::~TCPDeviceID()
{
    _reply_timer.stop();
    if (_transport) {
        _transport->disconnect(this);
        _transport->close();
        delete _transport;
        _transport = nullptr;
    }
    delete _device_info;
    _device_info = nullptr;
}

QString TCPDeviceID::tag() const
{
    return QStringLiteral("TCPDeviceID#%1 [ %2 ]").arg(getPoolIndex()).arg(_endpoint);
}

// Clearing _running makes every guarded slot ignore late events. The timer is not stopped; when it
// fires, slotTimerFinishTimeout() returns at its _running check, so no result is reported.
void TCPDeviceID::resetItem()
{
    IObjectPoolItem::resetItem();
    _running = false;
    if (_transport && _transport->isOpen())
        _transport->close();
    if (_device_info)
        _device_info->reset();
    _buffer.clear();
    _bad_frames = 0;
    _got_id = false;
    _got_firmware = false;
}

void TCPDeviceID::setTransportConfig(const ZData::Transport::TTransportConfig& config)
{
    if (!_transport)
        return;
    _transport->configure(config);
    if (_device_info)
        _device_info->port_name = config.name;
    _endpoint = config.name;
}

void TCPDeviceID::setTimeout(uint ms)
{
    _timeout_ms = ms;
}

IDDeviceInfo TCPDeviceID::deviceInfo() const
{
    return _device_info ? *_device_info : IDDeviceInfo();
}

// _running is set before the failure paths because finish() reports nothing unless a run is
// active; on those paths the result is emitted synchronously, inside start(). The time-out is
// armed only later, in processConnected().
void TCPDeviceID::start()
{
    qDebug().noquote() << tag() << ">> start..";
    _running = true;
    _bad_frames = 0;
    _got_id = false;
    _got_firmware = false;
    if (!_transport) {
        qWarning().noquote() << tag() << ">> Transport not configured";
        finish(EResult::TRANSPORT_OPEN_FAILED);
        return;
    }
    if (!_transport->init()) {
        qWarning().noquote() << tag() << ">> Failed to initialize transport";
        finish(EResult::TRANSPORT_OPEN_FAILED);
        return;
    }
    _transport->open();
}

// Bytes left over from an earlier connection are dropped before the first request.
void TCPDeviceID::processConnected()
{
    if (!_running)
        return;
    _buffer.clear();
    qDebug().noquote() << tag() << ">> Connection established. Identifying device...";
    sendRequest(EDeviceCommands::D_GET_DEVICE_ID);
    // _running is checked again because a short write in sendRequest() may already have finished
    // the run. QTimer takes an int, so a value such as 3000000000 ms is clamped to 2147483647; 0
    // arms no timer.
    if (_running && _timeout_ms != 0)
        _reply_timer.start(int(qMin<uint>(_timeout_ms, uint(std::numeric_limits<int>::max()))));
}

void TCPDeviceID::sendRequest(EDeviceCommands command)
{
    // With no open transport nothing is sent, and only the time-out ends the run.
    if (!_transport || !_transport->isOpen())
        return;
    TCommandHeader header(static_cast<quint16>(command), 0, 0, 0, 0, 0);
    QByteArray frame;
    MDeviceMessage::instance().buildFrame(header, QByteArray(), frame, false);
    const qint64 written = _transport->write(frame);
    // A write result of -1 also differs from the frame size and ends the run.
    if (written != frame.size()) {
        qWarning().noquote() << tag() << ">> Failed to send complete packet";
        finish(EResult::TRANSPORT_ERROR);
    }
}

void TCPDeviceID::slotTransportDataReady()
{
    if (!_transport)
        return;
    const QByteArray bytes = _transport->readAll();
    if (!bytes.isEmpty())
        processData(bytes);
}

// This is the static filter handed to scanFrame: a header with length 300 fails the
// MAX_REPLY_PAYLOAD check (256) and comes back as REJECTED.
bool TCPDeviceID::isExpectedReply(const TCommandHeader& header)
{
    const auto command = static_cast<EDeviceCommands>(header.command());
    return (command == EDeviceCommands::D_GET_DEVICE_ID || command == EDeviceCommands::D_GET_FIRMWARE_VERSION)
           && header.length() <= MAX_REPLY_PAYLOAD;
}

void TCPDeviceID::processData(const QByteArray& bytes)
{
    if (!_running)
        return;
    _buffer.append(bytes);
    using EFrameScan = MDeviceMessage::EFrameScan;
    // The loop checks _running because processReply() can finish the run partway through; bytes
    // still in the buffer then stay unused.
    while (_running) {
        TCommandHeader header;
        QByteArray payload;
        int frame_size = 0;
        // Only the two replies are waited for; any other header is dropped at once, so the buffer
        // never holds more than one expected frame and a resynchronisation step costs no CRC.
        switch (MDeviceMessage::scanFrame(_buffer, header, payload, frame_size, &TCPDeviceID::isExpectedReply)) {
        case EFrameScan::NO_START:
        // The scan waits for more bytes and counts nothing.
        case EFrameScan::INCOMPLETE:
            return;
        case EFrameScan::BAD_HEADER:
            qWarning().noquote() << tag() << ">> Invalid header checksum";
            // Dropping a single byte lets the next scan search for the following start byte inside
            // the rejected frame.
            _buffer.remove(0, 1);
            break;
        case EFrameScan::REJECTED:
            if (header.length() > MAX_REPLY_PAYLOAD)
                qWarning().noquote() << tag() << ">> reply too long:" << header.length();
            else
                qWarning().noquote() << tag()
                                     << ">> ignored command: " + EnumPrinter::toString(static_cast<EDeviceCommands>(header.command()));
            _buffer.remove(0, 1);
            break;
        case EFrameScan::BAD_CRC:
            qWarning().noquote() << tag() << ">> Invalid frame checksum";
            _buffer.remove(0, 1);
            break;
        case EFrameScan::FRAME:
            // A good frame clears the error count and skips the counter check below through
            // continue.
            _bad_frames = 0;
            _buffer.remove(0, frame_size);
            processReply(header, payload);
            continue;
        }
        // _bad_frames survives across calls, so 64 consecutive bad steps end the run even when
        // they arrive in separate reads.
        if (++_bad_frames >= MAX_BAD_FRAMES) {
            qWarning().noquote() << tag() << ">> too many bad frames";
            finish(EResult::TRANSPORT_ERROR);
            return;
        }
    }
}

void TCPDeviceID::processReply(const TCommandHeader& header, const QByteArray& payload)
{
    // Both replies are needed, in either order; the firmware version is asked for once the id came
    // (unless it came already).
    switch (static_cast<EDeviceCommands>(header.command())) {
    case EDeviceCommands::D_GET_DEVICE_ID:
        // A failed parse has already called finish(), so the reply is not marked as received.
        if (!processReplyID(header, payload))
            break;
        _got_id = true;
        if (_got_firmware)
            finish(EResult::OK);
        else
            sendRequest(EDeviceCommands::D_GET_FIRMWARE_VERSION);
        break;
    case EDeviceCommands::D_GET_FIRMWARE_VERSION:
        if (!processReplyFWVersion(payload))
            break;
        _got_firmware = true;
        if (_got_id)
            finish(EResult::OK);
        break;
    default:
        break;
    }
}

bool TCPDeviceID::processReplyID(const TCommandHeader& header, const QByteArray& payload)
{
    if (static_cast<EDeviceCommands>(header.command()) != EDeviceCommands::D_GET_DEVICE_ID || !_device_info)
        return false;
    qDebug().noquote() << tag() << ">> processReplyID..";
    if (payload.size() < TRIPLE_SIZE) {
        qWarning().noquote() << tag() << ">> failed to process device id: not enough data";
        finish(EResult::SHORT_DEVICE_ID);
        return false;
    }
    quint32 a = 0, b = 0, c = 0;
    readTriple(payload, a, b, c);
    // For example, a=1, b=2, c=3 gives device_id "1-2-3".
    _device_info->device_id = QStringLiteral("%1-%2-%3").arg(a).arg(b).arg(c);
    _device_info->setFullType(header.fulltype());
    // The class lookup reads the record's device_type, so it runs after setFullType().
    _device_info->device_class = static_cast<quint32>(deviceClassOf(_device_info->device_type));
    qInfo().noquote() << tag() << ">> Identified TCP device:" + _device_info->toString();
    return true;
}

bool TCPDeviceID::processReplyFWVersion(const QByteArray& payload)
{
    if (!_device_info)
        return false;
    if (payload.size() < TRIPLE_SIZE) {
        qWarning().noquote() << tag() << ">> failed to process device firmware version: not enough data";
        finish(EResult::SHORT_FIRMWARE_VERSION);
        return false;
    }
    quint32 major = 0, minor = 0, patch = 0;
    readTriple(payload, major, minor, patch);
    // For example, 2, 5, 1 becomes version 2.5.1.
    _device_info->firmware_version = ZCommon::TVersion(major, minor, patch);
    return true;
}

void TCPDeviceID::slotTransportError(QString error)
{
    if (!_running)
        return;
    qWarning().noquote() << tag() << ">> Transport error:" + error;
    finish(EResult::TRANSPORT_ERROR);
}

void TCPDeviceID::slotTimerFinishTimeout()
{
    if (!_running)
        return;
    qWarning().noquote() << tag() << ">> Device identification timeout";
    finish(EResult::IDENTIFICATION_TIMEOUT);
}

void TCPDeviceID::finish(EResult result)
{
    // The timer is stopped even when no run is active, which also halts a timer left running by
    // resetItem().
    _reply_timer.stop();
    // One result per run: a transport error reported inside a failing write, or a reply arriving
    // after the end, does not report a second one.
    if (!_running)
        return;
    _running = false;
    // The identified flag is set only for OK, so failed runs leave it cleared.
    if (result == EResult::OK && _device_info)
        _device_info->identified = 1;
    if (_transport && _transport->isOpen())
        _transport->close();
    qDebug().noquote() << tag() << ">> Finished with result:" + QString::number(static_cast<quint16>(result));
    // The emit comes last, after _running is cleared and the transport closed, so any receiver
    // sees the probe idle.
    Q_EMIT signalGotResult(result);
}

} // namespace ZData::DMI
