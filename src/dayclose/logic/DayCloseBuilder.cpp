/*
 * Computes a day close in two passes over the journal rows. The first gathers marks, count notes
 * and drawer reasons by the id of the row they are about; the second takes the rows dated on the
 * day, adding payments and setting cancels and counts aside. Cancels are then withdrawn, the
 * methods summed up, and last the cash count is compared with the cash that remains. That order
 * matters, since each step reads what the one before it left in the report.
 */
#include "dayclose/logic/DayCloseBuilder.h"

#include "payment/PayMethods.h"

#include <QHash>
#include <array>

namespace {

// The ways of paying in the order the office reads them.
constexpr std::array<int, 7> PayTypeOrder{1, 2, 8, 3, 4, 5, 7};
constexpr int CashPayType = 1;

// The kinds of row that are listed for the clerk to mark while their outcome is uncertain. The
// switch has no default, so a compiler can warn when a new operation is not placed in either
// group.
bool isRequest(const JournalRecord& row) {
    switch (row.entry.operation) {
    case JournalOperation::FeePosting:
    case JournalOperation::OtherFeePosting:
    case JournalOperation::Cancel:
    case JournalOperation::PrintNumber:
    case JournalOperation::UnpostedCardCharge:
        return true;
    case JournalOperation::Mark:
    case JournalOperation::CashCount:
    case JournalOperation::CountNote:
    case JournalOperation::DrawerKick:
    case JournalOperation::DrawerReason:
        return false;
    }
    return false;
}

// Pending counts like Unknown: in both cases the journal holds no final answer.
bool uncertain(const JournalRecord& row) {
    return row.outcome == JournalOutcome::Unknown || row.outcome == JournalOutcome::Pending;
}

class Builder {
public:
    // Looks at all rows whatever their date, so a mark, note or reason written on another day
    // still reaches its row. The builder keeps a reference to the rows and pointers into them, so
    // they must stay alive and unchanged until build has returned.
    Builder(const QDate& day, const QList<JournalRecord>& rows)
        : m_rows(rows) {
        m_report.day = day;
        m_payments.reserve(rows.size());
        m_report.contributions.reserve(rows.size());
        m_report.contributionPayTypes.reserve(rows.size());
        qsizetype kicks = 0;
        qsizetype cancels = 0;
        qsizetype requests = 0;
        for (const JournalRecord& row : rows) {
            // Rows come by id: a later mark or note replaces an earlier one.
            if (row.entry.operation == JournalOperation::Mark)
                m_marks.insert(row.entry.about, &row);
            else if (row.entry.operation == JournalOperation::CountNote)
                m_countNotes.insert(row.entry.about, row.entry.note);
            else if (row.entry.operation == JournalOperation::DrawerReason)
                m_kickReasons[row.entry.about].append(row.entry.note);
            kicks += row.entry.operation == JournalOperation::DrawerKick;
            cancels += row.entry.operation == JournalOperation::Cancel;
            // Adds 1 or 0. These counts include rows of other days, so they are upper bounds for
            // reserving and not figures to show.
            requests += isRequest(row) && uncertain(row);
        }
        // The lines hold whole records: each list is made the size it ends up at once.
        m_report.drawerKicks.reserve(kicks);
        m_report.cancels.reserve(cancels);
        m_cancels.reserve(cancels);
        m_report.outcomes.reserve(requests);
        // Creates a zero total for each known way of paying, so that all of them appear, and in
        // this order, even on a day without payments.
        for (int payType : PayTypeOrder)
            methodOf(payType);
    }

    DayCloseReport build() {
        for (const JournalRecord& row : m_rows)
            if (row.time.date() == m_report.day)
                take(row);
        // Done once all payments of the day are in m_payments, so a cancel finds its payment
        // wherever the two stand among the rows.
        for (const JournalRecord* cancel : std::as_const(m_cancels))
            withdraw(*cancel);
        for (const PayMethodTotal& method : std::as_const(m_report.methods)) {
            m_report.managementTotal += method.feeAmount;
            m_report.otherTotal += method.otherAmount;
            m_report.count += method.count();
            // Read after the withdrawals, so cancelled cash is not expected in the drawer.
            if (method.payType == CashPayType)
                m_report.cashTaken = method.amount();
        }
        m_report.total = m_report.managementTotal + m_report.otherTotal;
        // Needs cashTaken, so it cannot run before the loop above.
        finishCount();
        m_report.rows = m_rows;
        return m_report;
    }

private:
    // Finds the total for a way of paying; one outside PayTypeOrder is appended at the end when
    // first met. Appending may move the list, so the returned reference must not be kept across
    // another call.
    PayMethodTotal& methodOf(int payType) {
        for (PayMethodTotal& method : m_report.methods)
            if (method.payType == payType)
                return method;
        PayMethodTotal method;
        method.payType = payType;
        method.name = DayCloseBuilder::payTypeName(payType);
        m_report.methods.append(method);
        return m_report.methods.last();
    }

