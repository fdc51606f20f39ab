/*
 * Puts a press of a card button through a row of checks and hands the terminal a sale only when
 * all pass. A waiting sale comes first and ends the press either way. The button, the order and
 * the amount are refused by exception, the repeat guard by a plain return.
 */
#include "payment/CardCheckout.h"

#include "payment/PayMethods.h"
#include "payment/PaymentOnScreen.h"
#include "payment/RepeatedPaymentGuard.h"
#include "payment/TerminalLink.h"
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QWidget>
#include <stdexcept>

CardCheckout::CardCheckout(TerminalLink& terminal, PaymentOnScreen& screen,
                           RepeatedPaymentGuard& repeats, Dialogs& dialogs, const QWidget& window)
    : m_terminal(terminal)
    , m_screen(screen)
    , m_repeats(repeats)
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
        // Returns even after abandoning, so a new sale takes another press.
        return;
    }
    const PayMethod& method = PayMethods::ofButton(sender->objectName());
    // This check also guards the dereference of terminalSale below.
    if (!method.terminalSale)
        throw std::invalid_argument(QStringLiteral("\"%1\" sells nothing on the card terminal")
                                        .arg(sender->objectName())
                                        .toStdString());
    CardSale sale;
    sale.button = sender;
    sale.payType = method.payType;
    sale.kind = *method.terminalSale;
    // The card pays exactly what the screen offers now: a tick recount still waiting runs first.
    sale.order = m_screen.current();
    if (const QString reason = m_screen.whyNotPayable(sale.order); !reason.isEmpty())
        throw std::runtime_error(reason.toStdString());
    // FeePosting has a confirmation text for a payment of 0; a card sale stops here instead.
    if (sale.order.amount <= 0)
        throw std::runtime_error("應繳金額為0元，不必刷卡。");
    // FeePosting does not ask this guard again when the approval arrives, so a card sale depends
    // on this call.
    if (!m_repeats.mayTake(sale.order))
        return;
    m_terminal.BitBtn3Click(sale);
}
