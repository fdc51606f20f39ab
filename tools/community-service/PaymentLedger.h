/*
 * Declares the ledger that stores payments in a borrowed database and reads them back in a reduced
 * form. Callers fill a FeePayment or OtherFeePayment and add it; lookups, cancels and print
 * numbers then work by payment id. PrintNumberHandler shows the order of use: it reads the Entry
 * first and stores a number only for a standing fee payment that has none.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SqliteDatabase;

// Accepted payments of management fees and other fees, their cancels and print numbers.
class PaymentLedger {
public:
    struct FeePayment {
        std::int64_t communityId = 0;
        std::int64_t addressId = 0;
        std::int64_t accountId = 0;
        std::int64_t payType = 0;
        std::optional<std::string> barcode;
        int startMonth = 0;
        std::int64_t months = 0;
        int previousPaidThrough = 0;
        double discount = 1;
        std::int64_t discountKind = 1;
        std::int64_t coupon = 0;
        std::int64_t elec = 0;
        std::int64_t water = 0;
        std::int64_t parking = 0;
        double monthDiscount = 0;
        std::int64_t amount = 0;
        std::optional<std::string> remark;
        std::string payDate;
        std::string postedAt;
    };
    struct OtherFeePayment {
        std::int64_t communityId = 0;
        std::int64_t addressId = 0;
        std::int64_t accountId = 0;
        std::int64_t payType = 0;
        std::vector<std::pair<std::int64_t, std::int64_t>> itemsWithFees;
        std::int64_t amount = 0;
        std::string postedAt;
    };
    struct Entry {
        std::int64_t id = 0;
        // The payments table admits only 'fee' and 'other', and PrintNumberHandler compares with
        // "fee" literally.
        std::string kind;
        std::int64_t communityId = 0;
        std::int64_t addressId = 0;
        int startMonth = 0;
        int previousPaidThrough = 0;
        bool cancelled = false;
        // Stays empty until a number is set; PrintNumberHandler relies on this to return the old
        // number instead of taking a new one.
        std::optional<std::string> printNumber;
    };

    explicit PaymentLedger(SqliteDatabase& database);

    std::int64_t addFeePayment(const FeePayment& payment);
    std::int64_t addOtherFeePayment(const OtherFeePayment& payment);
    std::optional<Entry> entry(std::int64_t paymentId) const;
    // A fee payment of the same household accepted after this one and still standing.
    bool hasLaterFeePayment(std::int64_t addressId, std::int64_t paymentId) const;
    void cancel(std::int64_t paymentId, const std::string& when);
    void setPrintNumber(std::int64_t paymentId, const std::string& printNumber);

private:
    // Held by reference, so the database must outlive the ledger.
    SqliteDatabase& m_database;
};
