/*
 * Brackets a service request between two journal writes: a record begun before sending, then its
 * outcome once the reply is in. Unposted card charges, marks and drawer kicks are only written,
 * with nothing sent. These rows go through stamped() for the session's clerk and community, and
 * through journal(), which opens the file on first use.
 */
#include "payment/JournalledService.h"

#include "payment/OutcomeMark.h"
#include "payment/PaymentJournal.h"
#include "payment/UnknownOutcomeWarning.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"

#include <QtGlobal>

JournalledService::JournalledService(const ServiceClient& service, const SessionInfo& session,
                                     QString journalPath, const Clock& clock)
    : m_service(service)
    , m_session(session)
    , m_journalPath(std::move(journalPath))
    , m_clock(clock) {}

// Defined here, where PaymentJournal is a complete type, as the unique_ptr needs for deleting it.
JournalledService::~JournalledService() = default;

PaymentJournal& JournalledService::journal() {
    // If opening throws, m_journal stays null, so the next call tries again.
    if (!m_journal)
        m_journal = std::make_unique<PaymentJournal>(m_journalPath, m_clock);
    return *m_journal;
}

JournalEntry JournalledService::stamped(JournalEntry entry) const {
    entry.clerk = m_session.AccountId;
    entry.community = m_session.CommunityId;
    return entry;
}

ServiceReply JournalledService::post(JournalEntry entry, const QString& path,
                                     const FormFields& fields) {
    // Must come before the send: when begin() throws, the request never goes out.
    const int64_t id = journal().begin(stamped(std::move(entry)));
    const ServiceReply reply = m_service.ServicePost(path, fields, kComma);
    // The reply is what counts now. Should the journal fail to take the outcome, the record
    // stays pending, and a pending record is listed among the outcomes to check.
    try {
        // Unknown is tested first, so an uncertain reply is never recorded as a refusal or an
        // acceptance.
        if (reply.outcomeUnknown())
            m_journal->unknown(id, reply.message());
        else if (reply.refused())
            m_journal->refused(id, reply.message());
        else
            m_journal->accepted(id, reply.field(1));
    } catch (const std::exception& error) {
        // Only logged, since throwing here would hide from the caller a reply the service has
        // already given.
        qWarning("Payment journal: record %lld stays pending: %s", static_cast<long long>(id),
                 error.what());
    }
    return reply;
}

void JournalledService::recordUnpostedCardCharge(JournalEntry entry, const QString& reason) {
    journal().unpostedCardCharge(stamped(std::move(entry)), reason);
}

void JournalledService::mark(const JournalRecord& record, bool posted, const QString& note) {
    // Stamping last puts the clerk now signed in on the mark, whoever made the marked record.
    journal().append(stamped(OutcomeMark::about(record, note)), OutcomeMark::outcome(posted));
}

void JournalledService::recordDrawerKick(const DrawerKick& kick, bool sent, const QString& line) {
    JournalEntry entry;
    entry.operation = JournalOperation::DrawerKick;
    entry.household = kick.household;
    entry.amount = kick.amount;
    entry.payType = kick.payType;
    entry.note = kick.causeText();
    journal().append(stamped(std::move(entry)),
                     sent ? JournalOutcome::Accepted : JournalOutcome::Refused, line);
}

QString refusalText(JournalOperation operation, const ServiceReply& reply) {
    return reply.outcomeUnknown() ? UnknownOutcomeWarning(operation, reply.message())
                                  : reply.message();
}
