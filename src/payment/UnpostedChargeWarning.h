#pragma once

#include <QString>
#include <cstdint>

// What the clerk is told when the card terminal approved a sale that the counter does not post:
// the card was charged, for which household and how much, why nothing was posted, and that the
// charge must be settled before the money is taken again.
struct UnpostedCharge {
    QString caption;   // the card button's caption: "信用卡", "SmartPay"
    QString household; // address id
    QString barcode;   // the bill barcode, if the bill was scanned
    std::int64_t amount = 0;
    QString reason;
};

QString UnpostedChargeWarning(const UnpostedCharge& charge);
