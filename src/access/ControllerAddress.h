#pragma once

#include <QHostAddress>
#include <QString>

// Where the door controller listens, as the clerk typed it on the test tab.
struct ControllerAddress {
    static constexpr quint16 DefaultPort = 2000;

    QHostAddress host;
    quint16 port = DefaultPort;

    // A port text that is not a whole number counts as 2000. Throws std::runtime_error with the
    // clerk's text when the host is not an IP address (a name would need a lookup that no time
    // limit bounds) or the port is a whole number outside 1 to 65535.
    static ControllerAddress fromBoxes(const QString& hostText, const QString& portText);
};
