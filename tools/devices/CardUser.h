#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace devices {

// A user in the door controller's table, as a write-user command sets it.
struct CardUser {
    quint32 userId = 0;
    quint32 cardNumber = 0;
    QString name;
    quint8 voiceKind = 0; // 0 none, 1 registered mail, 2 parcel, 3 fees unpaid
    QString password;

    // Reads the 95 data bytes of a write-user command; every fixed byte must hold its value.
    // Empty with the reason in *fault when they do not.
    static std::optional<CardUser> fromWriteData(QByteArrayView data, QString* fault);
};

} // namespace devices
