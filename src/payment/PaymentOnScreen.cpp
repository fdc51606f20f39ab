/*
 * Gathers the payment on the screen into a PaymentOrder, then judges whether that order may be
 * taken. Reading branches on the page in front, judging on the order's own kind. The judgement
 * also consults the live bill state and amount box, so its answer holds only until the screen
 * changes. The parts are kept as references and must outlive this object.
 */
#include "payment/PaymentOnScreen.h"

#include "billing/FeeAmounts.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/logic/BillState.h"
#include "controls/TQEdit.h"
#include "payment/OtherFeePayment.h"

#include <QTabWidget>

PaymentOnScreen::PaymentOnScreen(Parts parts)
    : m_parts(parts) {}

bool PaymentOnScreen::feeSheetInFront() const {
    return m_parts.PageControl3.currentWidget() == &m_parts.TabSheet10;
}

PaymentOrder PaymentOnScreen::current() {
    if (!m_parts.otherFees.otherFeesInFront())
        return managementFee();
    const OtherFeeChoice choice = m_parts.otherFees.currentChoice();
    PaymentOrder order;
    order.kind = PaymentOrder::Kind::OtherFees;
    order.household = choice.household;
    order.items = choice.items;
    order.amount = choice.amount;
    return order;
}

// Leaves the kind at PaymentOrder's default. Without a payable bill the amount keeps its default
// too, and whyNotPayable() turns such an order away on the same flag before it looks at the
// amount.
PaymentOrder PaymentOnScreen::managementFee() const {
    const BillState& state = m_parts.state;
    const ManagementFeeSheet& sheet = m_parts.TabSheet10;
    PaymentOrder order;
    order.household = state.gs_Addr;
    order.barcode = state.gs_Barcode;
    order.months = state.gi_Mqty;
    order.discount = state.gr_Discount;
    order.discountKind = state.gi_DiscKind;
    order.remark = sheet.Edit7->text();
    order.couponAmount = sheet.Edit11->text();
    order.electricity = sheet.Edit12->text();
    order.water = sheet.QEdit4->text();
    order.parking = sheet.QEdit5->text();
    // Only a bill that can be paid has an amount: the boxes of a half-changed one may not add up.
    if (state.payable)
        order.amount = m_parts.amounts.amountDue();
    return order;
}

QString PaymentOnScreen::whyNotPayable(const PaymentOrder& order) const {
    if (order.kind == PaymentOrder::Kind::OtherFees) {
        if (const QString reason = m_parts.otherFees.whyNotPostable(); !reason.isEmpty())
            return reason;
        if (!m_parts.state.payable)
            return QStringLiteral("畫面上的其他費用已經入帳或無法繳費，請再按「其他費用」。");
        if (order.items.isEmpty())
            return QStringLiteral("請勾選要繳的其他費用項目。");
    } else {
        if (!m_parts.state.payable || !feeSheetInFront() || order.household.isEmpty())
            return QStringLiteral("畫面上沒有可以繳費的帳單，請先查詢帳單。");
        // Compared as text: 1200 passes only against exactly "1200", so a box that changed after
        // the order was read stops the payment.
        if (QString::number(order.amount) != m_parts.amounts.amountDueText())
            return QStringLiteral("應繳金額與帳單不符，這筆繳費沒有送出。請重新查詢帳單。");
    }
    // Applies to both kinds; an amount of 0 passes.
    if (order.amount < 0)
        return QStringLiteral("應繳金額不可小於0元，這筆繳費沒有送出。");
    return {};
}
