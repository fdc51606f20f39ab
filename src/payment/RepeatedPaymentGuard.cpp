/*
 * Asks the clerk about each open posting that blocks the order now offered, and lets the payment
 * go on only when none is left. The journal is searched afresh after every Yes, so a mark just
 * made counts in the next search. A No ends the matter at once, but marks made before it are not
 * taken back.
 */
#include "payment/RepeatedPaymentGuard.h"

#include "payment/JournalledService.h"
#include "payment/PayMethods.h"
#include "payment/PaymentJournal.h"
#include "payment/UnsettledPayments.h"
#include "platform/sys/Money.h"
#include "platform/ui/Dialogs.h"
#include "service/SessionInfo.h"

#include <QWidget>

namespace {

QString question(const JournalRecord& earlier) {
    const JournalEntry& payment = earlier.entry;
    const QString what = payment.operation == JournalOperation::OtherFeePosting
                             ? QStringLiteral("其他費用")
                             : QStringLiteral("管理費");
    // One arg() call with all the texts fills the places in a single pass, so a "%1" inside
    // outcomeText is not replaced in turn.
    return QStringLiteral("這一戶（%1）有一筆繳費結果不明，還沒有確認：\n"
                          "%2 %3 %4 %5元\n%6\n"
                          "請先向系統查詢確認。確認那一筆沒有入帳，才可以重新收款。\n"
                          "已經確認沒有入帳，要記為「未入帳」並重新收款嗎？")
        .arg(payment.household, earlier.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), what,
             PayMethods::nameOf(payment.payType),
             payment.amount == 0 ? QStringLiteral("0") : Money::formatThousands(payment.amount),
             earlier.outcomeText);
}

} // namespace

RepeatedPaymentGuard::RepeatedPaymentGuard(JournalledService& service, const SessionInfo& session,
                                           Dialogs& dialogs, const QWidget& window)
    : m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window) {}

bool RepeatedPaymentGuard::mayTake(const PaymentOrder& order) {
    // Each open one is asked about in turn: a No to any of them takes nothing.
    while (const std::optional<JournalRecord> earlier = UnsettledPayments::blocking(
               m_service.journal().outcomesToCheck(), order, m_session.CommunityId)) {
        if (!m_dialogs.askYesNoDefaultNo(m_window.windowTitle(), question(*earlier)))
            return false;
        // Must come before the next search: the loop moves on only when the marked record is no
        // longer among the outcomes to check.
        m_service.mark(*earlier, false, QStringLiteral("櫃台確認未入帳，重新收款"));
    }
    return true;
}
