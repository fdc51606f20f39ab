#pragma once

#include "platform/dataset/MemoryTable.h"

// The community's month-discount rules, ClientDataSet1: months paid, price factor, the service's
// key and the kind (1: the factor applies to the management fee alone, 2: to the whole amount).
// Kept in load order; two rules may share a month count.
class DiscountRuleTable : public MemoryTable {
    Q_OBJECT

public:
    explicit DiscountRuleTable(QObject* parent = nullptr);

    static const QString kMonths; // 折扣月數
    static const QString kRate;   // 折扣
    static const QString kId;     // ID
    static const QString kKind;   // 種類

    // 1 shows as "1 管理費", 2 as "2 總金額", anything else as nothing.
    static QString ClientDataSet1種類GetText(const Field& field);
    // Stores the first character of the text as the kind; refuses text that does not begin with
    // a digit and keeps the value.
    static void ClientDataSet1種類SetText(Field& field, const QString& text);

    // Makes the first rule for that many months current. Nothing moves when none matches. An edit
    // left unfinished is stored first; the table must have been loaded.
    bool LookupByMonths(int months);
    // The kind of the current rule; 0 when there is none.
    int currentKind();
};
