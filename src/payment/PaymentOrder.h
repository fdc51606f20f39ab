#pragma once

#include "payment/JournalEntry.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

class FormFields;
struct SessionInfo;

// One payment exactly as the screen offers it, gathered once before the clerk confirms: what is
// checked, journalled and posted, and what the screen must still show when it goes out.
struct PaymentOrder {
    enum class Kind { ManagementFee, OtherFees };

    Kind kind = Kind::ManagementFee;
    QString household; // address id
    QString barcode;   // the bill barcode the household was queried by, if any
    int months = 0;    // a management fee's months
    QString items;     // the ticked other-fee items' ids, joined by ","
    std::int64_t amount = 0;
    // What a management fee posts besides its months: the factor and the clerk's boxes.
    double discount = 1;
    int discountKind = 1;
    QString remark;
    QString couponAmount;
    QString electricity;
    QString water;
    QString parking;

    // The same household, bill or items and amount: what the customer is charged for. The
    // remark and the other boxes may still change until the payment goes out.
    bool chargesTheSameAs(const PaymentOrder& other) const;

    JournalOperation operation() const;
    QString path() const;
    // The form posted; a field whose value is empty is not sent.
    FormFields fields(const SessionInfo& session, int payType, const QDateTime& payDate) const;
    JournalEntry journalEntry(int payType, const QString& cardResponse) const;
};
