/*
 * Runs the re-check of a journal posting against a local HTTPS server and compares both the
 * wording it returns and the requests it sent. Each row signs in, sets the bill reply, clears the
 * recorded requests and then asks for the evidence of one hand-made record. Postings other than a
 * management fee must get their fixed answer without a request.
 */
#include "dayclose/logic/BillRecheck.h"

#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/TestBill.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QTest>

namespace {

const QString BillPath = QStringLiteral("pc_managefeepay4_getData.php");

} // namespace

// Lets the enum be stored in a QVariant, which is how the data table carries its columns.
Q_DECLARE_METATYPE(JournalOperation)

// The re-check asks the service with the bill query for the household of the posting, and only
// for a management-fee posting; it words what the service says for the clerk.
class BillRecheckTest : public QObject {
    Q_OBJECT

private slots:
    void asksOnlyAboutManagementFees_data() {
        QTest::addColumn<JournalOperation>("operation");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("evidence");

        // The evidence column holds just the beginning of the text, as the test compares with
        // startsWith().
        QTest::newRow("bill still open")
            << JournalOperation::FeePosting << replyBody(testBillFields()) << true
            << "這筆繳2個月、金額2,600。系統目前的帳單：繳費開始：民國107年09月";
        // The service's own message, the second line of the reply, is passed on to the clerk.
        QTest::newRow("nothing owed")
            << JournalOperation::FeePosting << QByteArray("out=N\n此戶目前沒有待繳帳單") << true
            << "這筆繳2個月、金額2,600。系統回覆：此戶目前沒有待繳帳單";
        QTest::newRow("other fees") << JournalOperation::OtherFeePosting << QByteArray() << false
                                    << "這筆只有系統自己的紀錄能確認";
        QTest::newRow("cancel") << JournalOperation::Cancel << QByteArray() << false
                                << "這筆只有系統自己的紀錄能確認";
        QTest::newRow("print number") << JournalOperation::PrintNumber << QByteArray() << false
                                      << "這筆只有系統自己的紀錄能確認";
    }

    void asksOnlyAboutManagementFees() {
        QFETCH(JournalOperation, operation);
        QFETCH(QByteArray, reply);
        QFETCH(bool, asked);
        QFETCH(QString, evidence);

        HttpsTestServer server;
        SessionInfo session;
        ServiceClient service(session);
        signInToTestCommunity(session, service, server);
        server.reply(BillPath, reply);
        // Requests made while signing in are dropped here, so the count below covers the re-check
        // alone.
        server.clearRequests();
        TestClock clock(QDateTime(QDate(2026, 12, 15), QTime(17, 0, 0)));

        // Months and amount come back in the wording as 2 and 2,600, while the household becomes
        // the addressid of the request.
        JournalRecord record;
        record.entry.operation = operation;
        record.entry.household = QStringLiteral("ADDR9");
        record.entry.months = 2;
        record.entry.amount = 2600;
        const QString said = BillRecheck(service, session, clock).evidence(record);
        QVERIFY2(said.startsWith(evidence), qPrintable(said));
        QCOMPARE(server.requests().size(), size_t(asked ? 1 : 0));
        // Without a request there is nothing more to look at, and lastRequest() would have no
        // entry to return.
        if (!asked)
            return;
        const RecordedRequest request = server.lastRequest();
        QCOMPARE(request.path, "/" + BillPath);
        QCOMPARE(request.formNames(),
                 (QStringList{"communityid", "accountid", "addressid", "billpaydate"}));
        QCOMPARE(request.formValue("addressid"), "ADDR9");
        // The pay date is the time of the test clock, not that of the machine.
        QCOMPARE(request.formValue("billpaydate"), "2026-12-15 17:00:00");
    }
};

QTEST_GUILESS_MAIN(BillRecheckTest)
#include "BillRecheckTest.moc"
