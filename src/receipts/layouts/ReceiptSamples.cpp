/*
 * Supplies made-up values for the four receipt layouts. The fee receipts combine the rows of
 * feeRecord with texts written straight into the layout, while the other-fee receipts take all but
 * the copy label from such texts. Each fill function changes the layout it is given and uses the
 * object names of that one layout, so it must be paired with the matching design.
 */
#include "receipts/layouts/ReceiptSamples.h"

namespace {

// Long and without line breaks, so it shows how a notice box wraps its text.
const QString kNotice = QStringLiteral(
    "本社區管理費請於每月十日前繳納，逾期將依規約加收違約金。停車位清潔日為每月第一個星期三，"
    "請住戶配合移車。包裹請於收到通知後七日內至管理中心領取。");
// Four lines, the second being the discount remark that belongs to the fee above it.
const QString kFeeDetailDescriptions = QStringLiteral("管理費106年01月～106年03月\n優惠折扣9折\n"
                                                      "車位清潔費\n優惠折扣");
// The empty second line stands beside the discount remark and keeps 600元 level with the parking
// line. The amounts add up to the record's total: 4500 + 600 - 300 = 4800.
const QString kFeeDetailAmounts = QStringLiteral("4,500元\n\n600元\n-300元");

} // namespace

// The same wording as the labels ReceiptRecord writes to ListDesc; a change to one has to be made
// in the other, or samples stop looking like real receipts.
const QStringList& ReceiptSamples::copyLabels() {
    static const QStringList labels{QStringLiteral("第一聯 管理公司"),
                                    QStringLiteral("第二聯 管委會"),
                                    QStringLiteral("第三聯 住戶收執聯")};
    return labels;
}

ReportData ReceiptSamples::feeRecord(const QString& barcode) {
    // Keyed by the field names of ReceiptRecord. The fee amounts and their descriptions are left
    // out, because the fill functions write them as detail lines. PayType holds the name, as the
    // record's display text does, not the code.
    ReportFields row{
        {QStringLiteral("CommunityName"), QStringLiteral("晴築社區")},
        {QStringLiteral("FloorName"), QStringLiteral("A棟5樓")},
        {QStringLiteral("LiveName"), QStringLiteral("王小明")},
        {QStringLiteral("PayName"), QStringLiteral("繳款人／承租人：")},
        {QStringLiteral("PlainQty"), QStringLiteral("35.2")},
        {QStringLiteral("AddrName"), QStringLiteral("台北市信義區松仁路100號5樓")},
        {QStringLiteral("Barcode"), barcode},
        {QStringLiteral("TotalAmt"), QStringLiteral("4800")},
        {QStringLiteral("RecvDate"), QStringLiteral("繳費日期：2017年03月05日 10:21:09")},
        {QStringLiteral("HandName"), QStringLiteral("陳經手")},
        {QStringLiteral("ReportHead"), kTitle},
        {QStringLiteral("PayType"), QStringLiteral("現金")},
        {QStringLiteral("CarPosNo"), QStringLiteral("B1-023")},
        {QStringLiteral("motoNo"), QStringLiteral("ABC-1234")}};
    ReportData data;
    // One row is reused: each pass replaces ListDesc and appends a copy, so the rows differ in
    // nothing else.
    for (const QString& label : copyLabels()) {
        row.insert(QStringLiteral("ListDesc"), label);
        data.rows.append(row);
    }
    // The third copy is current, as it is after ReceiptRecord::FillRows.
    data.current = data.rows.last();
    return data;
}

void ReceiptSamples::fillFeeA4(ReportLayout& layout) {
    layout.setText(QStringLiteral("Memo10"), QStringLiteral("備註：三月份車位清潔"));
    // The bare number here; the thermal layout's printNo takes its label within the text.
    layout.setText(QStringLiteral("Memo28"), QStringLiteral("00042"));
    layout.setText(QStringLiteral("detailDesc"), kFeeDetailDescriptions);
    layout.setText(QStringLiteral("detailAmt"), kFeeDetailAmounts);
    layout.setText(QStringLiteral("Memo22"), kNotice);
}

