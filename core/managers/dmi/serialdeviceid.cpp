#include "core/managers/dmi/serialdeviceid.h"

#include "core/common/enumprinter.h"
#include "core/common/enums.h"
#include "core/managers/dm/mdevice.h"
#include "core/managers/dm/mdevicemessage.h"

#include <QDataStream>
#include <QDebug>

namespace ZData {
namespace DMI {

namespace {

constexpr int ID_PAYLOAD_SIZE = 12;

quint16 code(EDeviceCommands command)
{
    return static_cast<quint16>(command);
}

// The three little-endian u32 values at the front of a payload (the caller checked the size).
void readTriple(const QByteArray& payload, quint32 (&values)[3])
{
    QDataStream stream(payload.left(ID_PAYLOAD_SIZE));
    stream.setByteOrder(QDataStream::LittleEndian);
    stream >> values[0] >> values[1] >> values[2];
}

} // namespace

SerialDeviceID::SerialDeviceID(quint32 index)
    : ZCore::IObjectPoolItem(index), _device_info(std::make_unique<IDDeviceInfo>())
{
    qRegisterMetaType<EResult>("ZData::DMI::SerialDeviceID::EResult");
    _reply_timer.setSingleShot(true);
    // The time-out is a promise to the device: a coarse timer may end the wait up to 5 % early.
    _reply_timer.setTimerType(Qt::PreciseTimer);
    connect(&_port, &QSerialPort::readyRead, this, &SerialDeviceID::slotReadData);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialDeviceID::slotProcessError);
    connect(&_reply_timer, &QTimer::timeout, this, &SerialDeviceID::slotTimerFinishTimeout);
}

SerialDeviceID::~SerialDeviceID()
{
    _reply_timer.stop();
    // No result is reported for a probe that goes away.
    _port.disconnect(this);
    if (_port.isOpen())
        _port.close();
}

QString SerialDeviceID::tag() const
{
    return QStringLiteral("SerialDeviceID#%1 [ %2 ]").arg(getPoolIndex()).arg(_port_name);
}

void SerialDeviceID::resetItem()
{
    ZCore::IObjectPoolItem::resetItem();
    _running = false;
    _received.clear();
    _noise_pending = false;
    if (_port.isOpen())
        _port.close();
    _device_info->reset();
}

void SerialDeviceID::setPortSettings(const Transport::TSerialPortSettings& settings)
{
    _port.setPortName(settings.port_name);
    _port.setBaudRate(settings.baud_rate, QSerialPort::AllDirections);
    _port.setDataBits(static_cast<QSerialPort::DataBits>(settings.data_bits));
    _port.setParity(static_cast<QSerialPort::Parity>(settings.parity));
    _port.setStopBits(static_cast<QSerialPort::StopBits>(settings.stop_bits));
    _port.setFlowControl(static_cast<QSerialPort::FlowControl>(settings.flow_control));
    _device_info->port_name = settings.port_name;
    _port_name = settings.port_name;
}

void SerialDeviceID::start()
{
    qDebug().noquote() << tag() << ">> start..";
    if (_port.isOpen())
        _port.close();
    _received.clear();
    _noise_pending = false;
    _got_id = false;
    _got_firmware = false;
    _running = true;
    if (!_port.open(QIODevice::ReadWrite)) {
        // The port has reported its own error by now (PORT_ERROR); this is the second report.
        qWarning().noquote() << tag() << ">> failed to open port";
        finish(EResult::PORT_OPEN_FAILED);
        return;
    }
    _port.clear(QSerialPort::AllDirections);
    qDebug().noquote() << tag() << ">> port is open. Identifying the device..";
    sendRequest(code(EDeviceCommands::D_GET_DEVICE_ID));
    // One time-out for the whole exchange: it is not restarted for the second request.
    if (_timeout_ms != 0)
        _reply_timer.start(static_cast<int>(_timeout_ms));
    else
        _reply_timer.stop(); // a timer left from a reset run must not end this one
}

void SerialDeviceID::sendRequest(quint16 command)
{
    TCommandHeader header(command, 0, 0, 0, 0, 0);
    QByteArray frame;
    MDeviceMessage::instance().buildFrame(header, QByteArray(), frame, false);
    _port.write(frame); // a request that never arrives ends in REPLY_TIMEOUT
}

void SerialDeviceID::slotReadData()
{
    const QByteArray bytes = _port.readAll();
    if (!_running)
        return;
    _received.append(bytes);
    parseReply();
}

void SerialDeviceID::parseReply()
{
    using EFrameScan = MDeviceMessage::EFrameScan;
    while (_running) {
        const bool had_bytes = !_received.isEmpty();
        TCommandHeader header;
        QByteArray payload;
        int frame_size = 0;
        const EFrameScan scan = MDeviceMessage::scanFrame(_received, header, payload, frame_size);
        if (scan == EFrameScan::NO_START) {
            // Only noise so far: nothing of it can belong to a frame.
            if (had_bytes)
                _noise_pending = true;
            return;
        }
        _noise_pending = false;
        switch (scan) {
        case EFrameScan::INCOMPLETE:
            return;
        case EFrameScan::BAD_HEADER:
            fail(EResult::BAD_HEADER_CHECKSUM, ">> parsing failed: invalid header checksum");
            return;
        case EFrameScan::BAD_CRC:
            _received.remove(0, frame_size);
            fail(EResult::BAD_FRAME_CHECKSUM, ">> parsing failed: invalid frame checksum");
            return;
        default:
            _received.remove(0, frame_size); // whatever follows stays for the next frame
            processReply(header, payload);
        }
    }
}

void SerialDeviceID::processReply(const TCommandHeader& header, const QByteArray& payload)
{
    // Frame numbers are not compared and the order of the replies is not enforced.
    const quint16 command = header.command();
    // Both replies are needed: a firmware reply that comes first waits for the id reply, and without
    // the id reply the run ends with the time-out.
    if (command == code(EDeviceCommands::D_GET_DEVICE_ID)) {
        if (!processReplyID(header, payload))
            return;
        _got_id = true;
        if (_got_firmware)
            succeed();
        else
            sendRequest(code(EDeviceCommands::D_GET_FIRMWARE_VERSION));
        return;
    }
    if (command == code(EDeviceCommands::D_GET_FIRMWARE_VERSION)) {
        if (!processReplyFWVersion(payload))
            return;
        _got_firmware = true;
        if (_got_id)
            succeed();
        return;
    }
    qWarning().noquote() << tag()
                         << ">> ignored command: "
                                + EnumPrinter::toString(static_cast<EDeviceCommands>(command));
}

bool SerialDeviceID::processReplyID(const TCommandHeader& header, const QByteArray& payload)
{
    qDebug().noquote() << tag() << ">> processReplyID..";
    if (payload.size() < ID_PAYLOAD_SIZE) {
        fail(EResult::SHORT_DEVICE_ID, ">> failed to process device id: not enough data");
        return false;
    }
    quint32 id[3] = {0, 0, 0};
    readTriple(payload, id);
    _device_info->device_id = QStringLiteral("%1-%2-%3").arg(id[0]).arg(id[1]).arg(id[2]);
    _device_info->setFullType(header.fulltype());
    const EDeviceClasses device_class =
        MDevice::instance().supportedDevice(_device_info->device_type).deviceClass();
    _device_info->device_class = static_cast<quint32>(device_class);
    return true;
}

bool SerialDeviceID::processReplyFWVersion(const QByteArray& payload)
{
    qDebug().noquote() << tag() << ">> processReplyFWVersion..";
    if (payload.size() < ID_PAYLOAD_SIZE) {
        fail(EResult::SHORT_FIRMWARE_VERSION,
             ">> failed to process device firmware version: not enough data");
        return false;
    }
    quint32 version[3] = {0, 0, 0};
    readTriple(payload, version);
    _device_info->firmware_version = ZCommon::TVersion(version[0], version[1], version[2]);
    return true;
}

void SerialDeviceID::slotProcessError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || !_running)
        return;
    QString text;
    QDebug(&text).nospace() << error;
    qWarning().noquote() << tag() << ">> got error: " + text + "\nError text: " + _port.errorString();
    finish(EResult::PORT_ERROR);
}

void SerialDeviceID::slotTimerFinishTimeout()
{
    // Bytes still pending tell what never completed.
    if (!_received.isEmpty()) {
        if (_received.size() <= COMMAND_HEADER_SIZE)
            fail(EResult::SHORT_HEADER, ">> parsing failed: not enough data to read reply header");
        else
            fail(EResult::SHORT_PAYLOAD, ">> parsing failed: not enough data to read reply raw data");
        return;
    }
    if (_noise_pending) {
        fail(EResult::NO_FRAME_START, ">> parsing failed: cannot find FRAME_START");
        return;
    }
    qWarning().noquote() << tag() << ">> reply timeout";
    finish(EResult::REPLY_TIMEOUT);
}

void SerialDeviceID::succeed()
{
    _device_info->identified = 1;
    finish(EResult::OK);
}

void SerialDeviceID::fail(EResult result, const char* text)
{
    qWarning().noquote() << tag() << QString::fromLatin1(text);
    finish(result);
}

void SerialDeviceID::finish(EResult result)
{
    if (_port.isOpen())
        _port.close();
    _reply_timer.stop();
    _running = false;
    _received.clear();
    _noise_pending = false;
    emit signalGotResult(result);
}

} // namespace DMI
} // namespace ZData
