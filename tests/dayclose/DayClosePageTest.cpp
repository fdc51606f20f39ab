/*
 * Drives the day-close tab through its page object as a clerk would: fill in boxes, call the
 * button handlers, then read the tables, labels, dialogs and report. PageFixture writes a small
 * day into a real journal in a temporary folder and refreshes the page, so every test starts from
 * the same five records. Buttons are called as methods on the page, while the input goes through
 * the tab's widgets. Exports and prints end up as files, which are read back.
 */
#include "dayclose/DayClosePage.h"

#include "dayclose/DayCloseTab.h"
#include "dayclose/TextTable.h"
#include "dayclose/logic/BillRecheck.h"
#include "payment/PaymentJournal.h"
#include "platform/sys/ProgramSettings.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/RecordingDialogs.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestClock.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

namespace {

// The fixture's clock stands still at this moment, so each record carries 18:00:00 and file names
// can be checked word for word.
const QDateTime Evening(QDate(2026, 12, 15), QTime(18, 0, 0));

// Every text the tab shows, in labels and table cells.
QStringList shownTexts(const DayCloseTab& tab) {
    // Labels are found by type, so one added to the tab later is searched for leaked figures too.
    QStringList texts;
    for (const QLabel* label : tab.findChildren<QLabel*>())
        texts << label->text();
    for (const TextTable* table : tab.findChildren<TextTable*>())
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                texts << table->text(row, column);
    return texts;
}

// The tab over a journal with the day's cash 3,500 (and a card payment), a lost reply and a
// manual drawer open.
struct PageFixture {
    // Members are built from top to bottom and each uses those above it: the settings and the
    // journal need the folder, the service needs the session, and the page needs nearly all. Keep
    // this order when adding one.
    TemporaryProgramFolder folder;
    ProgramSettings settings{
        folder.withSettings(QStringLiteral("[Print]\r\nPdfDir=") + folder.path() + "pdf\r\n")};
    TestClock clock{Evening};
    PaymentJournal journal{PaymentJournal::pathIn(folder.path()), clock};
    SessionInfo session;
    ServiceClient service{session};
    BillRecheck recheck{service, session, clock};
    RecordingDialogs dialogs;
    DayCloseTab tab;
    // The page gets the journal through a callback that captures this, so a fixture must stay
    // where it was built and not be copied or moved.
    DayClosePage page{
        tab, [this]() -> PaymentJournal& { return journal; }, session, recheck, dialogs, settings};
    int64_t lost = 0;

    PageFixture() {
        session.AccountId = QStringLiteral("A001");
        session.AccountName = QStringLiteral("王會計");
        session.CompanyName = QStringLiteral("翔岳物業管理");
        session.CommunityName = QStringLiteral("翠湖天地");
        // Cash is pay type 1: 3,000 + 500 = 3,500. With the card's 2,600 the day's total is 6,100;
        // the lost 1,800 is left out until it is marked.
        pay(1, 3000, JournalOutcome::Accepted);
        pay(1, 500, JournalOutcome::Accepted);
        pay(5, 2600, JournalOutcome::Accepted);
        lost = pay(7, 1800, JournalOutcome::Unknown, JournalOperation::OtherFeePosting);
        JournalEntry kick;
        kick.operation = JournalOperation::DrawerKick;
        kick.note = QStringLiteral("開錢櫃");
        journal.append(kick, JournalOutcome::Accepted, QStringLiteral("送出：打開錢櫃！"));
        // The day is chosen and the journal filled before the refresh, because the refresh is what
        // brings the rows onto the tab.
        tab.DayBox->setDate(Evening.date());
        page.refresh();
    }

    // Writes a posting the way a payment does, first begin() and then its outcome. Any outcome
    // other than Accepted is recorded as a lost reply. The amount also makes the household unique,
    // for example ADDR3000.
    int64_t pay(int payType, int64_t amount, JournalOutcome outcome,
                JournalOperation operation = JournalOperation::FeePosting) {
        JournalEntry entry;
        entry.operation = operation;
        entry.household = QStringLiteral("ADDR%1").arg(amount);
        entry.amount = amount;
        entry.payType = payType;
        const int64_t id = journal.begin(entry);
        if (outcome == JournalOutcome::Accepted)
            journal.accepted(id, QStringLiteral("P%1").arg(id));
        else
            journal.unknown(id, QStringLiteral("連線錯誤：timeout"));
        return id;
    }

