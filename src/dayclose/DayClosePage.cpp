/*
 * Shows one day's closing report and carries out the tab's buttons. refresh() loads the report for
 * the chosen day into m_report, and the show functions fill the widgets from it alone. Handlers
 * that write do so through a DayCloseJournal and then refresh, so the screen is rebuilt from the
 * journal and not patched. Table rows stand in the order of the report's lists, which lets a
 * handler use the current row as an index. Export and print use the report as last loaded, even if
 * the day box has changed since.
 */
#include "dayclose/DayClosePage.h"

#include "dayclose/DayCloseTab.h"
#include "dayclose/TextTable.h"
#include "dayclose/logic/BillRecheck.h"
#include "dayclose/logic/DayCloseBuilder.h"
#include "dayclose/logic/DayCloseCsv.h"
#include "dayclose/logic/DayCloseJournal.h"
#include "dayclose/logic/JournalTexts.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportRenderer.h"
#include "platform/sys/Money.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/Dialogs.h"
#include "service/SessionInfo.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <stdexcept>

namespace {

const QString Caption = QStringLiteral("日結");
const QString HiddenUntilCounted = QStringLiteral("點算後顯示");
constexpr int CashPayType = 1;

// Zero is written out here and never reaches Money::formatThousands.
QString money(int64_t amount) {
    return amount == 0 ? QStringLiteral("0") : Money::formatThousands(amount);
}

// "HH:mm:ss" without a format string to read for each of a busy day's rows.
QString timeOf(const JournalRecord& record) {
    return record.time.time().toString(Qt::ISODate);
}

// A whole chain gives one line, which also counts rows without a hash; a broken one gives a
// warning followed by one line per finding, in the order of the findings.
QString chainText(const ChainReport& chain) {
    if (chain.whole())
        return chain.unchainedRows == 0 ? QStringLiteral("日誌完整：本日紀錄未被程式以外的方式修改")
                                        : QStringLiteral("日誌完整；另有%1筆舊版程式的紀錄沒有雜湊")
                                              .arg(chain.unchainedRows);
    QStringList lines{QStringLiteral("警告：本日日誌在程式以外被修改")};
    for (const ChainFinding& finding : chain.findings) {
        switch (finding.kind) {
        case ChainFinding::Kind::Changed:
            lines << QStringLiteral("第%1筆紀錄的內容被修改").arg(finding.row);
            break;
        case ChainFinding::Kind::Inserted:
            lines << QStringLiteral("第%1筆紀錄是從程式以外加入的").arg(finding.row);
            break;
        case ChainFinding::Kind::Removed:
            // A zero row number means there is no neighbour on that side and prints as a dash: row
            // 12 with after 0 reads "第12筆與第-筆".
            lines << QStringLiteral("在第%1筆與第%2筆之間有紀錄被刪除")
                         .arg(finding.row ? QString::number(finding.row) : QStringLiteral("-"),
                              finding.after ? QString::number(finding.after) : QStringLiteral("-"));
            break;
        }
    }
    return lines.join(u'\n');
}

} // namespace

// Apart from the journal function, the arguments are kept as references, so they must outlive the
// page.
DayClosePage::DayClosePage(DayCloseTab& tab, std::function<PaymentJournal&()> journal,
                           const SessionInfo& session, const BillRecheck& recheck, Dialogs& dialogs,
                           const ProgramSettings& settings)
    : m_tab(tab)
    , m_journal(std::move(journal))
    , m_session(session)
    , m_recheck(recheck)
    , m_dialogs(dialogs)
    , m_settings(settings) {}

// Built anew for each use, asking m_journal for the journal every time, so the page never holds on
// to one journal. The function must not be empty, or the call throws.
DayCloseJournal DayClosePage::dayClose() const {
    return DayCloseJournal(m_journal(), m_session);
}

void DayClosePage::refresh() {
    // The report is replaced before anything is shown, because the show functions read only
    // m_report. Lines referred to in the old report are gone after this.
    m_report = dayClose().load(m_tab.DayBox->date());
    showChain();
    showTotals();
    showCancels();
    showOutcomes();
    showCount();
    showDrawerKicks();
}

void DayClosePage::showChain() {
    m_tab.ChainStatus->setText(chainText(m_report.chain));
    m_tab.ChainStatus->setStyleSheet(m_report.chain.whole() ? QString()
                                                            : QStringLiteral("color: red"));
}

