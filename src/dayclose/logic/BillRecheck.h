#pragma once

#include "payment/JournalEntry.h"

#include <QString>

class Clock;
class ServiceClient;
struct SessionInfo;

// Asks the service again, with the read-only bill query, what a household owes now: evidence for
// the clerk about a management-fee posting whose outcome is uncertain. It touches no window
// state and no bill on screen, and never posts anything. Only management-fee postings can be
// checked this way; of anything else only the service's own records can tell.
class BillRecheck {
public:
    BillRecheck(const ServiceClient& service, const SessionInfo& session, const Clock& clock);

    static bool canCheck(const JournalRecord& record);
    // What the service says now, worded for the clerk.
    QString evidence(const JournalRecord& record) const;

private:
    const ServiceClient& m_service;
    const SessionInfo& m_session;
    const Clock& m_clock;
};
