#pragma once

#include <QByteArray>
#include <QString>

// A request to the door controller before it becomes a frame: the exchange gives it the
// sequence number when it sends it.
struct ControllerCommand {
    quint8 code = 0;
    QByteArray data;
    // What the clerk should know before the frame goes out: a field that could not hold its
    // value as given. Empty when everything fitted.
    QString note;
};
