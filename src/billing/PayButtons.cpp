#include "billing/PayButtons.h"

#include <QWidget>

void PayButtons::setEnabled(const char* const* names, bool enabled) {
    for (; *names; ++names) {
        for (QWidget* button : m_feeTab.findChildren<QWidget*>(QString::fromLatin1(*names)))
            button->setEnabled(enabled);
    }
}

void PayButtons::enablePayment() {
    static const char* const names[] = {"BitBtn3",  "BitBtn4",  "BitBtn5",  "BitBtn11",
                                        "BitBtn12", "BitBtn13", "BitBtn14", nullptr};
    setEnabled(names, true);
}

void PayButtons::disablePrintAndCancel() {
    static const char* const names[] = {"BitBtn10", "BitBtn17", nullptr};
    setEnabled(names, false);
}