    // Enters the float and the nine piece counts, largest note first, and finishes the count,
    // which is what uncovers the cash figures.
    void count(int64_t openingFloat, const std::array<int, 9>& pieces) {
        tab.FloatBox->setValue(int(openingFloat));
        for (size_t i = 0; i < pieces.size(); ++i)
            tab.PiecesBoxes.at(i)->setValue(pieces.at(i));
        page.CountDoneButtonClick();
    }
};

} // namespace

class DayClosePageTest : public QObject {
    Q_OBJECT

private slots:
    // Before the count nothing on the tab gives the cash away: not the expected 5,500, not the
    // cash taken 3,500, not a total the cash could be worked out from.
    void countIsBlindUntilEntered() {
        PageFixture f;
        const QStringList before = shownTexts(f.tab);
        // The total is as telling as the cash itself: 6,100 less the visible 2,600 by card gives
        // 3,500.
        for (const char* figure : {"5,500", "3,500", "6,100"})
            QVERIFY2(!before.join(u'|').contains(QLatin1String(figure)), figure);
        QVERIFY(before.contains(QStringLiteral("點算後顯示")));
        QVERIFY(before.contains(QStringLiteral("2,600"))); // the card is no secret

        // Two of 2,000, one of 1,000 and two of 200 make 5,400, against the float 2,000 plus cash
        // 3,500.
        f.count(2000, {2, 1, 0, 2, 0, 0, 0, 0, 0}); // 5,400: 100 short
        QVERIFY2(f.tab.CountResult->text().contains(QStringLiteral("應有 5,500")),
                 qPrintable(f.tab.CountResult->text()));
        QVERIFY(f.tab.CountResult->text().contains(QStringLiteral("差額 -100")));
        QVERIFY(f.tab.DayTotal->text().contains(QStringLiteral("6,100")));
        QVERIFY(f.tab.CountNote->isEnabled());
        f.tab.CountNote->setText(QStringLiteral("找錯零錢"));
        f.page.CountNoteButtonClick();
        QVERIFY(f.tab.CountResult->text().contains(QStringLiteral("說明：找錯零錢")));
        QCOMPARE(f.page.report().cashCount->difference, int64_t(-100));
        // The head row of the count stores the float, not the counted sum.
        QCOMPARE(f.journal.record(f.page.report().cashCount->head).entry.amount, int64_t(2000));
    }

    void markNeedsANoteAndCountsWhenPosted() {
        PageFixture f;
        // The one row is the lost reply; accepted postings need no checking and are not listed.
        QCOMPARE(f.tab.OutcomesTable->rowCount(), 1);
        f.tab.OutcomesTable->setCurrentCell(0, 0);
        f.page.MarkPostedButtonClick();
        QCOMPARE(f.dialogs.lastText(), "請輸入簡短說明，例如如何確認");
        // Three accepted postings, the lost one and the drawer kick make five. A refused mark must
        // leave the journal as it was.
        QCOMPARE(f.journal.records().size(), 5); // nothing written

        f.tab.MarkNote->setText(QStringLiteral("SmartPay後台已入帳"));
        f.page.MarkPostedButtonClick();
        QCOMPARE(f.tab.OutcomesTable->text(0, 7), "已入帳：SmartPay後台已入帳");
        // The mark brings the lost 1,800 into the day: 6,100 + 1,800 = 7,900.
        QCOMPARE(f.page.report().total, int64_t(7900));
        QVERIFY(f.journal.outcomesToCheck().isEmpty());
        // The re-check of an other-fee posting says only the service's records can tell, and
        // asks nothing of the service.
        f.tab.OutcomesTable->setCurrentCell(0, 0);
        // The row was chosen anew first, since setting the rows of a TextTable drops the current
        // row.
        f.page.RecheckButtonClick();
        QVERIFY(f.tab.Evidence->toPlainText().startsWith(QStringLiteral("這筆只有系統自己的紀錄")));
    }

