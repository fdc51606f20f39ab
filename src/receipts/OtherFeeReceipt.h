#pragma once

#include <QDate>
#include <QString>

// What an accepted other-fee payment prints besides its items: the household and the clerk as
// the service's reply names them, its notice, the day it was taken and how it was paid. Kept
// until the next accepted other-fee payment, so a reprint shows the same household.
struct OtherFeeReceipt {
    QString floorName; // building and floor
    QString address;
    QString resident;
    QString handler;
    QString notice;
    QDate receivedOn;
    int payType = 0;

    // The service writes each line break of a notice as the text "#13#10".
    static QString noticeText(QString replyText) {
        return replyText.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
    }
};
