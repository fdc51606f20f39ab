/*
 * Turns the two texts into an address, host first, so when both are wrong the host is the one
 * reported.
 */
#include "access/ControllerAddress.h"

#include <QRegularExpression>
#include <stdexcept>

ControllerAddress ControllerAddress::fromBoxes(const QString& hostText, const QString& portText) {
    ControllerAddress address;
    if (!address.host.setAddress(hostText.trimmed()))
        throw std::runtime_error(
            QStringLiteral("感應主機IP「%1」不是 IP 位址").arg(hostText).toStdString());
    // Form is judged before size: "" or "abc" fails the pattern and keeps port 2000, "+80" gives
    // 80, and "-1" or "70000" matches but throws below.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = portText.trimmed();
    if (!wholeNumber.match(text).hasMatch())
        return address;
    // A whole number too long for any integer is out of range all the same.
    bool inRange = false;
    const int port = text.toInt(&inRange);
    if (!inRange || port < 1 || port > 65535)
        throw std::runtime_error(
            QStringLiteral("連接埠 %1 不在 1 到 65535 之間").arg(text).toStdString());
    address.port = quint16(port);
    return address;
}
