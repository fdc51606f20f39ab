// The day close's demo: a day at the counter written to the payment journal of a program folder
// (payments of every kind, a cancel, a refusal, one lost reply, drawer kicks), then the tab "日結"
// takes a blind count 100 short, prints on A4 and thermal paper (PDF files) and exports the CSV.
// Usage: kestrum-dayclose-demo PROGRAM_FOLDER
#include "dayclose/DayClosePage.h"
#include "dayclose/DayCloseTab.h"
#include "dayclose/logic/BillRecheck.h"
#include "payment/PaymentJournal.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramSettings.h"
#include "platform/ui/Dialogs.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <cstdio>

namespace {

// Time stands still between calls of at(), which sets an hour of today and may also go backwards.
// Until the first call now() returns an invalid QDateTime.
class DemoClock final : public Clock {
public:
    QDateTime now() const override { return m_now; }
    void at(int hour, int minute) { m_now = QDateTime(QDate::currentDate(), QTime(hour, minute)); }

private:
    QDateTime m_now;
};

// Says what the page tells the clerk on the console.
class ConsoleDialogs final : public Dialogs {
public:
    void notice(const QString&, const QString& text) override { say(text); }
    // Every question is answered with yes, so the demo runs through without waiting for anyone.
    // The comma operator prints the text first and then yields true.
    bool confirmOkCancel(const QString&, const QString& text) override { return say(text), true; }
    bool askYesNo(const QString&, const QString& text) override { return say(text), true; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void generalError(const QString& text) override { say(text); }

private:
    static void say(const QString& text) { std::printf("%s\n", qPrintable(text)); }
};

// One row of the scripted day. payType 1 is the cash one: writeDay adds a drawer kick for it.
struct Payment {
    int hour, minute;
    JournalOperation operation;
    int payType;
    int64_t amount;
    const char* household;
    JournalOutcome outcome;
};

// Writes the payments in order of time, then sets the clock back for the cancel at 14:10 and again
// for a manual drawer kick at 12:00. The order of the entries in the journal is therefore not the
// order of their times.
void writeDay(PaymentJournal& journal, DemoClock& clock) {
    using Op = JournalOperation;
    using Out = JournalOutcome;
    // The cash that counts is 2,600 + 500 = 3,100. Of the other rows with payType 1, the 1,200 of
    // E-2F is cancelled, E-8F is refused and F-3F has no known outcome. The count in main relies
    // on this sum, so a changed cash row changes the shortage there.
    const Payment payments[] = {
        {9, 5, Op::FeePosting, 1, 2600, "A-3F", Out::Accepted},
        {9, 20, Op::OtherFeePosting, 1, 500, "A-5F", Out::Accepted},
        {9, 40, Op::FeePosting, 2, 3000, "B-2F", Out::Accepted},
        {10, 10, Op::FeePosting, 8, 2400, "B-7F", Out::Accepted},
        {10, 30, Op::FeePosting, 3, 2200, "C-1F", Out::Accepted},
        {11, 0, Op::FeePosting, 4, 1800, "C-9F", Out::Accepted},
        {11, 15, Op::FeePosting, 5, 2600, "D-4F", Out::Accepted},
        {13, 30, Op::OtherFeePosting, 7, 1200, "D-6F", Out::Accepted},
        {14, 0, Op::FeePosting, 1, 1200, "E-2F", Out::Accepted}, // cancelled at 14:10
        {15, 0, Op::FeePosting, 1, 2600, "E-8F", Out::Refused},
        {16, 0, Op::FeePosting, 1, 2600, "F-3F", Out::Unknown}, // the lost reply
    };
    // Counts accepted payments only: the row of 9:05 becomes DEMO-1 and E-2F, the ninth accepted
    // one, DEMO-9.
    int number = 0;
    for (const Payment& payment : payments) {
        clock.at(payment.hour, payment.minute);
        JournalEntry entry;
        entry.operation = payment.operation;
        entry.clerk = QStringLiteral("A001");
        entry.community = QStringLiteral("C01");
        entry.household = QString::fromUtf8(payment.household);
        entry.months = payment.operation == Op::FeePosting ? 2 : 0;
        entry.amount = payment.amount;
        entry.payType = payment.payType;
        if (payment.payType == 1) {
            // Copied before the payment is journalled, so the kick carries the same clerk,
            // household and amount. It is written whatever the payment's outcome, so the refused
            // and the unknown row have one too.
            JournalEntry kick = entry;
            kick.operation = Op::DrawerKick;
            kick.note = QStringLiteral("收款");
            journal.append(kick, Out::Accepted, QStringLiteral("送出：打開錢櫃！"));
        }
        // A payment takes two steps, as at the counter: begin gives the id, then exactly one of
        // the three calls below closes it with the outcome.
        const int64_t id = journal.begin(entry);
        if (payment.outcome == Out::Accepted)
            journal.accepted(id, QStringLiteral("DEMO-%1").arg(++number));
        else if (payment.outcome == Out::Refused)
            journal.refused(id, QStringLiteral("此帳單已繳費"));
        else
            journal.unknown(id, QStringLiteral("連線錯誤：Operation timed out"));
    }
    clock.at(14, 10);
    // The number must be the one the loop gave E-2F. Another accepted row ahead of it would shift
    // the count and make this cancel a different payment.
    const int64_t cancel = journal.begin(JournalEntry::aboutPayment(
        JournalOperation::Cancel, QStringLiteral("E-2F"), QStringLiteral("DEMO-9")));
    journal.accepted(cancel, QStringLiteral("DEMO-9"));
    clock.at(12, 0);
    JournalEntry manual;
    manual.operation = Op::DrawerKick;
    manual.clerk = QStringLiteral("A001");
    manual.note = QStringLiteral("開錢櫃");
    // append takes the entry together with its outcome, so no id has to be closed afterwards.
    journal.append(manual, Out::Accepted, QStringLiteral("送出：打開錢櫃！"));
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks the platform plugin. The
    // offscreen one needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrum-dayclose-demo PROGRAM_FOLDER\n");
        return 2;
    }
    // The slash at the end matters, as the names below are simply joined to the folder.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    QDir().mkpath(folder + QStringLiteral("pdf"));
    // Drops the journal of an earlier run, whose payments would otherwise be added to today's.
    QFile::remove(PaymentJournal::pathIn(folder));
    QFile settingsFile(folder + ProgramSettings::kFileName);
    // An existing settings file is left alone; only a missing one is written, with the PDF folder
    // made above.
    if (!settingsFile.exists() && settingsFile.open(QIODevice::WriteOnly))
        settingsFile.write(QStringLiteral("[Print]\r\nPdfDir=%1pdf\r\n").arg(folder).toUtf8());
    settingsFile.close();