    // An uncertain request is listed with its latest mark, and goes on to the totals only if that
    // mark says posted. Other rows need the outcome Accepted or Recorded, except drawer kicks,
    // which are listed however they ended.
    void take(const JournalRecord& row) {
        if (isRequest(row) && uncertain(row)) {
            const JournalRecord* mark = m_marks.value(row.id);
            const OutcomeLine& line = m_report.outcomes.emplaceBack(
                row, mark ? std::optional<JournalRecord>(*mark) : std::nullopt);
            if (!line.markedPosted())
                return;
        } else if (row.outcome != JournalOutcome::Accepted &&
                   row.outcome != JournalOutcome::Recorded) {
            if (row.entry.operation != JournalOperation::DrawerKick)
                return; // refused: neither money nor a cancel
        }
        switch (row.entry.operation) {
        case JournalOperation::FeePosting:
        case JournalOperation::OtherFeePosting:
            addPayment(row);
            break;
        case JournalOperation::Cancel:
            m_cancels.append(&row);
            break;
        case JournalOperation::CashCount:
            // A count head is about no other row, and its lines carry the head's id. A later head
            // replaces an earlier one, so the day's last count is the one used.
            if (row.entry.about == 0)
                m_countHead = &row;
            else
                m_countLines[row.entry.about].append(&row);
            break;
        case JournalOperation::DrawerKick:
            m_report.drawerKicks.emplaceBack(row, m_kickReasons.value(row.id));
            break;
        default:
            break;
        }
    }

    void addPayment(const JournalRecord& row) {
        PayMethodTotal& method = methodOf(row.entry.payType);
        if (row.entry.operation == JournalOperation::FeePosting) {
            ++method.feeCount;
            method.feeAmount += row.entry.amount;
        } else {
            ++method.otherCount;
            method.otherAmount += row.entry.amount;
        }
        // Keeps what the row adds to the day under its own id, for the export's last columns.
        m_report.contributions.insert(row.id, row.entry.amount);
        m_report.contributionPayTypes.insert(row.id, row.entry.payType);
        // Without this test, payments that have no service id would all share the empty key.
        if (!row.serviceId.isEmpty())
            m_payments.insert(row.serviceId, &row);
    }

    // A cancel whose payment is of another day is listed only: that day's close counted it.
    void withdraw(const JournalRecord& cancel) {
        CancelLine& line = m_report.cancels.emplaceBack(cancel, std::nullopt);
        // take() removes the payment from the hash, so a second cancel of the same payment finds
        // nothing and cannot subtract it twice.
        if (const JournalRecord* taken = m_payments.take(cancel.entry.paymentId)) {
            const JournalRecord& payment = *taken;
            line.payment = payment;
            // The payment's own way of paying and operation decide which figures go down, not
            // those on the cancel row. After a cash fee of 1200 and its cancel, feeCount is back
            // at 0, feeAmount at 0, cancelledCount at 1 and cancelledAmount at 1200.
            PayMethodTotal& method = methodOf(payment.entry.payType);
            if (payment.entry.operation == JournalOperation::FeePosting) {
                --method.feeCount;
                method.feeAmount -= payment.entry.amount;
            } else {
                --method.otherCount;
                method.otherAmount -= payment.entry.amount;
            }
            ++method.cancelledCount;
            method.cancelledAmount += payment.entry.amount;
            // The cancel row carries the negative amount: 1200 on the payment and -1200 here add
            // up to 0.
            m_report.contributions.insert(cancel.id, -payment.entry.amount);
            m_report.contributionPayTypes.insert(cancel.id, payment.entry.payType);
        }
    }

    // A count whose lines are not all there was cut short and does not stand.
    void finishCount() {
        if (!m_countHead)
            return;
        const QList<const JournalRecord*> lines = m_countLines.value(m_countHead->id);
        CountResult result;
        result.head = m_countHead->id;
        result.time = m_countHead->time;
        result.clerk = m_countHead->entry.clerk;
        result.count.openingFloat = m_countHead->entry.amount;
        size_t found = 0;
        for (const JournalRecord* line : lines)
            for (size_t i = 0; i < CashCount::Denominations.size(); ++i)
                if (CashCount::Denominations.at(i) == line->entry.unit) {
                    // Lines are matched by their unit, so the order they were written in does not
                    // matter.
                    result.count.pieces.at(i) = line->entry.quantity;
                    ++found;
                }
        if (found != CashCount::Denominations.size())
            return;
        // With a float of 2000 and 3500 taken in cash, 5500 is expected; a count of 5450 gives a
        // difference of -50. Negative means the drawer is short.
        result.expected = result.count.openingFloat + m_report.cashTaken;
        result.difference = result.count.counted() - result.expected;
        result.note = m_countNotes.value(result.head);
        m_report.cashCount = result;
    }

    // Records are pointed at in the day's rows, which outlive the builder; only the report's
    // lines copy them.
    const QList<JournalRecord>& m_rows;
    DayCloseReport m_report;
    QHash<int64_t, const JournalRecord*> m_marks;
    QHash<int64_t, QString> m_countNotes;
    // All reasons given for a kick in row order, unlike marks and count notes, where the last one
    // wins.
    QHash<int64_t, QStringList> m_kickReasons;
    QHash<QString, const JournalRecord*> m_payments; // by the service's id, until cancelled
    QList<const JournalRecord*> m_cancels;
    const JournalRecord* m_countHead = nullptr;
    QHash<int64_t, QList<const JournalRecord*>> m_countLines;
};

} // namespace

DayCloseReport DayCloseBuilder::build(const QDate& day, const QList<JournalRecord>& rows,
                                      ChainReport chain) {
    // The builder lives only for this expression; the report it returns holds its own copies of
    // the records.
    DayCloseReport report = Builder(day, rows).build();
    report.chain = std::move(chain);
    return report;
}

QString DayCloseBuilder::payTypeName(int payType) {
    QString name = PayMethods::nameOf(payType);
    if (name.isEmpty())
        return QStringLiteral("付款方式%1").arg(payType);
    // Keeps what follows the full-width colon. In a name without one indexOf gives -1, so mid(0)
    // returns it whole.
    return name.mid(name.indexOf(u'：') + 1);
}
