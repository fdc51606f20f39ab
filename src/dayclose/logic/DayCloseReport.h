#pragma once

#include "dayclose/logic/CashCount.h"
#include "payment/JournalChainReport.h"
#include "payment/JournalEntry.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// The day's money taken one way of paying: management fees and other fees apart, after the
// cancels of the day, which are counted apart too.
struct PayMethodTotal {
    int payType = 0;
    QString name;
    int feeCount = 0;
    int64_t feeAmount = 0;
    int otherCount = 0;
    int64_t otherAmount = 0;
    int cancelledCount = 0;
    int64_t cancelledAmount = 0;

    int count() const { return feeCount + otherCount; }
    int64_t amount() const { return feeAmount + otherAmount; }
};

// A cancel of the day and, when it was taken the same day, the payment it withdrew.
struct CancelLine {
    JournalRecord cancel;
    std::optional<JournalRecord> payment;
};

// A request whose outcome is uncertain, with the clerk's latest mark on it if any.
struct OutcomeLine {
    JournalRecord record;
    std::optional<JournalRecord> mark; // outcome Accepted "已入帳", Refused "未入帳"

    bool markedPosted() const { return mark && mark->outcome == JournalOutcome::Accepted; }
};

// The latest blind count of the day, with what the drawer should hold.
struct CountResult {
    int64_t head = 0; // the count's journal row
    QDateTime time;
    QString clerk;
    CashCount count;
    int64_t expected = 0;   // the opening float and the day's cash, less cancelled cash
    int64_t difference = 0; // counted less expected
    QString note;           // the clerk's reason for a difference, once given
};

// A kick of the cash drawer and the reasons the clerk gave for it.
struct DrawerKickLine {
    JournalRecord kick;
    QStringList reasons;

    bool sent() const { return kick.outcome == JournalOutcome::Accepted; }
};

// Everything the day close shows of one business day.
struct DayCloseReport {
    QDate day;
    QList<PayMethodTotal> methods; // every way of paying, in the counter's order
    int64_t managementTotal = 0;
    int64_t otherTotal = 0;
    int64_t total = 0;
    int count = 0;
    int64_t cashTaken = 0; // cash payments less cancelled cash payments
    QList<CancelLine> cancels;
    QList<OutcomeLine> outcomes;
    std::optional<CountResult> cashCount;
    QList<DrawerKickLine> drawerKicks;
    ChainReport chain;
    QList<JournalRecord> rows;
    // What each row adds to the day's total (a cancel subtracts its payment), by row id; rows
    // that add nothing are absent.
    QHash<int64_t, int64_t> contributions;
    // The pay type each contribution counts under (a cancel's is its payment's).
    QHash<int64_t, int> contributionPayTypes;
};
