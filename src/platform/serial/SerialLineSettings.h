#pragma once

#include <QSerialPort>

// How a device's line is set up when its port opens.
struct SerialLineSettings {
    qint32 baudRate = QSerialPort::Baud9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    // The modem lines after opening. Opening a port raises both on most drivers, so a device
    // that wants them low must have them lowered. Under hardware flow control the driver holds
    // RTS itself (on while it can take input) and requestToSend is not applied.
    bool dataTerminalReady = false;
    bool requestToSend = false;
    // Bytes kept for reading before the port stops taking more; 0: no limit.
    qint64 readBufferSize = 0;

    bool operator==(const SerialLineSettings&) const = default;
};