    DemoClock clock;
    // The journal, the recheck and writeDay share this one clock, so moving it moves the time for
    // all of them.
    PaymentJournal journal(PaymentJournal::pathIn(folder), clock);
    writeDay(journal, clock);

    SessionInfo session;
    session.AccountId = QStringLiteral("A001");
    session.AccountName = QStringLiteral("示範櫃台");
    session.CompanyName = QStringLiteral("示範物業管理");
    session.CommunityName = QStringLiteral("翠湖天地");
    ServiceClient service(session);
    BillRecheck recheck(service, session, clock);
    ConsoleDialogs dialogs;
    ProgramSettings settings(folder);
    DayCloseTab tab;
    DayClosePage page(
        tab, [&journal]() -> PaymentJournal& { return journal; }, session, recheck, dialogs,
        settings);
    tab.DayBox->setDate(QDate::currentDate());
    // Run before anything is counted, so the total printed next is the one of the untouched day.
    page.refresh();
    std::printf("before the count: %s\n", qPrintable(tab.DayTotal->text()));

    // The drawer should hold the float 2,000 and the day's cash 3,100: the clerk counts 5,000.
    clock.at(18, 0);
    // The drawer should hold 2,000 + 3,100 = 5,100; the pieces entered below come to 5,000, which
    // leaves it 100 short.
    tab.FloatBox->setValue(2000);
    tab.PiecesBoxes.at(0)->setValue(2);
    tab.PiecesBoxes.at(1)->setValue(1);
    page.CountDoneButtonClick();
    // The note explains the shortage, so it is entered only after the count is done.
    tab.CountNote->setText(QStringLiteral("找零時多找了100元"));
    page.CountNoteButtonClick();
    std::printf("after the count: %s\n%s\n%s\n", qPrintable(tab.DayTotal->text()),
                qPrintable(tab.CountResult->text()), qPrintable(tab.ChainStatus->text()));

    // qPrintable points into a temporary that lives until the end of the statement, so it is used
    // within the call itself.
    std::printf("A4: %s\n", qPrintable(page.PrintButtonClick()));
    std::printf("thermal: %s\n", qPrintable(page.PrintThermalButtonClick()));
    page.ExportButtonClick();
    return 0;
}
