/*
 * Connects the fee tab's controls to the objects that query a bill, choose its months, work out
 * its amounts and switch its payment buttons. These work on one shared bill state and one set of
 * receipt copies, so a change made by one is seen by the others. Signals carry later edits on, and
 * clearBill empties the state, the receipts and the screen together.
 */
#include "billing/FeeCounter.h"

#include "billing/AmountBox.h"
#include "billing/FeeTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/logic/BillState.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "platform/ui/ErrorGuard.h"
#include "receipts/ReceiptRecord.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

// m_query and m_period are handed references to m_amounts and m_payButtons, so those two must stay
// declared before them in the class. Parts is copied, but its members are references: the objects
// behind them must outlive the counter.
FeeCounter::FeeCounter(Parts parts, const ServiceClient& service, const SessionInfo& session,
                       Dialogs& dialogs, const Clock& clock)
    : m_tab(parts.tab)
    , m_state(parts.state)
    , m_receipts(parts.cds_main_)
    , m_dialogs(dialogs)
    , m_payButtons(parts.tab, parts.state)
    , m_amounts(*parts.tab.TabSheet10, *parts.tab.Amounts, parts.state, parts.cds_main_)
    , m_query({*parts.tab.PageControl3, *parts.tab.TabSheet10, *parts.tab.Edit1,
               *parts.tab.GroupBox4, *parts.tab.Memo2, parts.window},
              {parts.state, parts.cds_main_, parts.ClientDataSet1, m_amounts, m_payButtons,
               parts.CheckBox2},
              service, session, dialogs, clock)
    , m_period({*parts.tab.GroupBox4->BitBtn2, *parts.tab.TabSheet10->QComboBox4, *parts.tab.Memo2,
                parts.window},
               {parts.state, parts.cds_main_, parts.ClientDataSet1, m_amounts, m_payButtons,
                parts.CheckBox2},
               service, session, dialogs, clock)
    , m_dates(*parts.tab.TabSheet10)
    , m_barcodeKeys(
          [this](int key) { runGuarded(m_dialogs, [this, key] { m_query.Edit1KeyDown(key); }); }) {
    connectQuery(parts.tab);
    connectAmounts(parts.tab);
    connectDates(parts.tab);
}

void FeeCounter::clearBill() {
    m_payButtons.disablePayment();
    m_payButtons.disablePrintAndCancel();
    // Assigned in place, because the query, the month choice, the amounts and the pay buttons hold
    // references to this same object.
    m_state = BillState{};
    if (m_receipts.Active())
        m_receipts.EmptyDataSet();
    ManagementFeeSheet& sheet = *m_tab.TabSheet10;
    // Clearing a combo box does not emit activated, so the month handler does not run here. The
    // entries and nValues are emptied together, as at the start of a new bill.
    sheet.QComboBox4->clear();
    sheet.QComboBox4->nValues().clear();
    // A payment waiting for its pay date finds no bill once the calendar closes, and posts nothing.
    sheet.closePayDateCalendar();
    sheet.Panel2->hide();
    m_tab.Memo2->clear();
    // Emptied as they stand: the amounts are not worked out again from an empty bill.
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(m_tab.Edit1), static_cast<QLineEdit*>(sheet.Edit13),
          static_cast<QLineEdit*>(sheet.Edit11), sheet.Edit12,
          static_cast<QLineEdit*>(sheet.QEdit4), static_cast<QLineEdit*>(sheet.QEdit5),
          static_cast<QLineEdit*>(sheet.Edit7), m_tab.Amounts->Edit3, m_tab.Amounts->Edit4,
          m_tab.Amounts->Edit5}) {
        // Without the blocker, clearing a filled Edit12 would recompute the total and write an
        // amount back into Edit3, and clearing Edit3 would start the cash and change handlers on
        // empty text. It lasts for one box and ends with each pass of the loop.
        const QSignalBlocker quiet(box);
        box->clear();
    }
}

void FeeCounter::connectQuery(FeeTab& tab) {
    connectGuarded(tab.GroupBox4->BitBtn2, &QPushButton::clicked, this, m_dialogs,
                   [this] { m_query.BitBtn2Click(); });
    // One hook serves both boxes and passes on the key alone, so the query reads the barcode from
    // Edit1 whichever box had the focus.
    tab.Edit1->installEventFilter(&m_barcodeKeys);
    tab.TabSheet10->Edit13->installEventFilter(&m_barcodeKeys);
    // The clerk's picks only: the query's own choice of the proposed months is no month choice.
    connectGuarded(tab.TabSheet10->QComboBox4, &QComboBox::activated, this, m_dialogs,
                   [this] { m_period.QComboBox4Change(); });
}

void FeeCounter::connectAmounts(FeeTab& tab) {
    ManagementFeeSheet& sheet = *tab.TabSheet10;
    // The casts give the braced list a single element type, which the loop needs to deduce it. As
    // textChanged also fires for changes made by code, the bill query's clearing of a filled box
    // recomputes the total too.
    for (QLineEdit* box :
         {static_cast<QLineEdit*>(sheet.Edit11), sheet.Edit12,
          static_cast<QLineEdit*>(sheet.QEdit4), static_cast<QLineEdit*>(sheet.QEdit5)}) {
        connectGuarded(box, &QLineEdit::textChanged, this, m_dialogs,
                       [this] { m_amounts.Edit12Change(); });
    }
    // Each connection captures its own box by value, because Edit4Change chooses its action by the
    // box that changed. Edit5 matches neither of its cases, which ends the chain.
    for (QLineEdit* box : {tab.Amounts->Edit3, tab.Amounts->Edit4, tab.Amounts->Edit5}) {
        connectGuarded(box, &QLineEdit::textChanged, this, m_dialogs,
                       [this, box] { m_amounts.Edit4Change(box); });
    }
    // Only the cash box needs the filter, as the other two amounts are read-only.
    tab.Amounts->Edit4->installEventFilter(&m_digitFilter);
}

void FeeCounter::connectDates(FeeTab& tab) {
    ManagementFeeSheet& sheet = *tab.TabSheet10;
    connect(sheet.Button3, &QPushButton::clicked, this, [this] { m_dates.Button3Click(); });
    // The picked date travels with the signal, and the handler appends it to whatever Edit7
    // already holds.
    connect(sheet.MonthCalendar1, &QCalendarWidget::clicked, this,
            [this](QDate picked) { m_dates.MonthCalendar1Click(picked); });
    connect(&sheet, &ManagementFeeSheet::DateTimePicker1ClosedUp, this,
            [this] { m_dates.DateTimePicker1CloseUp(); });
}
