#pragma once

#include "billing/BillQuery.h"
#include "billing/DigitKeyFilter.h"
#include "billing/FeeAmounts.h"
#include "billing/FeeSheetDates.h"
#include "billing/KeyDownHook.h"
#include "billing/PayButtons.h"
#include "billing/PaymentPeriod.h"

#include <QObject>

class FeeTab;
class QWidget;

// The management-fee counter of the fee tab with its controls connected: the bill query, the
// month choice, the amounts, the dates and the pay buttons they switch. Handlers run inside the
// error guard.
class FeeCounter : public QObject {
    Q_OBJECT

public:
    struct Parts {
        FeeTab& tab;
        BillState& state;
        ReceiptRecord& cds_main_;
        DiscountRuleTable& ClientDataSet1;
        const QCheckBox& CheckBox2;
        const QWidget& window; // its caption titles the notices
    };

    FeeCounter(Parts parts, const ServiceClient& service, const SessionInfo& session,
               Dialogs& dialogs, const Clock& clock);

    // A sign-out ends the payment in progress: no bill, amount, month list or payment is left on
    // screen to pay, print or cancel, as at the first start.
    void clearBill();

    BillQuery& query() { return m_query; }
    PaymentPeriod& period() { return m_period; }
    FeeAmounts& amounts() { return m_amounts; }
    PayButtons& payButtons() { return m_payButtons; }
    // The cash box's character filter, for every box that takes plain numbers.
    DigitKeyFilter& digitFilter() { return m_digitFilter; }

private:
    void connectQuery(FeeTab& tab);
    void connectAmounts(FeeTab& tab);
    void connectDates(FeeTab& tab);

    FeeTab& m_tab;
    BillState& m_state;
    ReceiptRecord& m_receipts;
    Dialogs& m_dialogs;
    PayButtons m_payButtons;
    FeeAmounts m_amounts;
    BillQuery m_query;
    PaymentPeriod m_period;
    FeeSheetDates m_dates;
    DigitKeyFilter m_digitFilter;
    KeyDownHook m_barcodeKeys;
};
