#pragma once

#include <QSerialPort>

// How a device's line is set up when its port opens.
struct SerialLineSettings {
    qint32 baudRate = QSerialPort::Baud9600;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
    QSerialPort::FlowControl flowControl = QSerialPort::NoFlowControl;
    // Raise DTR and RTS after opening, for devices that take them as "the counter is there".
    bool holdDtrAndRtsOn = false;
};