// Until the drawer is counted, every figure the expected cash could be worked out from is hidden.
void DayClosePage::showTotals() {
    const bool counted = m_report.cashCount.has_value();
    QList<QStringList> rows;
    for (const PayMethodTotal& method : m_report.methods) {
        // Only the cash row is masked; the other methods show their figures even before the count.
        const bool hidden = !counted && method.payType == CashPayType;
        auto shown = [hidden](const QString& text) { return hidden ? HiddenUntilCounted : text; };
        rows << QStringList{method.name,
                            shown(QString::number(method.feeCount)),
                            shown(money(method.feeAmount)),
                            shown(QString::number(method.otherCount)),
                            shown(money(method.otherAmount)),
                            shown(QString::number(method.cancelledCount)),
                            shown(money(method.cancelledAmount)),
                            shown(money(method.amount()))};
    }
    m_tab.TotalsTable->setRows(std::move(rows));
    // The day's total is masked along with the cash row, since subtraction would give the cash
    // away: a total of 5,000 beside transfers of 3,000 leaves 2,000.
    m_tab.DayTotal->setText(counted ? QStringLiteral("管理費 %1　其他費用 %2　本日合計 %3（%4筆）")
                                          .arg(money(m_report.managementTotal),
                                               money(m_report.otherTotal), money(m_report.total))
                                          .arg(m_report.count)
                                    : QStringLiteral("本日合計：") + HiddenUntilCounted);
}

void DayClosePage::showCancels() {
    QList<QStringList> rows;
    for (const CancelLine& line : m_report.cancels) {
        // A cancel without its payment in the report still gets a row, with the household taken
        // from the cancel record itself and the amount left blank.
        if (line.payment)
            rows << QStringList{timeOf(line.cancel), line.payment->entry.household,
                                DayCloseBuilder::payTypeName(line.payment->entry.payType),
                                money(line.payment->entry.amount), line.cancel.entry.paymentId};
        else
            rows << QStringList{timeOf(line.cancel), line.cancel.entry.household,
                                QStringLiteral("原交易不在本日"), QString(),
                                line.cancel.entry.paymentId};
    }
    m_tab.CancelsTable->setRows(std::move(rows));
}

void DayClosePage::showOutcomes() {
    QList<QStringList> rows;
    for (const OutcomeLine& line : m_report.outcomes) {
        const JournalRecord& record = line.record;
        // The mark stands in its own column beside the recorded outcome, which stays visible; an
        // unmarked line leaves the column empty.
        const QString marked = line.mark ? JournalTexts::outcome(*line.mark) +
                                               QStringLiteral("：") + line.mark->entry.note
                                         : QString();
        rows << QStringList{QString::number(record.id),
                            timeOf(record),
                            JournalTexts::operation(record.entry.operation),
                            record.entry.household,
                            money(record.entry.amount),
                            JournalTexts::outcome(record),
                            record.outcomeText,
                            marked};
    }
    m_tab.OutcomesTable->setRows(std::move(rows));
    // The evidence belonged to a row chosen before the reload, so it must not stay beside the new
    // rows.
    m_tab.Evidence->clear();
}

void DayClosePage::showCount() {
    const bool counted = m_report.cashCount.has_value();
    // A note can be entered only for a count that is off. The test of counted comes first because
    // cashCount may be empty.
    m_tab.CountNote->setEnabled(counted && m_report.cashCount->difference != 0);
    m_tab.CountNoteButton->setEnabled(m_tab.CountNote->isEnabled());
    if (!counted) {
        m_tab.CountResult->setText(QStringLiteral("請先點算錢櫃，點算完成後顯示應有現金"));
        return;
    }
    const CountResult& count = *m_report.cashCount;
    // All six texts go into a single arg call, which fills the places in one pass, so a typed note
    // containing "%1" is shown as it is. The line presents the expected cash as float plus cash
    // taken, for example 2,000 + 8,300 = 10,300.
    m_tab.CountResult->setText(
        QStringLiteral("點算 %1　應有 %2（零用金 %3 + 現金收款 %4）　差額 %5%6")
            .arg(money(count.count.counted()), money(count.expected),
                 money(count.count.openingFloat), money(m_report.cashTaken),
                 money(count.difference),
                 count.note.isEmpty() ? QString() : QStringLiteral("　說明：") + count.note));
}

void DayClosePage::showDrawerKicks() {
    QList<QStringList> rows;
    for (const DrawerKickLine& line : m_report.drawerKicks) {
        const JournalEntry& kick = line.kick.entry;
        // A kick with amount 0 shows a blank cell here, not "0" as the other tables do.
        rows << QStringList{QString::number(line.kick.id),
                            timeOf(line.kick),
                            kick.note,
                            kick.household,
                            kick.amount ? money(kick.amount) : QString(),
                            JournalTexts::outcome(line.kick),
                            line.reasons.join(QStringLiteral("；"))};
    }
    m_tab.DrawerTable->setRows(std::move(rows));
}

// Turns the table's current row into its report line, or shows a notice and returns nothing. This
// holds only while the table keeps the order of m_report.outcomes. The line is returned by value
// because refresh() replaces the report.
std::optional<OutcomeLine> DayClosePage::chosenOutcome() const {
    const int row = m_tab.OutcomesTable->currentRow();
    if (row < 0 || row >= m_report.outcomes.size()) {
        notice(QStringLiteral("請先選擇一筆待確認的結果"));
        return std::nullopt;
    }
    return m_report.outcomes.at(row);
}

