/*
 * Carries raw bytes over one QSerialPort. configure stores the settings read from params and
 * applies them to the closed port; open applies them again and opens the port read-write. The
 * port's readyRead and errorOccurred notifications become signalDataReady and signalError. The
 * state field and the port's own open flag are kept apart: a port error sets ERROR while the port
 * stays open, so isOpen reads false until close releases the port.
 */
#include "core/transport/serialtransport.h"

namespace ZData::Transport {

namespace {

const char* const KEY_BAUD_RATE = "baud_rate";
const char* const KEY_DATA_BITS = "data_bits";
const char* const KEY_PARITY = "parity";
const char* const KEY_STOP_BITS = "stop_bits";
const char* const KEY_FLOW_CONTROL = "flow_control";

// Only keys present in params overwrite a setting; absent keys keep the value from the previous
// configure.
void readKey(const QVariantMap& params, const char* key, int& setting)
{
    const QString name = QLatin1String(key);
    if (params.contains(name))
        setting = params.value(name).toInt(); // not a number: 0
}

} // namespace

QString serialErrorText(int code)
{
    switch (code) {
    case 0: return QStringLiteral("No error");
    case 1: return QStringLiteral("Device not found");
    case 2: return QStringLiteral("Permission denied");
    case 3: return QStringLiteral("Failed to open port");
    case 4: return QStringLiteral("Parity error");
    case 5: return QStringLiteral("Framing error");
    case 6: return QStringLiteral("Break condition detected");
    case 7: return QStringLiteral("Write error");
    case 8: return QStringLiteral("Read error");
    case 9: return QStringLiteral("Resource error");
    case 10: return QStringLiteral("Unsupported operation");
    case 12: return QStringLiteral("Timeout");
    case 13: return QStringLiteral("Port not open");
    default: return QStringLiteral("Unknown error");
    }
}

SerialTransport::SerialTransport(QObject* parent) : ATransport(parent)
{
    connect(&_port, &QSerialPort::readyRead, this, &SerialTransport::slotReadyRead);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialTransport::slotErrorOccurred);
}

// Closes the port directly, so destruction emits no signalClosing or signalClosed.
SerialTransport::~SerialTransport()
{
    if (_port.isOpen())
        _port.close();
}

QString SerialTransport::tag() const
{
    return QStringLiteral("SerialTransport[%1]").arg(_config.name);
}

bool SerialTransport::init()
{
    if (_settings.port_name.isEmpty()) {
        _settings.port_name = QString();
        _settings.resetNumeric();
    }
    _state = ETransportState::DISCONNECTED;
    return true;
}

void SerialTransport::configure(const TTransportConfig& config)
{
    // A port left open under a new configuration would read as closed but keep the device busy.
    if (_port.isOpen() || _state != ETransportState::DISCONNECTED)
        close();
    _config = config;
    _settings.port_name = config.name;
    readKey(config.params, KEY_BAUD_RATE, _settings.baud_rate);
    readKey(config.params, KEY_DATA_BITS, _settings.data_bits);
    readKey(config.params, KEY_PARITY, _settings.parity);
    readKey(config.params, KEY_STOP_BITS, _settings.stop_bits);
    readKey(config.params, KEY_FLOW_CONTROL, _settings.flow_control);
    // Applied to the closed port here; the values take effect when open opens it.
    applySettings();
    _state = ETransportState::DISCONNECTED;
}

// Starts from the stored configuration and overwrites the five keys with the current settings, so
// a key that configure never received still appears with the value in use.
TTransportConfig SerialTransport::config() const
{
    TTransportConfig result = _config;
    result.params.insert(QLatin1String(KEY_BAUD_RATE), _settings.baud_rate);
    result.params.insert(QLatin1String(KEY_DATA_BITS), _settings.data_bits);
    result.params.insert(QLatin1String(KEY_PARITY), _settings.parity);
    result.params.insert(QLatin1String(KEY_STOP_BITS), _settings.stop_bits);
    result.params.insert(QLatin1String(KEY_FLOW_CONTROL), _settings.flow_control);
    return result;
}

void SerialTransport::applySettings()
{
    _port.setPortName(_settings.port_name);
    _port.setBaudRate(_settings.baud_rate, QSerialPort::AllDirections);
    _port.setDataBits(static_cast<QSerialPort::DataBits>(_settings.data_bits));
    _port.setParity(static_cast<QSerialPort::Parity>(_settings.parity));
    _port.setStopBits(static_cast<QSerialPort::StopBits>(_settings.stop_bits));
    _port.setFlowControl(static_cast<QSerialPort::FlowControl>(_settings.flow_control));
}

void SerialTransport::open()
{
    // Only CONNECTED is a no-op; from OPENING or ERROR a new attempt runs.
    if (_state == ETransportState::CONNECTED)
        return;
    // No signalOpening is emitted for a missing name: the state goes straight to ERROR.
    if (_config.name.isEmpty()) {
        _state = ETransportState::ERROR;
        emit signalError(QStringLiteral("Serial port name not set"));
        return;
    }
    emit signalOpening();
    _state = ETransportState::OPENING;
    applySettings();
    if (_port.open(QIODevice::ReadWrite)) {
        // Discards bytes buffered in both directions, so the first readAll after opening holds
        // only new data.
        _port.clear(QSerialPort::AllDirections);
        _state = ETransportState::CONNECTED;
        emit signalOpened();
        return;
    }
    _state = ETransportState::ERROR;
    emit signalError(QStringLiteral("Failed to open serial port: %1").arg(_port.errorString()));
}

void SerialTransport::close()
{
    // Proceeds when either the state is not DISCONNECTED or the port is still open, for example
    // after a port error left ERROR with the port open.
    if (_state == ETransportState::DISCONNECTED && !_port.isOpen())
        return;
    emit signalClosing();
    if (_port.isOpen())
        _port.close();
    _state = ETransportState::DISCONNECTED;
    emit signalClosed();
}

bool SerialTransport::isOpen() const
{
    // Both tests are needed: after a port error the port may be open while the state is ERROR, and
    // write then returns -1.
    return _port.isOpen() && _state == ETransportState::CONNECTED;
}

qint64 SerialTransport::write(const QByteArray& bytes)
{
    if (!isOpen())
        return -1;
    return _port.write(bytes);
}

QByteArray SerialTransport::readAll()
{
    // Not gated on isOpen: whatever the port holds is returned in any state.
    return _port.readAll();
}

QString SerialTransport::stateText() const
{
    switch (_state) {
    case ETransportState::DISCONNECTED: return QStringLiteral("Disconnected");
    case ETransportState::OPENING: return QStringLiteral("Opening...");
    case ETransportState::CONNECTED: return QStringLiteral("Connected to %1").arg(_config.name);
    // The text comes from the port's last error string, not from the text emitted with
    // signalError.
    case ETransportState::ERROR: return QStringLiteral("Error: %1").arg(_port.errorString());
    }
    return QStringLiteral("Unknown");
}

void SerialTransport::slotReadyRead()
{
    emit signalDataReady();
}

void SerialTransport::slotErrorOccurred(QSerialPort::SerialPortError error)
{
    // NoError notifications leave the state as it is.
    if (error == QSerialPort::NoError)
        return;
    // The port is not closed here; the owner calls close, which emits signalClosing and
    // signalClosed.
    _state = ETransportState::ERROR;
    emit signalError(serialErrorText(int(error)));
}

} // namespace ZData::Transport
