#include "payment/CardCheckout.h"

#include "billing/logic/BillState.h"
#include "payment/OtherFeePayment.h"
#include "payment/PayMethods.h"
#include "payment/TerminalLink.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <stdexcept>

CardCheckout::CardCheckout(TerminalLink& terminal, const BillState& state, const QLineEdit& Edit3,
                           OtherFeePayment& otherFees, Dialogs& dialogs, const QWidget& window)
    : m_terminal(terminal)
    , m_state(state)
    , m_edit3(Edit3)
    , m_otherFees(otherFees)
    , m_dialogs(dialogs)
    , m_window(window) {}

void CardCheckout::BitBtn3Click(QAbstractButton* sender) {
    if (m_terminal.saleWaiting()) {
        // A second sale could charge the customer twice; the terminal ends the first one itself.
        const bool abandon = m_dialogs.askYesNo(
            m_window.windowTitle(),
            QStringLiteral("刷卡機還在處理上一筆刷卡交易，這次沒有送出新的交易。\n"
                           "請等刷卡機回覆；確定刷卡機上那筆交易已經結束（取消或逾時）時，"
                           "才可以放棄等候。\n要放棄等候上一筆交易嗎？"));
        if (abandon)
            m_terminal.abandonSale();
        return;
    }
    m_terminal.BitBtn3Click(saleFor(*sender));
}

CardSale CardCheckout::saleFor(QAbstractButton& sender) {
    const PayMethod& method = PayMethods::ofButton(sender.objectName());
    if (!method.terminalSale)
        throw std::invalid_argument(QStringLiteral("\"%1\" sells nothing on the card terminal")
                                        .arg(sender.objectName())
                                        .toStdString());
    CardSale sale;
    sale.button = &sender;
    sale.payType = method.payType;
    sale.kind = *method.terminalSale;
    if (m_otherFees.otherFeesInFront()) {
        // A card is never charged for a payment that could not be posted.
        if (const QString reason = m_otherFees.whyNotPostable(); !reason.isEmpty())
            throw std::runtime_error(reason.toStdString());
        // The card pays the items ticked now, at their sum: a recount still waiting runs first.
        const OtherFeeChoice choice = m_otherFees.currentChoice();
        sale.household = choice.household;
        sale.otherItems = choice.items;
        sale.amountText = choice.amountText;
        return sale;
    }
    sale.household = m_state.gs_Addr;
    sale.barcode = m_state.gs_Barcode;
    sale.months = m_state.gi_Mqty;
    sale.amountText = m_edit3.text();
    return sale;
}
