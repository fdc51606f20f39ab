/*
 * Prints the receipt of an other-fee payment from the ticked items and the household details of
 * the payment. Both papers get their detail lines and total from BuildOtherFeeDetailLines, so the
 * printed total belongs to the same items as the lines. On A4 a small table gives one row per
 * stub; on thermal paper there are no rows, and copies are laid out from one filled layout. The
 * layouts and the stub table are kept between prints, while the payment's texts are written anew
 * each time.
 */
#include "receipts/printing/OtherFeeReceiptPrinting.h"

#include "controls/TQComboBox.h"
#include "otherfees/OtherFeeTable.h"
#include "platform/report/ReportRenderer.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Money.h"
#include "platform/sys/ProgramSettings.h"
#include "receipts/DetailLines.h"
#include "receipts/OtherFeeReceipt.h"
#include "receipts/PayTypeName.h"
#include "receipts/layouts/ReceiptLayouts.h"
#include "receipts/printing/LayoutTextTarget.h"
#include "receipts/printing/ReceiptOutput.h"
#include "receipts/printing/ReceiptReportData.h"
#include "receipts/printing/ThermalPrinting.h"
#include "service/SessionInfo.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString kListDesc = QStringLiteral("ListDesc");
// The detail box of either layout holds this many lines.
constexpr qsizetype kDetailBoxLines = 6;

// The items that charge something, as the detail box lists them: past its last line they are
// folded into that line, "其他 N 項" with their sum, so the lines always add up to the total.
DetailLines detailLinesOf(const QList<OtherFeeTable::TickedItem>& ticked) {
    // Only a fee of exactly zero is dropped. A negative fee keeps its line, as the total counts it
    // too.
    QList<OtherFeeTable::TickedItem> charged;
    for (const OtherFeeTable::TickedItem& item : ticked)
        if (item.fee != 0)
            charged.append(item);
    DetailLines lines;
    // Six items or fewer are all listed. With eight, five are listed and the sixth line reads "其他
    // 3 項" with the sum of the last three. The fold starts at seven items, so it stands for at
    // least two.
    const qsizetype listed =
        charged.size() > kDetailBoxLines ? kDetailBoxLines - 1 : charged.size();
    for (qsizetype i = 0; i < listed; ++i)
        lines.addLine(charged.at(i).name, charged.at(i).fee);
    if (listed < charged.size()) {
        std::int64_t rest = 0;
        for (qsizetype i = listed; i < charged.size(); ++i)
            rest = Money::plus(rest, charged.at(i).fee);
        lines.addLine(QStringLiteral("其他 %1 項").arg(charged.size() - listed), rest);
    }
    return lines;
}

QString totalText(std::int64_t total) {
    return Money::formatThousands(total) + QStringLiteral(" 元");
}

} // namespace

OtherFeeReceiptPrinting::OtherFeeReceiptPrinting(Parts parts, const SessionInfo& session,
                                                 const ProgramSettings& settings,
                                                 ReceiptOutput& output, const Clock& clock)
    : m_parts(parts)
    , m_session(session)
    , m_settings(settings)
    , m_output(output)
    , m_clock(clock)
    , m_frxReport3(ReceiptLayouts::load(QStringLiteral("frxReport3")))
    , m_frxReport4(ReceiptLayouts::load(QStringLiteral("frxReport4")))
    , cds_OtherP_(QStringLiteral("cds_OtherP_")) {
    // The field has to be declared before printA4 creates the data set.
    cds_OtherP_.AddField(FieldDef::text(kListDesc, 20));
}

// Does not test whether there is a payment; BitBtn10Click does that before it calls.
void OtherFeeReceiptPrinting::PrintOtherFeeReceipt() {
    if (m_parts.RadioButton3.isChecked())
        printA4();
    else
        printThermal();
}

std::int64_t OtherFeeReceiptPrinting::BuildOtherFeeDetailLines(ReceiptTextTarget& layout) {
    const QList<OtherFeeTable::TickedItem> ticked = m_parts.cds_other_.tickedItems();
    // Sums every ticked item, also those the detail box folds or leaves out. The ones left out
    // cost zero, so the lines and the total still agree.
    std::int64_t total = 0;
    for (const OtherFeeTable::TickedItem& item : ticked)
        total = Money::plus(total, item.fee);
    detailLinesOf(ticked).writeTo(layout);
    // Plain digits without separators or unit, unlike the printed total that totalText makes.
    m_parts.Edit3.setText(QString::number(total));
    return total;
}

