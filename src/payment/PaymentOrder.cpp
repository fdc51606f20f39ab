/*
 * Carries one order into its three uses: comparison with another order, the form posted to the
 * service, and the journal entry. The kind selects the operation, the path and the set of fields,
 * so a new kind has to be handled in each of those places. Neither form holds the amount, which
 * goes only into the comparison and the journal.
 */
#include "payment/PaymentOrder.h"

#include "service/FormFields.h"
#include "service/SessionInfo.h"

// Remark, discount, coupon and utility boxes are not compared, so orders differing only there
// count as the same charge as long as the amount agrees.
bool PaymentOrder::chargesTheSameAs(const PaymentOrder& other) const {
    return kind == other.kind && household == other.household && barcode == other.barcode &&
           months == other.months && items == other.items && amount == other.amount;
}

JournalOperation PaymentOrder::operation() const {
    return kind == Kind::ManagementFee ? JournalOperation::FeePosting
                                       : JournalOperation::OtherFeePosting;
}

QString PaymentOrder::path() const {
    return kind == Kind::ManagementFee ? QStringLiteral("pc_managefeepay4_pay.php")
                                       : QStringLiteral("pc_managefeeother4_pay.php");
}

FormFields PaymentOrder::fields(const SessionInfo& session, int payType,
                                const QDateTime& payDate) const {
    FormFields fields{{QStringLiteral("communityid"), session.CommunityId},
                      {QStringLiteral("accountid"), session.AccountId}};
    fields.set(QStringLiteral("payType"), QString::number(payType));
    fields.set(QStringLiteral("addressid"), household);
    // Other fees end here with the item ids; the pay date passed in is not used for them.
    if (kind == Kind::OtherFees) {
        fields.set(QStringLiteral("other3"), items);
        return fields;
    }
    fields.set(QStringLiteral("barcode"), barcode);
    fields.set(QStringLiteral("monthno"), QString::number(months));
    fields.set(QStringLiteral("billpaydate"),
               payDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    fields.set(QStringLiteral("remark"), remark);
    // Fifteen significant digits, because the default six would send 1234567 as 1.23457e+06.
    fields.set(QStringLiteral("discount"), QString::number(discount, 'g', 15));
    fields.set(QStringLiteral("discKind"), QString::number(discountKind));
    fields.set(QStringLiteral("discFavor"), couponAmount);
    fields.set(QStringLiteral("elec"), electricity);
    fields.set(QStringLiteral("water"), water);
    fields.set(QStringLiteral("stopCar"), parking);
    return fields;
}

// Clerk and community stay unset here, and nothing is written to the journal yet.
JournalEntry PaymentOrder::journalEntry(int payType, const QString& cardResponse) const {
    JournalEntry entry;
    entry.operation = operation();
    entry.household = household;
    entry.barcode = barcode;
    entry.items = items;
    entry.months = months;
    entry.amount = amount;
    entry.payType = payType;
    entry.cardResponse = cardResponse;
    return entry;
}