    void drawerReasonIsKeptWithItsKick() {
        PageFixture f;
        QCOMPARE(f.tab.DrawerTable->rowCount(), 1);
        QCOMPARE(f.tab.DrawerTable->text(0, 2), "開錢櫃");
        QCOMPARE(f.tab.DrawerTable->text(0, 5), "已送出");
        f.tab.DrawerTable->setCurrentCell(0, 0);
        f.tab.DrawerReason->setText(QStringLiteral("住戶換零錢"));
        f.page.DrawerReasonButtonClick();
        // The reason has its own column and leaves the kick's note in column 2 alone.
        QCOMPARE(f.tab.DrawerTable->text(0, 6), "住戶換零錢");
    }

    void exportWritesTheDayWithAByteOrderMark() {
        PageFixture f;
        const QString path = f.page.ExportButtonClick();
        QVERIFY(path.endsWith(QStringLiteral("日結-2026-12-15.csv")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        // The three bytes are the UTF-8 byte-order mark, by which spreadsheet programs recognise
        // the encoding of the Chinese text.
        QVERIFY(content.startsWith("\xEF\xBB\xBF編號,時間"));
        QCOMPARE(content.count("\r\n"), 6); // the header and five rows
        QVERIFY(f.dialogs.lastText().startsWith(QStringLiteral("已匯出：")));
    }

    // The close through the real PDF path: pdftotext finds the heading, the totals, the
    // difference and the signature line in both papers.
    void printsThroughThePdfPath_data() {
        QTest::addColumn<bool>("a4");
        QTest::newRow("A4") << true;
        QTest::newRow("thermal") << false;
    }

    void printsThroughThePdfPath() {
        QFETCH(bool, a4);
        PageFixture f;
        // The count comes before the print, as the expected cash and the difference looked for
        // below exist only after it.
        f.count(2000, {2, 1, 0, 2, 0, 0, 0, 0, 0});
        const QString pdf = a4 ? f.page.PrintButtonClick() : f.page.PrintThermalButtonClick();
        // Both papers give the same name with number 0001, because each row of the test has its
        // own folder.
        QVERIFY2(pdf.endsWith(QStringLiteral("日結-20261215-0001.pdf")), qPrintable(pdf));
        QProcess text;
        // This needs pdftotext on the path. The dash sends the text to standard output, and
        // -layout keeps columns side by side.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Also false when the program could not be started, so a missing tool fails here and not
        // at the first text.
        QVERIFY(text.waitForFinished(20000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& expected :
             {QStringLiteral("翔岳物業管理"), QStringLiteral("翠湖天地"),
              QStringLiteral("2026-12-15"), QStringLiteral("王會計（A001）"),
              QStringLiteral("本日合計"), QStringLiteral("6,100"), QStringLiteral("應有現金"),
              QStringLiteral("5,500"), QStringLiteral("-100"), QStringLiteral("主管簽名")})
            QVERIFY2(printed.contains(expected), qPrintable(expected + u'\n' + printed));
        // The line for the credit card is asked of the A4 sheet alone.
        if (a4)
            QVERIFY2(printed.contains(QStringLiteral("信用卡")) &&
                         printed.contains(QStringLiteral("2,600")),
                     qPrintable(printed));
    }

    // The lists show each row's time of day as the journal has it.
    void listsShowTheTimeOfDay() {
        PageFixture f;
        QCOMPARE(f.tab.DrawerTable->text(0, 1), "18:00:00");
        QCOMPARE(f.tab.OutcomesTable->text(0, 1), "18:00:00");
    }

    void anotherDayShowsItsOwnRows() {
        PageFixture f;
        f.tab.DayBox->setDate(Evening.date().addDays(-1));
        // The page is refreshed by hand after the date changes, so the test does not depend on the
        // date box doing it.
        f.page.refresh();
        QCOMPARE(f.tab.OutcomesTable->rowCount(), 0);
        QCOMPARE(f.tab.DrawerTable->rowCount(), 0);
        QCOMPARE(f.page.report().total, int64_t(0));
    }
};

QTEST_MAIN(DayClosePageTest)
#include "DayClosePageTest.moc"
