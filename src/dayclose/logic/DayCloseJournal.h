#pragma once

#include "dayclose/logic/CashCount.h"
#include "dayclose/logic/DayCloseReport.h"

class PaymentJournal;
struct SessionInfo;

// The day close's side of the payment journal: reads a day whole with its chain check, and
// writes the clerk's marks, counts, count notes and drawer reasons as new rows under the signed-in
// clerk. Nothing here posts or cancels anything.
class DayCloseJournal {
public:
    DayCloseJournal(PaymentJournal& journal, const SessionInfo& session);

    DayCloseReport load(const QDate& day) const;

    // The clerk's finding on an uncertain outcome: posted ("已入帳") or not ("未入帳").
    void mark(const JournalRecord& record, bool posted, const QString& note);
    // Stores the whole count, all lines or none; returns its head row.
    int64_t recordCount(const CashCount& count);
    void noteCount(int64_t head, const QString& note);
    void giveDrawerReason(int64_t kick, const QString& reason);

private:
    JournalEntry stamped(JournalOperation operation, int64_t about = 0) const;

    PaymentJournal& m_journal;
    const SessionInfo& m_session;
};
