#include "CounterFixture.h"
#include "dayclose/DayCloseTab.h"

#include <QFile>
#include <QTest>

namespace {

const QString kToldPrefix = QStringLiteral("有 %1 筆交易的結果待確認");

// What the journal holds when the counter starts: "none" (no file), "garbage" (a file that is
// not a journal), or outcomes as words: accepted, refused, unknown, pending, unposted.
void prepareJournal(const CounterFixture& counter, const QStringList& outcomes) {
    const QString path = PaymentJournal::pathIn(counter.folder.path());
    if (outcomes == QStringList{"none"})
        return;
    if (outcomes == QStringList{"garbage"}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a journal\n");
        return;
    }
    PaymentJournal journal(path, counter.clock);
    JournalEntry entry;
    entry.household = QStringLiteral("ADDR9");
    entry.amount = 2600;
    for (const QString& outcome : outcomes) {
        const int64_t id = outcome == "unposted" ? journal.unpostedCardCharge(entry, "不符")
                                                 : journal.begin(entry);
        if (outcome == "accepted")
            journal.accepted(id, QStringLiteral("PAY1"));
        else if (outcome == "refused")
            journal.refused(id, QStringLiteral("已繳清"));
        else if (outcome == "unknown")
            journal.unknown(id, QStringLiteral("連線錯誤：逾時"));
    }
}

// The paths of the requests, in the order they came.
QStringList requestOrder(const CounterFixture& counter) {
    QStringList paths;
    for (const RecordedRequest& request : counter.server.requests())
        paths << request.path + u'?' + request.query;
    return paths;
}

} // namespace

class OutcomesToCheckNoticeTest : public QObject {
    Q_OBJECT

private slots:
    // One notice after the start-up with the count of what waits, whatever the journal holds,
    // and the start-up's requests in the same order as without it.
    void oneNoticeAfterTheStartUp_data() {
        QTest::addColumn<QStringList>("journal");
        QTest::addColumn<QString>("told"); // "" when nothing is told
        QTest::newRow("no journal yet") << QStringList{"none"} << QString();
        QTest::newRow("all settled") << QStringList{"accepted", "refused"} << QString();
        QTest::newRow("lost replies, an unposted charge, a request never completed")
            << QStringList{"accepted", "unknown", "pending", "refused", "unposted", "unknown"}
            << kToldPrefix.arg(4);
        QTest::newRow("one") << QStringList{"pending"} << kToldPrefix.arg(1);
        QTest::newRow("a journal that cannot be read")
            << QStringList{"garbage"} << QStringLiteral("無法讀取付款紀錄，待確認的交易無法列出：");
    }
    void oneNoticeAfterTheStartUp() {
        QFETCH(QStringList, journal);
        QFETCH(QString, told);

        CounterFixture plain(QStringLiteral("/nonexistent/drawer"));
        plain.form->FormShow();
        QVERIFY(plain.dialogs.texts().isEmpty());

        CounterFixture counter(QStringLiteral("/nonexistent/drawer"));
        prepareJournal(counter, journal);
        counter.form->FormShow();
        if (told.isEmpty()) {
            QCOMPARE(counter.dialogs.texts(), QStringList());
        } else {
            QCOMPARE(counter.dialogs.texts().size(), 1);
            QVERIFY2(counter.dialogs.texts().front().startsWith(told),
                     qPrintable(counter.dialogs.texts().front()));
        }
        QCOMPARE(requestOrder(counter), requestOrder(plain));

        // Told once a run: a second sign-in's start-up says nothing more.
        counter.dialogs.clear();
        counter.form->FormShow();
        QCOMPARE(counter.dialogs.texts(), QStringList());
    }

    void goesThereOnlyWhenTheClerkSaysSo_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void goesThereOnlyWhenTheClerkSaysSo() {
        QFETCH(bool, answer);
        CounterFixture counter(QStringLiteral("/nonexistent/drawer"));
        prepareJournal(counter, {"unknown", "unknown"});
        counter.dialogs.scriptAnswer(answer);
        counter.form->FormShow();
        QCOMPARE(counter.dialogs.shown().size(), size_t(1));
        QCOMPARE(counter.dialogs.shown().front().kind, RecordingDialogs::Kind::YesNo);
        QVERIFY(counter.dialogs.texts().front().startsWith(kToldPrefix.arg(2)));
        // Yes brings the day close, where they are listed, to front.
        QCOMPARE(counter.form->PageControl1()->currentWidget() == counter.form->TabSheetDayClose(),
                 answer);
    }
};

QTEST_MAIN(OutcomesToCheckNoticeTest)
#include "OutcomesToCheckNoticeTest.moc"
