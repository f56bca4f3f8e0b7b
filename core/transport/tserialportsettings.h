#pragma once

// The settings of one serial port, shared by the serial transport, the serial device link and the
// serial device probe. The numeric fields hold QSerialPort enumeration values as plain integers.

#include <QString>

namespace ZData::Transport {

struct TSerialPortSettings
{
    static constexpr int DEFAULT_BAUD_RATE = 115200;
    static constexpr int DEFAULT_DATA_BITS = 8;    // QSerialPort::Data8
    static constexpr int DEFAULT_PARITY = 0;       // QSerialPort::NoParity
    static constexpr int DEFAULT_STOP_BITS = 1;    // QSerialPort::OneStop
    static constexpr int DEFAULT_FLOW_CONTROL = 0; // QSerialPort::NoFlowControl

    QString port_name;                        // system name of the port, empty when not chosen
    int baud_rate = DEFAULT_BAUD_RATE;        // bits per second, both directions
    int data_bits = DEFAULT_DATA_BITS;        // QSerialPort::DataBits value
    int parity = DEFAULT_PARITY;              // QSerialPort::Parity value
    int stop_bits = DEFAULT_STOP_BITS;        // QSerialPort::StopBits value
    int flow_control = DEFAULT_FLOW_CONTROL;  // QSerialPort::FlowControl value

    // Puts the five numeric settings back to their defaults; the port name is kept.
    void resetNumeric()
    {
        baud_rate = DEFAULT_BAUD_RATE;
        data_bits = DEFAULT_DATA_BITS;
        parity = DEFAULT_PARITY;
        stop_bits = DEFAULT_STOP_BITS;
        flow_control = DEFAULT_FLOW_CONTROL;
    }
};

} // namespace ZData::Transport
