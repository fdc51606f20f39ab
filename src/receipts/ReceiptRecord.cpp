/*
 * Builds and updates the in-memory table a management-fee receipt is printed from. The constructor
 * declares the fields, and FillRows then writes one row per copy, leaving the period texts and
 * amounts to FillReceiptPeriod. Later changes go through forEveryRow, which keeps the copies equal
 * and returns to the row that was current.
 */
#include "receipts/ReceiptRecord.h"

#include "platform/sys/Money.h"
#include "receipts/PayTypeName.h"

#include <array>

namespace {

// The two leading spaces and the full-width colon belong to the match; a label written otherwise
// stays in the text.
const QString kAdjustmentsLabel = QStringLiteral("  增減說明：");
const std::array<QString, ReceiptRecord::kCopies> kCopyLabels{QStringLiteral("第一聯 管理公司"),
                                                              QStringLiteral("第二聯 管委會"),
                                                              QStringLiteral("第三聯 住戶收執聯")};
const QString kLineBreak = QStringLiteral("\r\n");

// Removes the first occurrence only; a text without the part comes back unchanged.
QString withoutFirst(QString text, const QString& part) {
    const qsizetype at = text.indexOf(part);
    if (at >= 0)
        text.remove(at, part.size());
    return text;
}

// Blanks and control characters off both ends, but not the full-width space of a Chinese text.
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Compares by code, so everything up to U+0020 goes while U+3000 stays; QString::trimmed()
    // would take that too. In an all-blank text first meets last and the result is empty.
    while (first < last && text.at(first) <= u' ')
        ++first;
    while (last > first && text.at(last - 1) <= u' ')
        --last;
    return text.mid(first, last - first);
}

// The factor as the remark prints it: 0.9 → "9", 0.85 → "85", 0.9167 → "91.67".
QString discountRemark(double discount) {
    // Fifteen significant digits hide binary noise: 0.29 * 100 is slightly under 29 but prints as
    // "29". A tenths factor then loses its zero, as 90 is spoken of as 9折.
    QString percent = QString::number(discount * 100, 'g', 15);
    if (percent.endsWith(u'0'))
        percent.chop(1);
    return QStringLiteral("優惠折扣") + percent + QStringLiteral("折");
}

} // namespace

ReceiptRecord::ReceiptRecord(QObject* parent)
    : MemoryTable(QStringLiteral("cds_main_"), parent) {
    declareFields();
}

void ReceiptRecord::declareFields() {
    const auto text = [this](const char* name, int width) {
        AddField(FieldDef::text(QString::fromLatin1(name), width));
    };
    const auto number = [this](const char* name, FieldType type) {
        AddField(FieldDef(QString::fromLatin1(name), type));
    };
    text("CommunityName", 20);
    text("FloorName", 20);
    text("LiveName", 60);
    text("PayName", 20);
    text("PlainQty", 20);
    text("AddrName", 40);
    text("Barcode", 10);
    text("Memo1", 100);
    text("Memo2", 60);
    number("TotalAmt", FieldType::Int32);
    text("RecvDate", 36);
    text("HandName", 20);
    text("ListDesc", 20);
    number("OtherFee", FieldType::Float);
    number("MgrFee", FieldType::Float);
    text("ReportHead", 40);
    number("PayType", FieldType::UInt16);
    text("CarPosNo", 20);
    number("discAmt", FieldType::Int32);
    number("commAmt", FieldType::Int32);
    text("motoNo", 20);
    // Shows the pay type by name while the field still holds the number. The null test keeps a row
    // without a pay type blank instead of naming code 0. This must follow the declaration of
    // PayType, which is looked up by name.
    FieldDefAt(FieldIndex(QStringLiteral("PayType"))).OnGetText = [](const Field& field) {
        return field.IsNull() ? QString() : PayTypeName(int(field.AsInteger()));
    };
}

QString ReceiptRecord::recvDateText(const QDateTime& payDate) {
    return QStringLiteral("繳費日期：") +
           payDate.toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss"));
}

