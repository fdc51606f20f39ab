/*
 * Switches the payment controls by object name and keeps the payable flag of the shared bill state
 * in step with the pay buttons. Payment calls change the flag first and the buttons after it.
 * Print and cancel are switched separately and leave the flag alone.
 */
#include "billing/PayButtons.h"

#include "billing/logic/BillState.h"
#include "payment/PayMethods.h"

#include <QWidget>

void PayButtons::setEnabled(const QString& name, bool enabled) {
    for (QWidget* control : m_feeTab.findChildren<QWidget*>(name))
        control->setEnabled(enabled);
}

void PayButtons::setPayButtonsEnabled(bool enabled, const QString& why) {
    for (const PayMethod& method : PayMethods::all()) {
        // Methods not offered with a bill keep their enabled state and tooltip.
        if (!method.offeredWithBill)
            continue;
        setEnabled(method.button, enabled);
        // An empty reason clears the tooltip, so the next call without one removes what
        // withholdPayment showed.
        for (QWidget* button : m_feeTab.findChildren<QWidget*>(method.button))
            button->setToolTip(why);
    }
}

// Leaves the month list as it is; disabling it in disablePayment or withholdPayment is not undone
// here.
void PayButtons::enablePayment() {
    m_state.payable = true;
    setPayButtonsEnabled(true);
}

void PayButtons::disablePayment() {
    suspendPayment();
    setEnabled(QStringLiteral("QComboBox4"), false);
}

void PayButtons::withholdPayment(const QString& why) {
    m_state.payable = false;
    setPayButtonsEnabled(false, why);
    setEnabled(QStringLiteral("QComboBox4"), false);
}

void PayButtons::suspendPayment() {
    m_state.payable = false;
    setPayButtonsEnabled(false);
}

void PayButtons::disablePrintAndCancel() {
    setEnabled(QStringLiteral("BitBtn10"), false);
    setEnabled(QStringLiteral("BitBtn17"), false);
}

void PayButtons::enablePrintAndCancel() {
    setEnabled(QStringLiteral("BitBtn10"), true);
    setEnabled(QStringLiteral("BitBtn17"), true);
}

void PayButtons::setPrintEnabled(bool enabled) {
    setEnabled(QStringLiteral("BitBtn10"), enabled);
}
