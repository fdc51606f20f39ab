/*
 * Turns one uncertain journal record into a sentence for the clerk: what was asked for, followed
 * by what the service's bill shows now. It draws no conclusion itself; the clerk compares the two
 * and decides on the mark.
 */
#include "dayclose/logic/BillRecheck.h"

#include "billing/logic/BillReply.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Money.h"
#include "service/FormFields.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"

BillRecheck::BillRecheck(const ServiceClient& service, const SessionInfo& session,
                         const Clock& clock)
    : m_service(service)
    , m_session(session)
    , m_clock(clock) {}

// The query asks by household, so a fee posting without one cannot be looked up.
bool BillRecheck::canCheck(const JournalRecord& record) {
    return record.entry.operation == JournalOperation::FeePosting &&
           !record.entry.household.isEmpty();
}

QString BillRecheck::evidence(const JournalRecord& record) const {
    // Returns before anything is sent to the service.
    if (!canCheck(record))
        return QStringLiteral("這筆只有系統自己的紀錄能確認，請向系統管理者查詢。");
    FormFields fields{{QStringLiteral("communityid"), m_session.CommunityId},
                      {QStringLiteral("accountid"), m_session.AccountId}};
    fields.set(QStringLiteral("addressid"), record.entry.household);
    fields.set(QStringLiteral("billpaydate"),
               m_clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    const BillReply reply(m_service.ServicePost(QLatin1String(BillReply::Path), fields, kLineFeed));
    const QString asked = QStringLiteral("這筆繳%1個月、金額%2。")
                              .arg(record.entry.months)
                              .arg(Money::formatThousands(record.entry.amount));
    // A refusal has no bill lines to quote, so the service's own message is shown instead, still
    // after the months and amount of the record.
    if (reply.refused())
        return asked + QStringLiteral("系統回覆：") + reply.message();
    return asked + QStringLiteral("系統目前的帳單：") +
           reply.line(BillReply::kStartLine).trimmed() + QStringLiteral("，") +
           reply.line(BillReply::kEndLine).trimmed() +
           QStringLiteral("（若繳費開始已在這筆的月份之後，這些月份已入帳）");
}