void ReceiptSamples::fillFeeThermal(ReportLayout& layout) {
    layout.setText(QStringLiteral("printNo"), QStringLiteral("編號：00042"));
    layout.setText(QStringLiteral("remark"), QStringLiteral("備註：三月份車位清潔"));
    layout.setText(QStringLiteral("LiveName"), QStringLiteral("王小明"));
    layout.setText(QStringLiteral("AddrName"), QStringLiteral("台北市信義區松仁路100號5樓"));
    layout.setText(QStringLiteral("HandName"), QStringLiteral("陳經手"));
    layout.setText(QStringLiteral("detailDesc"), kFeeDetailDescriptions);
    // One empty line more than on A4, as AddDetailLine adds for thermal paper: the fee description
    // with its remark counts as three lines on the narrow roll, so 600元 comes fourth.
    layout.setText(QStringLiteral("detailAmt"), QStringLiteral("4,500元\n\n\n600元\n-300元"));
    layout.setText(QStringLiteral("Notice"), kNotice);
}

ReportData ReceiptSamples::otherFeeCopies() {
    ReportData data;
    // The rows carry the label alone and no current row is set; the household, items and total
    // come from fillOtherFeeA4.
    for (const QString& label : copyLabels())
        data.rows.append({{QStringLiteral("ListDesc"), label}});
    return data;
}

void ReceiptSamples::fillOtherFeeA4(ReportLayout& layout) {
    layout.setText(QStringLiteral("MemoCommunity"), QStringLiteral("晴築社區"));
    // Year 107 of the Republic calendar is 2018, in step with the receipt date below (107 + 1911).
    layout.setText(QStringLiteral("MemoReportHead"), QStringLiteral("107年9月費用"));
    layout.setText(QStringLiteral("MemoFloorName"), QStringLiteral("棟樓別：A棟5樓"));
    layout.setText(QStringLiteral("MemoLiveName"), QStringLiteral("姓名：王小明"));
    layout.setText(QStringLiteral("MemoPayName"), QStringLiteral("繳款人/承租人：王小明"));
    layout.setText(QStringLiteral("MemoAddrName"),
                   QStringLiteral("地址：台北市信義區松仁路100號5樓"));
    layout.setText(QStringLiteral("MemoRecvDate"), QStringLiteral("收款日期：2018年09月12日"));
    layout.setText(QStringLiteral("MemoHandName"), QStringLiteral("經手人：陳經手"));
    layout.setText(QStringLiteral("MemoRemark"), QStringLiteral("備註：磁扣補發"));
    layout.setText(QStringLiteral("detailDesc"), QStringLiteral("磁扣\n遙控器"));
    layout.setText(QStringLiteral("detailAmt"), QStringLiteral("300元\n1,200元"));
    // The sum of the two items, 300 + 1,200; nothing computes it, so change them together.
    layout.setText(QStringLiteral("MemoTotal"), QStringLiteral("1,500 元"));
    layout.setText(QStringLiteral("MemoNotice"), kNotice);
}

// Prints the same payment as the A4 sample, but under the thermal layout's own object names, and
// with a time and a pay type added.
void ReceiptSamples::fillOtherFeeThermal(ReportLayout& layout) {
    layout.setText(QStringLiteral("Community"), QStringLiteral("晴築社區"));
    layout.setText(QStringLiteral("FloorName"), QStringLiteral("棟樓別：A棟5樓"));
    layout.setText(QStringLiteral("LiveName"), QStringLiteral("姓名：王小明"));
    layout.setText(QStringLiteral("PayType"), QStringLiteral("現金"));
    layout.setText(QStringLiteral("AddrName"), QStringLiteral("地址：台北市信義區松仁路100號5樓"));
    layout.setText(QStringLiteral("HandName"), QStringLiteral("經手人：陳經手"));
    layout.setText(QStringLiteral("remark"), QStringLiteral("備註：磁扣補發"));
    layout.setText(QStringLiteral("RecvDate"), QStringLiteral("繳費日期：2018年09月12日 14:03:55"));
    layout.setText(QStringLiteral("detailDesc"), QStringLiteral("磁扣\n遙控器"));
    layout.setText(QStringLiteral("detailAmt"), QStringLiteral("300元\n1,200元"));
    layout.setText(QStringLiteral("total"), QStringLiteral("1,500 元"));
    layout.setText(QStringLiteral("Notice"), kNotice);
}
