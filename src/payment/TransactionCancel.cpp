#include "payment/TransactionCancel.h"

#include "billing/FeeTab.h"
#include "billing/logic/BillState.h"
#include "payment/JournalledService.h"
#include "platform/sys/UpdateMarker.h"
#include "platform/ui/Dialogs.h"
#include "service/common.h"

#include <QPushButton>

namespace {

const QString kCancelPath = QStringLiteral("app_CancelPay.php");

} // namespace

TransactionCancel::TransactionCancel(FeeTab& tab, const BillState& state,
                                     JournalledService& service, const SessionInfo& session,
                                     Dialogs& dialogs, const QWidget& window)
    : m_tab(tab)
    , m_state(state)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window) {}

void TransactionCancel::BitBtn17Click() {
    if (!m_dialogs.confirmOkCancel(m_window.windowTitle(), QStringLiteral("確定要交易取消嗎？")))
        return;
    try {
        // The service knows the payment by its id; no community is named.
        FormFields fields{{QStringLiteral("accountid"), m_session.AccountId}};
        fields.set(QStringLiteral("addressid"), m_state.gs_Addr);
        fields.set(QStringLiteral("payID"), m_state.gs_payID);

        const JournalEntry entry =
            JournalEntry::aboutPayment(JournalOperation::Cancel, m_state.gs_Addr, m_state.gs_payID);
        const ServiceReply reply = m_service.post(entry, kCancelPath, fields);
        if (reply.refused()) {
            notice(refusalText(entry.operation, reply));
            return;
        }
        notice(QStringLiteral("交易取消成功！"));
        // While an update is being installed the receipt can still be printed.
        if (!updateInProgress(m_session.AppDir))
            m_tab.BitBtn10->setEnabled(false);
        m_tab.BitBtn17->setEnabled(false);
    } catch (const std::exception& error) {
        notice(QStringLiteral("出現錯誤：") + QString::fromUtf8(error.what()));
    }
}

void TransactionCancel::notice(const QString& text) {
    ShowNotice(m_dialogs, text, m_window.windowTitle());
}
