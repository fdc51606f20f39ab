/*
 * Works out the amount due from the bill state and the sheet's boxes and carries it on to the
 * cash, the change and the receipts. Writing Edit3 drives the rest: its textChanged signal leads
 * to Edit4Change, which sets the cash, whose own signal sets the change.
 */
#include "billing/FeeAmounts.h"

#include "billing/AmountBox.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/logic/AmountDue.h"
#include "controls/TQEdit.h"
#include "receipts/ReceiptRecord.h"
#include "service/NumberText.h"

FeeAmounts::FeeAmounts(ManagementFeeSheet& sheet, AmountBox& amounts, const BillState& state,
                       ReceiptRecord& cds_main_)
    : m_sheet(sheet)
    , m_amounts(amounts)
    , m_state(state)
    , m_receipts(cds_main_) {}

void FeeAmounts::ComputeTotal() {
    // Setting the same text emits no textChanged, so an unchanged amount leaves cash already typed
    // as it is.
    m_amounts.Edit3->setText(QString::number(amountDue()));
}

std::int64_t FeeAmounts::amountDue() const {
    const AmountBoxTexts boxes{m_sheet.Edit12->text(), m_sheet.QEdit4->text(),
                               m_sheet.QEdit5->text(), m_sheet.Edit11->text()};
    return AmountDue::compute(m_state, boxes);
}

QString FeeAmounts::amountDueText() const {
    return m_amounts.Edit3->text();
}

void FeeAmounts::Edit12Change() {
    ComputeTotal();
    m_receipts.RefreshAmounts(m_amounts.Edit3->text(), m_sheet.Edit11->text());
}

void FeeAmounts::Edit4Change(const QObject* changed) {
    if (changed == m_amounts.Edit3) {
        // A new amount due resets the cash to it, and so the change to 0.
        m_amounts.Edit4->setText(m_amounts.Edit3->text());
    } else if (changed == m_amounts.Edit4) {
        // Widened first, so the subtraction runs in 64 bits: 1000 received for 850 due gives 150,
        // and 800 gives -50.
        const qint64 change = qint64(NumberText::whole(m_amounts.Edit4->text())) -
                              NumberText::whole(m_amounts.Edit3->text());
        m_amounts.Edit5->setText(QString::number(change));
    }
}
