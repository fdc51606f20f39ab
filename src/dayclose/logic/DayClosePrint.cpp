#include "dayclose/logic/DayClosePrint.h"

#include "dayclose/logic/JournalTexts.h"
#include "platform/report/LayoutReader.h"
#include "platform/sys/Money.h"

#include <QFile>

namespace {

QString money(int64_t amount) {
    return amount == 0 ? QStringLiteral("0") : Money::formatThousands(amount);
}

QString counted(int count, int64_t amount) {
    return QStringLiteral("%1筆 %2").arg(count).arg(money(amount));
}

// The rows of the close; A4 fills the four columns, the thermal paper the label and the last.
class Lines {
public:
    void add(const QString& label, const QString& col1 = {}, const QString& col2 = {},
             const QString& col3 = {}, const QString& col4 = {}) {
        m_data.rows.append({{QStringLiteral("Label"), label},
                            {QStringLiteral("Col1"), col1},
                            {QStringLiteral("Col2"), col2},
                            {QStringLiteral("Col3"), col3},
                            {QStringLiteral("Col4"), col4}});
    }
    void gap() { add({}); }
    ReportData take() { return std::move(m_data); }

private:
    ReportData m_data;
};

void heading(Lines& lines, const DayCloseReport& report, const DayClosePrint::Heading& heading) {
    lines.add(QStringLiteral("日結表"));
    lines.add(QStringLiteral("管理公司：") + heading.companyName);
    lines.add(QStringLiteral("社區：") + heading.communityName);
    lines.add(QStringLiteral("營業日：") + report.day.toString(QStringLiteral("yyyy-MM-dd")));
    lines.add(QStringLiteral("經手人：") + heading.clerk);
    lines.gap();
}

void countLines(Lines& lines, const DayCloseReport& report, bool everyPiece) {
    if (!report.cashCount) {
        lines.add(QStringLiteral("點鈔：尚未點算"));
        return;
    }
    const CountResult& result = *report.cashCount;
    lines.add(QStringLiteral("點鈔"), {}, {}, {}, result.time.toString(QStringLiteral("HH:mm")));
    if (everyPiece)
        for (size_t i = 0; i < CashCount::Denominations.size(); ++i) {
            const int64_t unit = CashCount::Denominations.at(i);
            const int64_t pieces = result.count.pieces.at(i);
            lines.add(QStringLiteral("　%1元").arg(unit), QStringLiteral("%1張/枚").arg(pieces), {},
                      {}, money(unit * pieces));
        }
    lines.add(QStringLiteral("點算現金"), {}, {}, {}, money(result.count.counted()));
    lines.add(QStringLiteral("開帳零用金"), {}, {}, {}, money(result.count.openingFloat));
    lines.add(QStringLiteral("現金收款"), {}, {}, {}, money(report.cashTaken));
    lines.add(QStringLiteral("應有現金"), {}, {}, {}, money(result.expected));
    lines.add(QStringLiteral("差額"), {}, {}, {}, money(result.difference));
    if (!result.note.isEmpty())
        lines.add(QStringLiteral("差額說明：") + result.note);
}

void signature(Lines& lines) {
    lines.gap();
    lines.add(QStringLiteral("經手人簽名：＿＿＿＿＿＿"), {}, {}, {},
              QStringLiteral("主管簽名：＿＿＿＿＿＿"));
}

ReportData a4(const DayCloseReport& report, const DayClosePrint::Heading& head) {
    Lines lines;
    heading(lines, report, head);
    lines.add(QStringLiteral("付款方式"), QStringLiteral("管理費"), QStringLiteral("其他費用"),
              QStringLiteral("取消"), QStringLiteral("合計"));
    for (const PayMethodTotal& method : report.methods)
        lines.add(method.name, counted(method.feeCount, method.feeAmount),
                  counted(method.otherCount, method.otherAmount),
                  counted(method.cancelledCount, method.cancelledAmount),
                  counted(method.count(), method.amount()));
    lines.add(QStringLiteral("本日合計"), money(report.managementTotal), money(report.otherTotal),
              {}, counted(report.count, report.total));
    lines.gap();
    lines.add(QStringLiteral("交易取消：%1筆").arg(report.cancels.size()));
    for (const CancelLine& line : report.cancels)
        lines.add(QStringLiteral("　") + line.cancel.time.toString(QStringLiteral("HH:mm ")) +
                      line.cancel.entry.household,
                  line.cancel.entry.paymentId, {}, {},
                  line.payment ? money(line.payment->entry.amount)
                               : QStringLiteral("原交易不在本日"));
    lines.add(QStringLiteral("待確認結果：%1筆").arg(report.outcomes.size()));
    for (const OutcomeLine& line : report.outcomes)
        lines.add(QStringLiteral("　") + line.record.time.toString(QStringLiteral("HH:mm ")) +
                      JournalTexts::operation(line.record.entry.operation),
                  line.record.entry.household, money(line.record.entry.amount),
                  JournalTexts::outcome(line.record),
                  line.mark ? JournalTexts::outcome(*line.mark) : QStringLiteral("未標記"));
    lines.gap();
    countLines(lines, report, true);
    lines.gap();
    lines.add(QStringLiteral("開錢櫃：%1次").arg(report.drawerKicks.size()));
    for (const DrawerKickLine& line : report.drawerKicks)
        lines.add(QStringLiteral("　") + line.kick.time.toString(QStringLiteral("HH:mm ")) +
                      line.kick.entry.note,
                  line.kick.entry.household,
                  line.kick.entry.amount ? money(line.kick.entry.amount) : QString(),
                  JournalTexts::outcome(line.kick), line.reasons.join(QStringLiteral("；")));
    lines.add(report.chain.whole() ? QStringLiteral("日誌檢查：完整")
                                   : QStringLiteral("日誌檢查：發現%1處在程式以外的修改")
                                         .arg(report.chain.findings.size()));
    signature(lines);
    return lines.take();
}

ReportData thermal(const DayCloseReport& report, const DayClosePrint::Heading& head) {
    Lines lines;
    heading(lines, report, head);
    for (const PayMethodTotal& method : report.methods)
        if (method.count() != 0 || method.cancelledCount != 0)
            lines.add(QStringLiteral("%1 %2筆").arg(method.name).arg(method.count()), {}, {}, {},
                      money(method.amount()));
    lines.add(QStringLiteral("管理費"), {}, {}, {}, money(report.managementTotal));
    lines.add(QStringLiteral("其他費用"), {}, {}, {}, money(report.otherTotal));
    lines.add(QStringLiteral("本日合計 %1筆").arg(report.count), {}, {}, {}, money(report.total));
    lines.add(QStringLiteral("交易取消"), {}, {}, {},
              QStringLiteral("%1筆").arg(report.cancels.size()));
    lines.add(QStringLiteral("待確認結果"), {}, {}, {},
              QStringLiteral("%1筆").arg(report.outcomes.size()));
    lines.gap();
    countLines(lines, report, false);
    signature(lines);
    return lines.take();
}

} // namespace

ReportLayout DayClosePrint::layout(Paper paper) {
    return LayoutReader::fromFile(paper == Paper::A4
                                      ? QStringLiteral(":/dayclose/layouts/DayCloseA4.json")
                                      : QStringLiteral(":/dayclose/layouts/DayCloseThermal.json"));
}

ReportData DayClosePrint::data(const DayCloseReport& report, const Heading& heading, Paper paper) {
    return paper == Paper::A4 ? a4(report, heading) : thermal(report, heading);
}
