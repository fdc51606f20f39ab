#pragma once

#include "payment/DrawerKick.h"
#include "payment/JournalEntry.h"
#include "service/ServiceReply.h"

#include <QString>
#include <memory>

class Clock;
class FormFields;
class PaymentJournal;
class ServiceClient;
struct SessionInfo;

// Sends the requests that take, withdraw or number a payment, each written to the payment journal
// before it goes out and completed with its outcome. The journal opens at the first request, so
// a program folder that cannot hold it stops payments with a clear error, not the program.
class JournalledService {
public:
    // The session names the clerk and the community of every record.
    JournalledService(const ServiceClient& service, const SessionInfo& session, QString journalPath,
                      const Clock& clock);
    ~JournalledService();
    JournalledService(const JournalledService&) = delete;
    JournalledService& operator=(const JournalledService&) = delete;

    // Posts with ',' between the reply's fields. Throws std::runtime_error, and sends nothing,
    // when the journal cannot take the record.
    ServiceReply post(JournalEntry entry, const QString& path, const FormFields& fields);
    // Keeps a card charge that the counter did not post among the outcomes to check. Throws
    // std::runtime_error when the journal cannot take it.
    void recordUnpostedCardCharge(JournalEntry entry, const QString& reason);
    // Writes the clerk's finding on an uncertain outcome as a mark of the signed-in clerk.
    // Throws std::runtime_error when the journal cannot take it.
    void mark(const JournalRecord& record, bool posted, const QString& note);
    // Keeps a kick of the cash drawer in the drawer-open log: its cause, and whether the command
    // went out (line: the device log's words). Throws std::runtime_error when the journal cannot
    // take it.
    void recordDrawerKick(const DrawerKick& kick, bool sent, const QString& line);
    // The journal itself, opened on first use, for the day close's rows and reading. Throws
    // std::runtime_error when it cannot be opened.
    PaymentJournal& journal();
    // The clerk and community of the session, as every record carries them.
    JournalEntry stamped(JournalEntry entry) const;

private:
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    QString m_journalPath;
    const Clock& m_clock;
    std::unique_ptr<PaymentJournal> m_journal;
};

// What the clerk is told of a refused request: the service's text, or for a reply lost after the
// request went out, that failure with the warning to check before trying again.
QString refusalText(JournalOperation operation, const ServiceReply& reply);
