/*
 * Keeps management fee payments and other fee payments in one payments table, told apart by kind.
 * Cancelling sets a time and leaves the row in place, so queries for valid payments must test
 * cancelled_at. No method opens a transaction, so a caller who needs several writes to stand or
 * fall together must provide it.
 */
#include "PaymentLedger.h"

#include "SqliteDatabase.h"

PaymentLedger::PaymentLedger(SqliteDatabase& database)
    : m_database(database) {}

// Values are bound by position, so the arguments must keep the order of the columns after kind.
// The new row's id is returned.
std::int64_t PaymentLedger::addFeePayment(const FeePayment& p) {
    m_database.run(
        "INSERT INTO payments (kind, community_id, address_id, account_id, pay_type, barcode, "
        "start_month, months, previous_paid_through, discount, discount_kind, coupon, elec, "
        "water, parking, month_discount, amount, remark, pay_date, posted_at) "
        "VALUES ('fee', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, "
        "?17, ?18, ?19)",
        p.communityId, p.addressId, p.accountId, p.payType, p.barcode, p.startMonth, p.months,
        p.previousPaidThrough, p.discount, p.discountKind, p.coupon, p.elec, p.water, p.parking,
        p.monthDiscount, p.amount, p.remark, p.payDate, p.postedAt);
    return m_database.lastInsertId();
}

std::int64_t PaymentLedger::addOtherFeePayment(const OtherFeePayment& p) {
    // ?6 is used twice: the posting time also serves as the pay date. The month columns are not
    // filled for this kind.
    m_database.run("INSERT INTO payments (kind, community_id, address_id, account_id, pay_type, "
                   "amount, pay_date, posted_at) VALUES ('other', ?1, ?2, ?3, ?4, ?5, ?6, ?6)",
                   p.communityId, p.addressId, p.accountId, p.payType, p.amount, p.postedAt);
    // Must be read before the loop, whose inserts would replace the last id.
    const std::int64_t id = m_database.lastInsertId();
    for (const auto& [itemId, fee] : p.itemsWithFees) {
        m_database.run(
            "INSERT INTO other_fee_payment_items (payment_id, item_id, fee) VALUES (?1, ?2, ?3)",
            id, itemId, fee);
    }
    return id;
}

std::optional<PaymentLedger::Entry> PaymentLedger::entry(std::int64_t paymentId) const {
    auto row = m_database.prepare(
        "SELECT id, kind, community_id, address_id, start_month, previous_paid_through, "
        "cancelled_at IS NOT NULL, print_no FROM payments WHERE id = ?1",
        paymentId);
    if (!row.step()) {
        return std::nullopt;
    }
    // Filled by position from the SELECT list; column 6 is the result of the IS NOT NULL test, so
    // nonzero means cancelled.
    Entry entry{row.integer(0),
                row.text(1),
                row.integer(2),
                row.integer(3),
                static_cast<int>(row.integer(4)),
                static_cast<int>(row.integer(5)),
                row.integer(6) != 0,
                std::nullopt};
    // NULL stays an empty optional, which keeps "no print number yet" distinct from an empty text.
    if (!row.isNull(7)) {
        entry.printNumber = row.text(7);
    }
    return entry;
}

// Later means a higher id. With fee payments 5 and 8 on one address, the answer for 5 is true
// until 8 is cancelled; other fee payments do not count.
bool PaymentLedger::hasLaterFeePayment(std::int64_t addressId, std::int64_t paymentId) const {
    auto row = m_database.prepare("SELECT 1 FROM payments WHERE kind = 'fee' AND address_id = ?1 "
                                  "AND id > ?2 AND cancelled_at IS NULL",
                                  addressId, paymentId);
    return row.step();
}

// Only sets the time: whether a later payment exists and what happens to the household's
// paid-through month are left to the caller.
void PaymentLedger::cancel(std::int64_t paymentId, const std::string& when) {
    m_database.run("UPDATE payments SET cancelled_at = ?1 WHERE id = ?2", when, paymentId);
}

// Replaces any number stored earlier.
void PaymentLedger::setPrintNumber(std::int64_t paymentId, const std::string& printNumber) {
    m_database.run("UPDATE payments SET print_no = ?1 WHERE id = ?2", printNumber, paymentId);
}