void DayClosePage::RecheckButtonClick() {
    const std::optional<OutcomeLine> line = chosenOutcome();
    // No refresh follows: nothing was written, and refreshing would clear the evidence just shown.
    if (line)
        m_tab.Evidence->setPlainText(m_recheck.evidence(line->record));
}

void DayClosePage::MarkPostedButtonClick() {
    mark(true);
}

void DayClosePage::MarkNotPostedButtonClick() {
    mark(false);
}

// Both mark buttons end here. Without a chosen row or a note that is more than spaces, nothing is
// written.
void DayClosePage::mark(bool posted) {
    const std::optional<OutcomeLine> line = chosenOutcome();
    if (!line)
        return;
    const QString note = m_tab.MarkNote->text().trimmed();
    if (note.isEmpty())
        return notice(QStringLiteral("請輸入簡短說明，例如如何確認"));
    dayClose().mark(line->record, posted, note);
    // Cleared only after the mark is written, so the typed note survives if writing throws.
    m_tab.MarkNote->clear();
    refresh();
}

void DayClosePage::CountDoneButtonClick() {
    CashCount count;
    count.openingFloat = m_tab.FloatBox->value();
    // Box i supplies piece i, so PiecesBoxes must have the same order as the pieces and at least
    // as many entries.
    for (size_t i = 0; i < count.pieces.size(); ++i)
        count.pieces.at(i) = m_tab.PiecesBoxes.at(i)->value();
    dayClose().recordCount(count);
    refresh();
}

void DayClosePage::CountNoteButtonClick() {
    const QString note = m_tab.CountNote->text().trimmed();
    // This check also guards the use of cashCount below, whatever state the button is in.
    if (!m_report.cashCount || note.isEmpty())
        return notice(QStringLiteral("請輸入差額的說明"));
    dayClose().noteCount(m_report.cashCount->head, note);
    m_tab.CountNote->clear();
    refresh();
}

void DayClosePage::DrawerReasonButtonClick() {
    const int row = m_tab.DrawerTable->currentRow();
    const QString reason = m_tab.DrawerReason->text().trimmed();
    // One notice covers a missing row and an empty reason. The row is checked against the report
    // before it is used as an index.
    if (row < 0 || row >= m_report.drawerKicks.size() || reason.isEmpty())
        return notice(QStringLiteral("請選擇一筆開櫃紀錄並輸入原因"));
    // The kick is named by its journal id, not by its row, which means something only within the
    // loaded report.
    dayClose().giveDrawerReason(m_report.drawerKicks.at(row).kick.id, reason);
    m_tab.DrawerReason->clear();
    refresh();
}

QString DayClosePage::ExportButtonClick() {
    // The name comes from the report's day, for example 日結-2024-05-01.csv, so exporting the same
    // day again replaces the earlier file.
    const QString path =
        QDir(m_settings.programFolder())
            .filePath(QStringLiteral("日結-%1.csv")
                          .arg(m_report.day.toString(QStringLiteral("yyyy-MM-dd"))));
    // QSaveFile puts the data in place only on commit, so a failed write leaves an earlier export
    // as it was. The first step that fails ends the chain and leads to the throw.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(DayCloseCsv::write(m_report)) < 0 ||
        !file.commit())
        throw std::runtime_error(
            QStringLiteral("無法寫入%1：%2").arg(path, file.errorString()).toStdString());
    notice(QStringLiteral("已匯出：") + QDir::toNativeSeparators(path));
    return path;
}

QString DayClosePage::PrintButtonClick() {
    return print(DayClosePrint::Paper::A4);
}

QString DayClosePage::PrintThermalButtonClick() {
    return print(DayClosePrint::Paper::Thermal);
}

// The same paper goes to the layout and to the data, which have to match. The result of the
// printer's print call is handed back unchanged.
QString DayClosePage::print(DayClosePrint::Paper paper) const {
    const DayClosePrint::Heading heading{
        m_session.CompanyName, m_session.CommunityName,
        QStringLiteral("%1（%2）").arg(m_session.AccountName, m_session.AccountId)};
    const ReportRenderer renderer(DayClosePrint::layout(paper),
                                  DayClosePrint::data(m_report, heading, paper));
    return ReportPrinter::fromSettings(m_settings.values())
        .print(renderer,
               QStringLiteral("日結-%1").arg(m_report.day.toString(QStringLiteral("yyyyMMdd"))));
}

// Const so that chosenOutcome() can call it. It returns void, which lets the handlers report and
// leave in one return statement.
void DayClosePage::notice(const QString& text) const {
    m_dialogs.notice(Caption, text);
}
