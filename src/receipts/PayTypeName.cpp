#include "receipts/PayTypeName.h"

QString PayTypeName(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("繳費方式：現金");
    case 2:
        return QStringLiteral("繳費方式：支票");
    case 3:
        return QStringLiteral("繳費方式：轉帳");
    case 4:
        return QStringLiteral("繳費方式：匯款");
    case 5:
        return QStringLiteral("繳費方式：信用卡");
    case 7:
        return QStringLiteral("繳費方式：SmartPay");
    case 8:
        return QStringLiteral("繳費方式：無摺存款");
    default:
        return {};
    }
}
