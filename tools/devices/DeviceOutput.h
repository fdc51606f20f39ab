#pragma once

#include <QByteArray>
#include <QString>

namespace devices {

// One piece a simulated device sends: after the delay, the bytes go out and the description is
// recorded. A door controller may hang up after sending.
struct DeviceOutput {
    QByteArray bytes;
    int delayMs = 0;
    QString description;
    bool closeAfter = false;
};

} // namespace devices
