#pragma once

#include <QString>

// One card user as the door controller stores it.
struct ControllerUser {
    QString userName;
    QString userPwd;   // the door password, digits
    int voiceKind = 0; // 0 none, 1 registered mail, 2 parcel, 3 fees unpaid
    qint64 cardNo = 0;
    qint64 userId = 0;
};
