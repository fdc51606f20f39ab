/*
 * Wraps one QSerialPort and turns its events into two signals, one for received bytes and one for
 * a port lost to an error. open() first closes what was open, then sets the line, opens the device
 * and applies the modem signals. Writes report only whether the port took the bytes, not whether
 * the device received them.
 */
#include "platform/serial/SerialLink.h"

#include <stdexcept>

SerialLink::SerialLink(QObject* parent)
    : QObject(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLink::readArrived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::takeError);
}

void SerialLink::open(const QString& portName, const QString& devicePath,
                      const SerialLineSettings& line) {
    close();
    // Stored before the attempt, so portName() names the port last tried even when opening fails.
    m_portName = portName;
    const QString failure = QStringLiteral("Error opening serial port %1").arg(portName);
    if (devicePath.isEmpty())
        throw std::runtime_error(
            (failure + QStringLiteral(": this machine has no such port")).toStdString());

    m_port.setPortName(devicePath);
    m_port.setBaudRate(line.baudRate);
    m_port.setDataBits(line.dataBits);
    m_port.setParity(line.parity);
    m_port.setStopBits(line.stopBits);
    m_port.setFlowControl(line.flowControl);
    m_port.setReadBufferSize(line.readBufferSize);
    if (!m_port.open(QIODevice::ReadWrite))
        throw std::runtime_error(QStringLiteral("%1 (%2): %3")
                                     .arg(failure, devicePath, m_port.errorString())
                                     .toStdString());
    // A line without modem signals (a pseudo-terminal, some adapters) refuses these; the port
    // works all the same.
    m_port.setDataTerminalReady(line.dataTerminalReady);
    // Qt refuses a manual RTS under hardware flow control.
    if (line.flowControl != QSerialPort::HardwareControl)
        m_port.setRequestToSend(line.requestToSend);
    // Drops the error a refused modem signal may have left, so errorString() does not report it
    // for a working port.
    m_port.clearError();
    m_line = line;
}

void SerialLink::close() {
    if (m_port.isOpen())
        m_port.close();
}

bool SerialLink::write(const QByteArray& bytes) {
    return m_port.isOpen() && m_port.write(bytes) == bytes.size();
}

bool SerialLink::writeNow(const QByteArray& bytes) {
    // flush() may send only part of the bytes, so the queue must also be empty. After a false
    // result, the rest can still be queued.
    return write(bytes) && m_port.flush() && m_port.bytesToWrite() == 0;
}

void SerialLink::readArrived() {
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        emit bytesArrived(bytes);
}

void SerialLink::takeError(QSerialPort::SerialPortError error) {
    // Other errors, such as a failed open or a refused signal, leave the port as it is; open()
    // reports its own failure by throwing.
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    if (!m_port.isOpen())
        return;
    // Read before close(), which resets the error string.
    const QString reason = m_port.errorString();
    m_port.close();
    // Emitted after closing, so a receiver finds isOpen() false and may call open() again.
    emit closedOnError(reason);
}
