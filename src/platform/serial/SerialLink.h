#pragma once

#include "platform/serial/SerialLineSettings.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

// One device's serial port. Bytes arrive on the window thread as a signal; writes are queued
// and go out while the event loop runs, so a device that holds the line back never blocks the
// counter. A read or resource error closes the port at once: after a hang-up the driver would
// otherwise report the same error over and over.
class SerialLink : public QObject {
    Q_OBJECT

public:
    explicit SerialLink(QObject* parent = nullptr);

    // Closes the port if open, then opens devicePath as portName with the given line. Throws
    // std::runtime_error "Error opening serial port ..." with the reason; the port stays closed.
    void open(const QString& portName, const QString& devicePath, const SerialLineSettings& line);
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    QString portName() const { return m_portName; }
    // The line the last successful open set up. A pseudo-terminal cannot report its modem lines,
    // so they are read here rather than from the port.
    const SerialLineSettings& line() const { return m_line; }

    // Queues the bytes for sending; false when the port is closed or refuses them.
    bool write(const QByteArray& bytes);
    // Hands the bytes to the driver at once rather than when the event loop next runs, for a
    // device that wants its bytes spaced in time. False when the port is closed or refuses them.
    bool writeNow(const QByteArray& bytes);
    QString errorString() const { return m_port.errorString(); }

signals:
    void bytesArrived(const QByteArray& bytes);
    // The port was closed because of a read or resource error.
    void closedOnError(const QString& reason);

private:
    void readArrived();
    void takeError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_portName;
    SerialLineSettings m_line;
};
