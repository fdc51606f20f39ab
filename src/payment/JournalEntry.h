#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

// What the counter asks of the service, as the payment journal keeps it. An unposted card charge
// asks nothing: the terminal approved a sale that the counter did not post, which someone must
// settle by hand. The day close's rows ask nothing of the service either: a clerk's mark on an
// outcome to check, the lines and note of a cash count, a kick of the cash drawer and its reason.
enum class JournalOperation {
    FeePosting,
    OtherFeePosting,
    Cancel,
    PrintNumber,
    UnpostedCardCharge,
    Mark,         // about: the row marked; outcome Accepted "已入帳", Refused "未入帳"; note
    CashCount,    // about 0: the count's head, amount the opening float; otherwise one line of
                  // the count about its head: unit, quantity and amount = unit × quantity
    CountNote,    // about: the count's head; note: why the drawer differs
    DrawerKick,   // note: the cause; household, amount and pay type of a payment's kick;
                  // outcome Accepted when the command went out, Refused when nothing was sent
    DrawerReason, // about: the kick; note: the reason the clerk gives for a manual open
};

// How a journalled request ended. Pending: sent, or about to be, with no answer yet; a pending
// record left by a program that ended mid-request is as uncertain as an unknown one. Recorded: a
// row that asks nothing of the service, complete as written.
enum class JournalOutcome { Pending, Accepted, Refused, Unknown, Recorded };

// One request to the service, written before it is sent.
struct JournalEntry {
    JournalOperation operation = JournalOperation::FeePosting;
    QString clerk;     // account id; the journalled service fills it from the session
    QString community; // community id; likewise
    QString household; // address id
    QString barcode;   // the bill barcode the household was queried by, if any
    QString items;     // the ids of the other-fee items paid for, joined by ","
    int months = 0;
    int64_t amount = 0; // whole dollars
    int payType = 0;
    QString cardResponse; // the card terminal's response code, when a card paid
    QString paymentId;    // the service's id of the payment a cancel or print number is for
    int64_t about = 0;    // the journal row a day-close row is about
    QString note;         // the clerk's note, or what caused a drawer kick
    int64_t unit = 0;     // a cash count line: the note or coin counted, in dollars
    int64_t quantity = 0; // a cash count line: how many of them

    // A request about a payment the service accepted: its cancel or its print number.
    static JournalEntry aboutPayment(JournalOperation operation, const QString& household,
                                     const QString& paymentId) {
        JournalEntry entry;
        entry.operation = operation;
        entry.household = household;
        entry.paymentId = paymentId;
        return entry;
    }
};

// A journal row: the entry with when it was begun and how it ended.
struct JournalRecord {
    int64_t id = 0;
    QDateTime time;
    JournalEntry entry;
    JournalOutcome outcome = JournalOutcome::Pending;
    QString serviceId;   // the service's id of an accepted request
    QString outcomeText; // the refusal's text, or why the outcome is unknown
    QDateTime completedAt;
};

// Accepted payments of one pay type on one day.
struct PayTypeTotal {
    int payType = 0;
    int count = 0;
    int64_t amount = 0;

    bool operator==(const PayTypeTotal&) const = default;
};
