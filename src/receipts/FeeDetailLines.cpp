/*
 * Turns the receipt record's current row and the fee screen's texts into the two detail columns.
 * BuildFeeDetailLines passes each amount through AddDetailLine, which drops zeros and pads the
 * amount column, then writes both columns to the layout at once.
 */
#include "receipts/FeeDetailLines.h"

#include "platform/sys/Money.h"
#include "receipts/ReceiptRecord.h"

FeeDetailLines::FeeDetailLines(ReceiptRecord& cds_main_, const FeeDetailInputs& screen)
    : m_record(cds_main_)
    , m_screen(screen) {}

void FeeDetailLines::BuildFeeDetailLines(ReceiptTextTarget& layout) const {
    const ReceiptPaper paper = layout.paper();
    const auto fee = [this](const char* name) {
        return Money::roundHalfEven(m_record.FieldByName(QString::fromLatin1(name)).AsFloat());
    };
    const auto text = [this](const char* name) {
        return m_record.FieldByName(QString::fromLatin1(name)).AsString();
    };
    DetailLines lines;
    AddDetailLine(lines, paper, fee("MgrFee"), text("Memo1"));
    AddDetailLine(lines, paper, fee("OtherFee"), text("Memo2"));
    // The minus sign is put before the coupon's text, so "300" is printed as a deduction of -300.
    AddDetailLine(lines, paper, Money::wholeDollarsOr0(u'-' + m_screen.Edit11),
                  QStringLiteral("優惠折扣"));
    AddDetailLine(lines, paper, Money::wholeDollarsOr0(m_screen.Edit12),
                  QStringLiteral("公電/空調"));
    AddDetailLine(lines, paper, Money::wholeDollarsOr0(m_screen.QEdit4),
                  QStringLiteral("水費/違約金"));
    AddDetailLine(lines, paper, Money::wholeDollarsOr0(m_screen.QEdit5),
                  QStringLiteral("其他/停車費"));
    AddDetailLine(lines, paper, Money::roundHalfEven(m_screen.gr_MonDisc),
                  QStringLiteral("月份折扣"));
    lines.writeTo(layout);
}

void FeeDetailLines::AddDetailLine(DetailLines& lines, ReceiptPaper paper, std::int64_t amount,
                                   const QString& description) {
    if (amount == 0)
        return;
    lines.addLine(description, amount);
    // Matches the wording ReceiptRecord puts in Memo1; changing it there would lose the padding.
    if (!description.contains(QStringLiteral("管理費")))
        return;
    const bool withRemark = description.contains(QStringLiteral("優惠"));
    // The two paddings add up: a fee line with a discount remark gets one empty amount on A4 and
    // two on thermal paper.
    if (paper == ReceiptPaper::Thermal)
        lines.addEmptyAmountLine();
    if (withRemark)
        lines.addEmptyAmountLine();
}
