#include "billing/PayButtons.h"

#include "billing/logic/BillState.h"

#include <QWidget>

namespace {

const char* const kPayButtons[] = {"BitBtn3",  "BitBtn4",  "BitBtn5",  "BitBtn11",
                                   "BitBtn12", "BitBtn13", "BitBtn14", nullptr};
const char* const kMonthList[] = {"QComboBox4", nullptr};
const char* const kPrintAndCancel[] = {"BitBtn10", "BitBtn17", nullptr};

} // namespace

void PayButtons::setEnabled(const char* const* names, bool enabled) {
    for (; *names; ++names) {
        for (QWidget* button : m_feeTab.findChildren<QWidget*>(QString::fromLatin1(*names)))
            button->setEnabled(enabled);
    }
}

void PayButtons::enablePayment() {
    m_state.payable = true;
    setEnabled(kPayButtons, true);
}

void PayButtons::disablePayment() {
    suspendPayment();
    setEnabled(kMonthList, false);
}

void PayButtons::suspendPayment() {
    m_state.payable = false;
    setEnabled(kPayButtons, false);
}

void PayButtons::disablePrintAndCancel() { setEnabled(kPrintAndCancel, false); }

void PayButtons::enablePrintAndCancel() { setEnabled(kPrintAndCancel, true); }
