/*
 * Manages the serial port to the instrument. It opens the port after a busy check, waits for the
 * port to settle before announcing it open, forwards every read to the framer, and turns port
 * errors into a close and possibly a loss signal. open asks whether another process holds the
 * port, then calls openPort or hands a known device id to the reconnect handler. openPort closes,
 * applies the settings, opens, and starts a single-shot timer; finishOpen then discards buffered
 * bytes, resets the frame counter and emits signalOpened. close stops that timer first, so a
 * pending open cannot finish on a closed or reopened port.
 */
#include "core/managers/dm/serialport.h"

#include "core/common/tcommandheader.h"
#include "core/managers/dm/mdevicemessage.h"

#include <QDebug>
#include <QSerialPortInfo>

#include <poll.h>

namespace ZData {
namespace DM {

SerialPort::SerialPort()
{
    _open_timer.setSingleShot(true);
    _open_timer.setInterval(OPEN_SETTLE_MS);
    connect(&_open_timer, &QTimer::timeout, this, &SerialPort::finishOpen);
}

SerialPort::~SerialPort()
{
    _open_timer.stop();
    if (_port.isOpen())
        _port.close();
}

QString SerialPort::tag() const
{
    static const QString text = QStringLiteral("SerialPort");
    return text;
}

bool SerialPort::init()
{
    qDebug().noquote() << tag() << ">> init..";
    // UniqueConnection keeps a repeated init from delivering reads and errors twice.
    connect(&_port, &QSerialPort::readyRead, this, &SerialPort::slotReadData, Qt::UniqueConnection);
    connect(&_port, &QSerialPort::errorOccurred, this, &SerialPort::slotErrorOccurred,
            Qt::UniqueConnection);
    // Nothing more comes once the link is gone: the framer stops waiting for a reply.
    connect(this, &SerialPort::signalClosed, &MDeviceMessage::instance(),
            &MDeviceMessage::slotLinkClosed, Qt::UniqueConnection);
    return true;
}

bool SerialPort::defaultBusyTest(const QString& port_name)
{
    const auto ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports) {
        // Matches either the short name or the system path. A port the platform does not list is
        // treated as free.
        if (info.portName() == port_name || info.systemLocation() == port_name)
            return info.isBusy();
    }
    return false;
}

void SerialPort::open(const QString& device_id)
{
    const bool busy = _busy_test ? _busy_test(_settings.port_name)
                                 : defaultBusyTest(_settings.port_name);
    if (!busy) {
        openPort();
        return;
    }
    // A busy port with no device id just stays closed.
    if (device_id.isEmpty()) {
        qWarning().noquote() << tag() << ">> port is busy, but given device id is empty";
        return;
    }
    qWarning().noquote() << tag()
                         << ">> tried to open port when it is busy. Waiting for port using auto-reconnect..";
    if (_reconnect_handler)
        _reconnect_handler(device_id, false);
}

void SerialPort::openPort()
{
    // Closing first removes the previous port and cancels a pending settle timer; signalClosing is
    // emitted either way.
    close();
    emit signalOpening();
    applySettings();
    if (!_port.open(QIODevice::ReadWrite))
        return; // the port's error notification follows (slotErrorOccurred)
    _open_timer.start();
}

void SerialPort::finishOpen()
{
    // The port may have closed through an error during the settle time.
    if (!_port.isOpen())
        return;
    // Drops the bytes that arrived while settling, so they cannot be mixed into the first reply.
    _port.clear(QSerialPort::AllDirections);
    qInfo().noquote() << tag() << ">> opened";
    // Frame numbering restarts with each newly opened port.
    TCommandHeader::resetFrameCounter();
    logSessionBanner();
    emit signalOpened();
}

void SerialPort::close()
{
    _open_timer.stop();
    // Emitted even for a closed port; signalClosed below follows only when an open port was
    // actually closed.
    emit signalClosing();
    if (!_port.isOpen())
        return;
    _port.close();
    qInfo().noquote() << tag() << ">> closed";
    emit signalClosed();
}

void SerialPort::applySettings()
{
    qInfo().noquote() << tag() << ">> updated config: " + settingsText(_settings);
    _port.setPortName(_settings.port_name);
    _port.setBaudRate(_settings.baud_rate, QSerialPort::AllDirections);
    _port.setDataBits(static_cast<QSerialPort::DataBits>(_settings.data_bits));
    _port.setParity(static_cast<QSerialPort::Parity>(_settings.parity));
    _port.setStopBits(static_cast<QSerialPort::StopBits>(_settings.stop_bits));
    _port.setFlowControl(static_cast<QSerialPort::FlowControl>(_settings.flow_control));
}

QString SerialPort::settingsText(const Transport::TSerialPortSettings& settings)
{
    return QStringLiteral("\nPort name: %1\nBaud rate: %2\nData bits: %3\nParity:    %4\nStop bits: %5"
                          "\nFlow:      %6\n")
        .arg(settings.port_name)
        .arg(settings.baud_rate)
        .arg(settings.data_bits)
        .arg(settings.parity)
        .arg(settings.stop_bits)
        .arg(settings.flow_control);
}

void SerialPort::logSessionBanner()
{
    const QString rule(52, QLatin1Char('='));
    qInfo().noquote() << rule;
    qInfo().noquote() << QStringLiteral("               Started new session");
    qInfo().noquote() << rule;
}

bool SerialPort::isHungUp() const
{
    if (!_port.isOpen())
        return false;
    // Uses the native handle as a file descriptor. poll with a zero time-out returns at once.
    const int fd = int(_port.handle());
    if (fd < 0)
        return false;
    pollfd poll_fd{fd, POLLIN, 0};
    // Hung up only when poll reports POLLHUP or POLLERR for the descriptor.
    return ::poll(&poll_fd, 1, 0) > 0 && (poll_fd.revents & (POLLHUP | POLLERR)) != 0;
}

void SerialPort::slotReadData()
{
    const QByteArray bytes = _port.readAll();
    // readAll is expected to drain the port. A leftover is only logged, and the bytes read are
    // still forwarded.
    if (_port.bytesAvailable() != 0) {
        qWarning().noquote() << "Z_ASSERT"
                             << QStringLiteral("%1 @ %2\nfailed expression: %3")
                                    .arg(QStringLiteral("core/managers/dm/SerialPort"))
                                    .arg(64)
                                    .arg(QStringLiteral("bytes_left == 0"));
    }
    MDeviceMessage::instance().receive(bytes);
}

void SerialPort::slotErrorOccurred(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError)
        return;
    // A read error with the line hung up (the port read end-of-file: a USB unplug, or the
    // instrument rebooting into its bootloader) is a lost device. Asked before the close.
    const bool hung_up = error == QSerialPort::ReadError && isHungUp();
    close();
    QString code;
    QDebug(&code).nospace() << _port.error();
    qWarning().noquote() << tag() << ">> error: " + code + "\nDetails: " + _port.errorString();
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError:
        emit signalLost();
        break;
    // A read error counts as a lost device only when the line was hung up. Every other error
    // closes the port without signalLost.
    case QSerialPort::ReadError:
        if (hung_up)
            emit signalLost();
        break;
    default:
        break;
    }
}

} // namespace DM
} // namespace ZData
