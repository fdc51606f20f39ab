#pragma once

#include "platform/dataset/MemoryTable.h"
#include "receipts/ReceiptAmounts.h"
#include "receipts/ReceiptHousehold.h"

#include <QDateTime>

// The receipt record cds_main_: three rows, one per copy of the A4 receipt, with the same values
// apart from the copy label. Text fields are cut to their width in Big5 bytes, as printed.
class ReceiptRecord : public MemoryTable {
    Q_OBJECT

public:
    static constexpr int kCopies = 3;

    explicit ReceiptRecord(QObject* parent = nullptr);

    // Replaces the rows with the three copies of a bill; the third is then current.
    void FillRows(const ReceiptHousehold& household, const ReceiptAmounts& amounts,
                  const QDateTime& payDate);
    // Sets the period-dependent fields of the current row. A row being built stays in its edit;
    // a stored row is stored again.
    void FillReceiptPeriod(const QString& start, const QString& end, const QString& adjustments,
                           const ReceiptAmounts& amounts);
    // The same on every row, after the number of months changed.
    void FillReceiptPeriodOnEveryRow(const QString& start, const QString& end,
                                     const QString& adjustments, const ReceiptAmounts& amounts);
    // After the amount due or the coupon changed.
    void RefreshAmounts(const QString& amountDue, const QString& couponText);
    // After a posting: its pay type and date on every row.
    void StampPayment(int payType, const QDateTime& payDate);

    static QString recvDateText(const QDateTime& payDate);

private:
    void declareFields();
    // Runs change on every row and stores it, keeping the current row where it was.
    void forEveryRow(const std::function<void()>& change);
};
