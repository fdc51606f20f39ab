/*
 * Keeps the ticked fee items, the amount box and the payment data in step. Loading replaces the
 * table's records; a tick starts TimerOther, and SumOtherFees turns the ticks into gs_Other3 and
 * the shown amount. BitBtn18Click fixes gs_Addr for the payment, and whyNotPostable later compares
 * it with the pickers. currentChoice hands the payment fresh figures, and keepForTheReceipt stores
 * the reply's details in the shared receipt.
 */
#include "otherfees/OtherFeeCounter.h"

#include "billing/HouseholdChoiceBox.h"
#include "billing/PayButtons.h"
#include "billing/logic/BillState.h"
#include "otherfees/OtherFeeSheet.h"
#include "otherfees/OtherFeeTable.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "receipts/OtherFeeReceipt.h"
#include "service/FillFromJsonArray.h"
#include "service/ServiceClient.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "service/ShowNotice.h"
#include "service/UrlEncoding.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <stdexcept>

namespace {

// The household the pickers name now; empty when they name none.
QString pickedHousehold(const HouseholdChoiceBox& pickers) {
    try {
        return pickers.chosenAddressId();
    } catch (const std::out_of_range&) {
        return {};
    }
}

} // namespace

OtherFeeCounter::OtherFeeCounter(Parts parts, const ServiceClient& service,
                                 const SessionInfo& session, Dialogs& dialogs, const Clock& clock)
    : m_parts(parts)
    , m_service(service)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_clock(clock) {
    attachTickHook();
}

void OtherFeeCounter::attachTickHook() {
    // The handler captures this, so the counter must outlive every validation of the tick field.
    // Assigning it again replaces the earlier handler, so one tick never runs it twice.
    m_parts.cds_other_.FieldDefAt(m_parts.cds_other_.FieldIndex(OtherFeeTable::as_Sel)).OnValidate =
        [this](Field&, const FieldValue&) { cds_other_as_SelValidate(); };
}

void OtherFeeCounter::LoadOtherFeeItems() {
    OtherFeeTable& table = m_parts.cds_other_;
    FieldDef& tick = table.FieldDefAt(table.FieldIndex(OtherFeeTable::as_Sel));
    // New records are not the clerk's ticks: no recount while the items load.
    tick.OnValidate = nullptr;
    // Runs on every way out, a refusal or an exception included; without it later ticks would no
    // longer start the recount.
    const auto reattach = qScopeGuard([this] { attachTickHook(); });
    const QString caption = m_parts.window.windowTitle();
    // The earlier community's items go first, so that no failure below leaves them to be paid.
    forgetItems();
    const ServiceReply reply = m_service.ServiceGet(
        QStringLiteral("pc_getOther3.php?communityid=") + queryValue(m_session.CommunityId),
        kLineFeed);
    if (reply.refused()) {
        ShowNotice(m_dialogs, reply.message(), caption);
        return;
    }
    runNoticing(m_dialogs, caption, QStringLiteral("填其他費用："),
                [&] { FillFromJsonArray(reply, table, 3); });
}

void OtherFeeCounter::forgetItems() {
    OtherFeeTable& table = m_parts.cds_other_;
    // Stopped before the records go, so no recount due from the old ticks follows. Cancel then
    // drops an edit still open on a record about to vanish.
    m_parts.TimerOther.stop();
    if (table.Active()) {
        table.Cancel();
        table.EmptyDataSet();
    }
    m_parts.gs_Other3.clear();
    m_parts.paid = OtherFeeReceipt{};
}

void OtherFeeCounter::cds_other_as_SelValidate() {
    // Starting a running QTimer restarts it: at 300 ms, ticks at 0 and 200 ms lead to one recount
    // at 500 ms.
    m_parts.TimerOther.start();
}

void OtherFeeCounter::BitBtn18Click() {
    // The page must be in front before SumOtherFees runs below, which otherwise leaves Edit3
    // untouched.
    m_parts.PageControl3.setCurrentWidget(&m_parts.TabSheet11);
    m_parts.buttons.disablePrintAndCancel();
    m_parts.TabSheet11.setTicksEditable(true);
    m_parts.buttons.enablePayment();
    m_parts.state.gs_Addr = pickedHousehold(m_parts.GroupBox4);
    // The amount box may still hold a management fee: it shows the ticks' sum from now on.
    m_parts.TimerOther.stop();
    SumOtherFees();
}

bool OtherFeeCounter::otherFeesInFront() const {
    return m_parts.PageControl3.currentWidget() == &m_parts.TabSheet11;
}

void OtherFeeCounter::SumOtherFees() {
    const OtherFeeTable::Tally tally = m_parts.cds_other_.tally();
    m_parts.gs_Other3 = tally.items;
    // A recount that fires after a bill query brought the fee sheet back leaves its amount alone.
    if (otherFeesInFront())
        m_parts.Edit3.setText(QString::number(tally.sum));
}

OtherFeeChoice OtherFeeCounter::currentChoice() {
    // A payment may come before the recount is due, so the recount is done here at once; gs_Other3
    // would otherwise miss the last tick.
    m_parts.TimerOther.stop();
    SumOtherFees();
    return {m_parts.state.gs_Addr, m_parts.gs_Other3, m_parts.cds_other_.tally().sum};
}

QString OtherFeeCounter::whyNotPostable() const {
    // Tested first: with no household in gs_Addr and none in the pickers, the comparison below
    // would find two equal empty texts and let the payment through.
    if (m_parts.state.gs_Addr.isEmpty())
        return QStringLiteral("沒有選擇住戶，這筆其他費用沒有送出。請選擇住戶後再按「其他費用」。");
    if (pickedHousehold(m_parts.GroupBox4) != m_parts.state.gs_Addr)
        return QStringLiteral(
            "輸入方式的住戶已經改變，這筆其他費用沒有送出。請再按「其他費用」確認住戶與金額。");
    return {};
}

void OtherFeeCounter::lockTicks() {
    // BitBtn18Click makes the ticks editable again.
    m_parts.TabSheet11.setTicksEditable(false);
}

void OtherFeeCounter::keepForTheReceipt(const ServiceReply& reply, int payType) {
    OtherFeeReceipt& paid = m_parts.paid;
    // The reply's fields are taken by position, 2 to 6, while the date comes from this program's
    // clock at the time of the call.
    paid.floorName = reply.field(2);
    paid.address = reply.field(3);
    paid.resident = reply.field(4);
    paid.handler = reply.field(5);
    paid.notice = OtherFeeReceipt::noticeText(reply.field(6));
    paid.receivedOn = m_clock.now().date();
    paid.payType = payType;
}
