#pragma once

#include <QByteArray>
#include <QString>

namespace devices {

// A request frame the door controller took from its connection. A broken frame keeps what could
// be read of it (sequence, command) and the reason, so that it can be answered with an error code.
struct ControllerRequest {
    // Result codes of this controller: 0 success, the others name what was wrong.
    enum Fault : quint8 {
        NoFault = 0x00,
        BadLead = 0xE0,
        BadLength = 0xE1,
        BadChecksum = 0xE2,
        BadTrailer = 0xE3,
        UnknownCommand = 0xE4,
        BadUserData = 0xE5,
    };

    quint16 sequence = 0;
    quint8 command = 0;
    QByteArray frame;
    Fault fault = NoFault;
    QString faultText;

    QByteArray data() const;
};

} // namespace devices