// Writes the A4 layout only; printThermal sets its own objects, which have other names.
void OtherFeeReceiptPrinting::fillPaymentTexts() {
    const OtherFeeReceipt& paid = m_parts.paid;
    ReportLayout& layout = m_frxReport3;
    layout.setText(QStringLiteral("MemoFloorName"), QStringLiteral("棟樓別：") + paid.floorName);
    layout.setText(QStringLiteral("MemoLiveName"), QStringLiteral("姓名：") + paid.resident);
    // The resident is printed a second time as the payer or tenant.
    layout.setText(QStringLiteral("MemoPayName"),
                   QStringLiteral("繳款人/承租人：") + paid.resident);
    layout.setText(QStringLiteral("MemoAddrName"), QStringLiteral("地址：") + paid.address);
    layout.setVisible(QStringLiteral("BarCode1"), false);
    // An invalid date turns into empty text, which leaves the label alone on the line.
    layout.setText(QStringLiteral("MemoRecvDate"),
                   QStringLiteral("收款日期：") +
                       paid.receivedOn.toString(QStringLiteral("yyyy年MM月dd日")));
    layout.setText(QStringLiteral("MemoHandName"), QStringLiteral("經手人：") + paid.handler);
    layout.setText(QStringLiteral("MemoNotice"), paid.notice);
}

void OtherFeeReceiptPrinting::printA4() {
    // The three stub rows never change, so they are made at the first A4 print and kept; without
    // this test a second print would add them again.
    if (!cds_OtherP_.Active()) {
        cds_OtherP_.CreateDataSet();
        for (const char* stub : {"第一聯 管理公司", "第二聯 管委會", "第三聯 住戶收執聯"}) {
            cds_OtherP_.Append();
            cds_OtherP_.FieldByName(kListDesc).SetValue(stub);
            cds_OtherP_.Post();
        }
    }
    const QDate today = m_clock.now().date();
    ReportLayout& layout = m_frxReport3;
    fillPaymentTexts();
    layout.setText(QStringLiteral("MemoCommunity"), m_session.CommunityName);
    // The heading takes the month of printing from the clock: a day in May 2024 gives "113年5月費用",
    // the month without a leading zero.
    layout.setText(QStringLiteral("MemoReportHead"),
                   QStringLiteral("%1年%2月費用").arg(republicYear(today)).arg(today.month()));
    layout.setText(QStringLiteral("MemoRemark"), QStringLiteral("備註：") + m_parts.Edit7.text());
    LayoutTextTarget target(layout, ReceiptPaper::A4);
    // The call inside also writes the detail lines into the layout, so this line does more than
    // set the total. It must run before the renderer is made.
    layout.setText(QStringLiteral("MemoTotal"), totalText(BuildOtherFeeDetailLines(target)));
    const ReportRenderer renderer(layout, ReceiptReportData(cds_OtherP_));
    // Nothing has to follow a printed A4 receipt here, so the callback is empty.
    m_output.preview(renderer, [] {});
}

void OtherFeeReceiptPrinting::printThermal() {
    // The clock is read once, so the year handed to the copies and the printed time cannot fall on
    // two sides of a new year.
    const QDateTime now = m_clock.now();
    // The management-fee receipt cuts this year out of its report head; here it comes from the
    // clock, 2024 giving "113".
    const QString yearText = QString::number(republicYear(now.date()));
    const OtherFeeReceipt& paid = m_parts.paid;
    ReportLayout& layout = m_frxReport4;
    LayoutTextTarget target(layout, ReceiptPaper::Thermal);
    layout.setText(QStringLiteral("total"), totalText(BuildOtherFeeDetailLines(target)));
    layout.setText(QStringLiteral("remark"), QStringLiteral("備註：") + m_parts.Edit7.text());
    layout.setText(QStringLiteral("Community"), m_session.CommunityName);
    layout.setText(QStringLiteral("FloorName"), QStringLiteral("棟樓別：") + paid.floorName);
    layout.setText(QStringLiteral("AddrName"), QStringLiteral("地址：") + paid.address);
    layout.setText(QStringLiteral("LiveName"), QStringLiteral("姓名：") + paid.resident);
    layout.setText(QStringLiteral("HandName"), QStringLiteral("經手人：") + paid.handler);
    layout.setText(QStringLiteral("PayType"), PayTypeName(paid.payType));
    layout.setText(QStringLiteral("RecvDate"),
                   QStringLiteral("繳費日期：") +
                       now.toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")));
    layout.setText(QStringLiteral("Notice"), paid.notice);
    ReceiptLayouts::setAppAddress(layout, ReceiptLayouts::appAddress(m_settings.values()));
    const QList<ThermalCopy> copies = ThermalCopy::plan(
        ThermalCopy::Receipt::OtherFee, yearText, m_parts.QComboBox7.chosenValue(),
        m_parts.CheckBox3.isChecked(), m_parts.CheckBox4.isChecked());
    // The report data is empty because every text of this receipt already stands in the layout.
    printThermalCopies(m_output, layout, copies, ReportData());
}