void ReceiptRecord::FillRows(const ReceiptHousehold& household, const ReceiptAmounts& amounts,
                             const QDateTime& payDate) {
    if (!Active())
        CreateDataSet();
    // Clears the previous bill's rows, so filling again does not add to them.
    EmptyDataSet();
    for (const QString& copyLabel : kCopyLabels) {
        Append();
        FieldByName(QStringLiteral("CommunityName")).SetValue(household.communityName);
        // Drops every half-width space, while PlainQty below drops only pairs: three spaces in a
        // row leave one there.
        FieldByName(QStringLiteral("FloorName"))
            .SetValue(QString(household.floorLine).remove(u' '));
        FieldByName(QStringLiteral("LiveName")).SetValue(household.residentLine);
        FieldByName(QStringLiteral("PayName")).SetValue(QStringLiteral("繳款人／承租人："));
        FieldByName(QStringLiteral("PlainQty"))
            .SetValue(QString(household.areaLine).remove(QStringLiteral("  ")));
        FieldByName(QStringLiteral("AddrName")).SetValue(household.addressLine);
        FieldByName(QStringLiteral("Barcode")).SetValue(household.barcode);
        // Runs inside the edit that Append() opened, so it leaves the row unstored for the fields
        // that follow.
        FillReceiptPeriod(household.periodStart, household.periodEnd, household.adjustments,
                          amounts);
        FieldByName(QStringLiteral("RecvDate")).SetValue(recvDateText(payDate));
        FieldByName(QStringLiteral("HandName")).SetValue(household.handlerLine);
        FieldByName(QStringLiteral("ListDesc")).SetValue(copyLabel);
        FieldByName(QStringLiteral("CarPosNo")).SetValue(trimBlanks(household.parkingLine));
        FieldByName(QStringLiteral("motoNo")).SetValue(trimBlanks(household.motorLine));
    }
    // Stores the last copy; the loop itself has no Post(), and the rows before it rely on the next
    // Append().
    Post();
}

void ReceiptRecord::FillReceiptPeriod(const QString& start, const QString& end,
                                      const QString& adjustments, const ReceiptAmounts& amounts) {
    // Must be read before Edit(), after which the answer would be yes in any case. Only an edit
    // opened here is stored here; FillRows and forEveryRow finish their own.
    const bool storeAfterwards = !IsEditing();
    Edit();
    // A single month is printed once; 106年01月 to 106年03月 becomes "106年01月～106年03月".
    QString head = start == end ? start : start + QStringLiteral("～") + end;
    // Taken before head gets its title ending, so Memo1 carries the period alone. FeeDetailLines
    // recognises the line by this 管理費.
    QString feeLine = QStringLiteral("管理費") + head;
    head += QStringLiteral(" 管理費繳款收據");
    QString otherLine = withoutFirst(adjustments, kAdjustmentsLabel);
    // Only the first full-width comma becomes a line break; later ones stay in the text.
    if (const qsizetype comma = otherLine.indexOf(u'，'); comma >= 0)
        otherLine.replace(comma, 1, kLineBreak);
    // A factor of 1 means no discount. The factor only adds this remark; MgrFee and OtherFee below
    // are not reduced by it.
    if (amounts.gr_Discount != 1)
        feeLine += kLineBreak + discountRemark(amounts.gr_Discount);

    FieldByName(QStringLiteral("ReportHead")).SetValue(head);
    FieldByName(QStringLiteral("Memo1")).SetValue(feeLine);
    FieldByName(QStringLiteral("Memo2")).SetValue(otherLine);
    // Months times the monthly charge, rounded once on the product: 2 months at 750.25 make
    // 1500.5, which rounds to the even 1500.
    FieldByName(QStringLiteral("MgrFee"))
        .SetValue(double(Money::roundHalfEven(amounts.gi_Mqty * amounts.gr_Fee)));
    FieldByName(QStringLiteral("OtherFee"))
        .SetValue(double(Money::roundHalfEven(amounts.gi_Mqty * amounts.gr_Other)));
    FieldByName(QStringLiteral("TotalAmt")).SetValue(amounts.amountDue);
    if (storeAfterwards)
        Post();
}

// The edit is already open when change runs, so change sets fields and must not store the row or
// move to another.
void ReceiptRecord::forEveryRow(const std::function<void()>& change) {
    const qsizetype current = RecNo();
    First();
    while (!Eof()) {
        Edit();
        change();
        Post();
        Next();
    }
    // There is no row to return to when the table was empty.
    if (current > 0)
        SetRecNo(current);
}

void ReceiptRecord::FillReceiptPeriodOnEveryRow(const QString& start, const QString& end,
                                                const QString& adjustments,
                                                const ReceiptAmounts& amounts) {
    forEveryRow([&] { FillReceiptPeriod(start, end, adjustments, amounts); });
}

void ReceiptRecord::RefreshAmounts(const QString& amountDue, const QString& couponText) {
    forEveryRow([&] {
        FieldByName(QStringLiteral("TotalAmt")).SetValue(amountDue);
        // Kept as typed, without the minus sign that FeeDetailLines puts before the coupon.
        FieldByName(QStringLiteral("discAmt")).SetValue(Money::wholeDollarsOr0(couponText));
    });
}

void ReceiptRecord::StampPayment(int payType, const QDateTime& payDate) {
    forEveryRow([&] {
        FieldByName(QStringLiteral("PayType")).SetValue(payType);
        FieldByName(QStringLiteral("RecvDate")).SetValue(recvDateText(payDate));
    });
}
