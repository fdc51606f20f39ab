/*
 * Withdraws an accepted payment once the clerk confirms, posting the cancellation through the
 * journalled service. The household and payment id are read from the shared bill state after the
 * confirmation. The buttons change only when the service has not refused; a refusal leaves them as
 * they were, so the clerk can try again.
 */
#include "payment/TransactionCancel.h"

#include "billing/logic/BillState.h"
#include "payment/JournalledService.h"
#include "platform/sys/UpdateMarker.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "service/FormFields.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"

#include <QAbstractButton>

namespace {

const QString kCancelPath = QStringLiteral("app_CancelPay.php");

} // namespace

TransactionCancel::TransactionCancel(QAbstractButton& BitBtn10, QAbstractButton& BitBtn17,
                                     const BillState& state, JournalledService& service,
                                     const SessionInfo& session, Dialogs& dialogs,
                                     const QWidget& window)
    : m_bitBtn10(BitBtn10)
    , m_bitBtn17(BitBtn17)
    , m_state(state)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window) {}

void TransactionCancel::BitBtn17Click() {
    if (!m_dialogs.confirmOkCancel(m_window.windowTitle(), QStringLiteral("確定要交易取消嗎？")))
        return;
    runNoticing(m_dialogs, m_window.windowTitle(), QStringLiteral("出現錯誤："), [this] {
        // The service knows the payment by its id; no community is named.
        FormFields fields{{QStringLiteral("accountid"), m_session.AccountId}};
        fields.set(QStringLiteral("addressid"), m_state.gs_Addr);
        fields.set(QStringLiteral("payID"), m_state.gs_payID);

        // Names the same household and payment as the form, so the journal entry and the request
        // speak of one payment.
        const JournalEntry entry =
            JournalEntry::aboutPayment(JournalOperation::Cancel, m_state.gs_Addr, m_state.gs_payID);
        const ServiceReply reply = m_service.post(entry, kCancelPath, fields);
        if (reply.refused()) {
            notice(refusalText(entry.operation, reply));
            return;
        }
        // An exception from post() leaves the lambda before this point, so neither the success
        // notice nor the button changes happen then.
        notice(QStringLiteral("交易取消成功！"));
        // While an update is being installed the receipt can still be printed.
        if (!updateInProgress(m_session.AppDir))
            m_bitBtn10.setEnabled(false);
        // The same payment cannot be cancelled a second time from this button, even when the
        // receipt button stays enabled for an update.
        m_bitBtn17.setEnabled(false);
    });
}

void TransactionCancel::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_window.windowTitle());
}
