#pragma once

// A byte transport over one serial port (see atransport.h for the contract). Configuration keys of
// params: "baud_rate", "data_bits", "parity", "stop_bits", "flow_control" (integers; QSerialPort
// enumeration values); name is the port. open() is synchronous: signalOpening, then signalOpened
// or signalError. Port errors set ERROR and emit signalError; the port stays open for the owner to
// close. Configuring a transport that is open closes it first (signalClosing, signalClosed).
//
// The serial device link (ZData::DM::SerialPort) does not use this class; it shares only the
// settings record TSerialPortSettings.

#include "core/transport/atransport.h"
#include "core/transport/tserialportsettings.h"

#include <QSerialPort>

namespace ZData::Transport {

// Text of a QSerialPort::SerialPortError code ("Unknown error" for 11 and unknown codes).
QString serialErrorText(int code);

class SerialTransport : public Abstract::ATransport
{
    Q_OBJECT

public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    QString tag() const override;
    bool init() override;
    void configure(const TTransportConfig& config) override;
    TTransportConfig config() const override;
    void open() override;
    void close() override;
    bool isOpen() const override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;
    ETransportState state() const override { return _state; }
    QString stateText() const override;
    bool isNetwork() const override { return false; }

    const TSerialPortSettings& settings() const { return _settings; }
    const QSerialPort* port() const { return &_port; }

private slots:
    void slotReadyRead();
    void slotErrorOccurred(QSerialPort::SerialPortError error);

private:
    void applySettings();

    QSerialPort _port;
    TSerialPortSettings _settings;
};

} // namespace ZData::Transport
