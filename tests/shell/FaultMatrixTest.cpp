// Every request that moves money or changes the service's data, sent through the counter's own
// screens into every network fault we can make on loopback: what the clerk is told, what the
// payment journal keeps and how many requests reached the server. The table goes to the log.
#include "BackgroundDoorController.h"
#include "OtherFeeFixture.h"
#include "RecordingReceiptOutput.h"
#include "access/ControllerTestTab.h"
#include "access/DoorAccessTab.h"
#include "access/NoticeTable.h"
#include "billing/ManagementFeeSheet.h"
#include "patrol/PatrolUpload.h"
#include "support/FaultyHttpsServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <functional>

using namespace std::chrono_literals;
using kestrum::tls::CertificateFault;

namespace {

// The counter gives up on a request after this long; a hang costs no more.
constexpr auto kTimeout = 2s;

// What a fault leaves of the request: nothing sent, sent and its answer lost, sent and answered
// (late or in pieces), or sent and answered with something that is not a reply.
enum class Fate { NotSent, ReplyLost, Answered, Unreadable };

// The defaults describe a healthy server, so an entry names just what it breaks. The later members
// configure the faulty server or the address; fate alone decides which checks the test makes
// afterwards.
struct Fault {
    QString name;
    Fate fate;
    ReplyFault reply = ReplyFault::None;
    CertificateFault certificate = CertificateFault::None;
    bool tls10Only = false;
    bool closedPort = false;
    bool unexpectedForm = false;
};

// The fate of a fault follows from how far the request got. Refused connections and failed
// handshakes come before the first byte of the request, so they are NotSent. HTTP 500 counts as
// ReplyLost although an answer arrives: the request was received, and the status does not tell
// whether the payment was booked.
const QList<Fault>& faults() {
    static const QList<Fault> all{
        {.name = "refused connection", .fate = Fate::NotSent, .closedPort = true},
        {.name = "silent until the time-out", .fate = Fate::ReplyLost, .reply = ReplyFault::Silent},
        {.name = "slow reply inside the time-out",
         .fate = Fate::Answered,
         .reply = ReplyFault::Slow},
        {.name = "reply in one-byte pieces",
         .fate = Fate::Answered,
         .reply = ReplyFault::OneBytePieces},
        {.name = "reply cut at half", .fate = Fate::ReplyLost, .reply = ReplyFault::CutAtHalf},
        {.name = "reset after the request",
         .fate = Fate::ReplyLost,
         .reply = ReplyFault::ResetAfterRequest},
        {.name = "HTTP 500", .fate = Fate::ReplyLost, .reply = ReplyFault::ServerError},
        {.name = "reply not in the expected form",
         .fate = Fate::Unreadable,
         .unexpectedForm = true},
        {.name = "expired certificate",
         .fate = Fate::NotSent,
         .certificate = CertificateFault::Expired},
        {.name = "certificate for another host",
         .fate = Fate::NotSent,
         .certificate = CertificateFault::WrongHost},
        {.name = "self-signed certificate",
         .fate = Fate::NotSent,
         .certificate = CertificateFault::SelfSigned},
        {.name = "certificate from an unknown root",
         .fate = Fate::NotSent,
         .certificate = CertificateFault::UnknownRoot},
        {.name = "intermediate certificate missing",
         .fate = Fate::NotSent,
         .certificate = CertificateFault::MissingIntermediate},
        {.name = "TLS 1.0 only", .fate = Fate::NotSent, .tls10Only = true},
    };
    return all;
}

const QString kFeePayPath = QStringLiteral("pc_managefeepay4_pay.php");
const QString kNoticesPath = QStringLiteral("app_getNotify.php");
// Stands in for the service's own "out=..." text in the Unreadable case: it arrives complete, but
// it holds neither an acceptance nor a refusal.
const QByteArray kProxyPage = "<html><body><h1>502 Bad Gateway</h1></body></html>";

// One pending door notice for card 3512001.
const QByteArray kOneNotice =
    "out=Y\n[{\"UserId\":111,\"CardNo\":\"3512001\",\"UserName\":\"王志明\",\"VoiceKind\":0,"
    "\"UserPwd\":\"5820\",\"id\":11,\"Notify1\":1,\"Notify2\":0,\"Notify3\":0}]";

// The counter signed in with a bill on the fee page, a door controller on loopback and
// receipts recorded; the scripted service accepts every payment.
struct MatrixCounter : OtherFeeFixture {
    RecordingReceiptOutput output;
    devices::BackgroundDoorController controller;
    QStringList patrolLog;

    // The base class is constructed before the members, so it gets the address of output before
    // output itself exists. The base constructors may keep that pointer but must not call through
    // it.
    MatrixCounter()
        : OtherFeeFixture(QStringLiteral("/nonexistent/drawer"), kItems, &output) {
        output.printFromPreview = true;
        server.reply(kFeePayPath, "out=Y,PAY1");
        form->TabSheet4()->Edit8->setText(QStringLiteral("127.0.0.1"));
        form->TabSheet4()->Edit9->setText(QString::number(controller.port()));
    }

    // Six months at 0.95 on the management fee, as the clerk enters it in the rule grid.
    void addDiscountRule() {
        // The "discount rule added" request has no other step than this function, so its request
        // leaves from within these table calls. The deletion test calls it too, as preparation
        // while the working service still answers.
        DiscountRuleTable& rules = form->state().ClientDataSet1;
        rules.Append();
        rules.FieldByName(DiscountRuleTable::kMonths).SetText(QStringLiteral("6"));
        rules.FieldByName(DiscountRuleTable::kRate).SetText(QStringLiteral("0.95"));
        rules.FieldByName(DiscountRuleTable::kKind).SetText(QStringLiteral("1"));
        rules.Post();
    }

    // Leaves an accepted payment behind, which the cancel and print-number requests start from.
    // The scan has to come first, since it loads the bill that the button pays.
    void payFeeInCash() {
        scanBarcode(QStringLiteral("A00911512"));
        pay(tab().BitBtn5);
    }
};

// A request under test: how the counter gets ready for it with a working service, the clerk's
// press that sends it, and what the clerk then sees.
struct Request {
    QString name;
    QString path;
    QByteArray reply; // the service's answer when all goes well
    // Empty for requests that the payment journal does not keep; the test then skips the journal
    // checks and prints "n/a" in that column.
    std::optional<JournalOperation> journalled;
    // Empty where success shows the clerk nothing. QString::contains finds an empty text in every
    // string, so a check that the success text is absent has to ask isEmpty as well.
    QString success; // in what the clerk sees when it went through
    std::function<void(MatrixCounter&)> prepare;
    std::function<void(MatrixCounter&)> send;
    std::function<QString(MatrixCounter&)> seen;
};

// Joins the dialogs into one string, so that the checks can search for a phrase without knowing
// how many dialogs came up or in which order.
QString dialogsSeen(MatrixCounter& counter) {
    return counter.dialogs.texts().join(QStringLiteral(" | "));
}

const QList<Request>& requests() {
    static const QList<Request> all{
        {"management-fee posting", kFeePayPath, "out=Y,PAY2", JournalOperation::FeePosting,
         "交易成功！", [](MatrixCounter& c) { c.scanBarcode(QStringLiteral("A00911512")); },
         [](MatrixCounter& c) { c.pay(c.tab().BitBtn5); }, dialogsSeen},
        {"other-fee posting", kOtherPayPath, "out=Y,OTHER1,A棟3樓,中正路1號,王大明,陳小姐,備註",
         JournalOperation::OtherFeePosting, "交易成功！",
         [](MatrixCounter& c) {
             c.press("BitBtn18");
             c.tick(0);
         },
         [](MatrixCounter& c) { c.pay(c.tab().BitBtn5); }, dialogsSeen},
        {"cancel", "app_CancelPay.php", "out=Y,交易已取消", JournalOperation::Cancel,
         "交易取消成功！", [](MatrixCounter& c) { c.payFeeInCash(); },
         [](MatrixCounter& c) { c.pay(c.tab().BitBtn17); }, dialogsSeen},
        {"print number", "app_PrintNo.php", "out=Y,P0042", JournalOperation::PrintNumber,
         "receipt printed", [](MatrixCounter& c) { c.payFeeInCash(); },
         [](MatrixCounter& c) { QTest::mouseClick(c.tab().BitBtn10, Qt::LeftButton); },
         [](MatrixCounter& c) {
             // A print that went through shows in the recorded receipts and not in a dialog. A
             // fixed phrase stands for it, so that the same text search serves this request as it
             // does the others.
             return dialogsSeen(c) +
                    (c.output.receipts.isEmpty() ? QString() : QStringLiteral("receipt printed"));
         }},
        {"discount rule added", "pc_manageFeeDiscount.php", "out=Y\n42", std::nullopt, "",
         [](MatrixCounter&) {}, [](MatrixCounter& c) { c.addDiscountRule(); }, dialogsSeen},
        {"discount rule deleted", "pc_manageFeeDiscount.php", "out=Y\n折扣規則已刪除", std::nullopt,
         "", [](MatrixCounter& c) { c.addDiscountRule(); },
         [](MatrixCounter& c) { c.form->state().ClientDataSet1.Delete(); }, dialogsSeen},
        {"door notice reported", "app_setNotify.php", "out=Y,門禁通知已回報", std::nullopt,
         "設碼成功！", [](MatrixCounter&) {},
         [](MatrixCounter& c) { QTest::mouseClick(c.form->TabSheet5()->Button7, Qt::LeftButton); },
         [](MatrixCounter& c) {
             // The result of a door report is written into the remark column of the notice table,
             // so the remarks are collected from the rows and added to the dialog texts.
             NoticeTable& notices = c.form->state().fd_Notify_;
             QString remarks;
             for (qsizetype row = 0; row < notices.RecordCount(); ++row)
                 remarks += notices.FieldAtPosition(notices.FieldIndex(NoticeTable::remark), row)
                                .AsString();
             return dialogsSeen(c) + remarks;
         }},
        {"patrol upload", "app_setNFC.php", "out=Y,已登錄", std::nullopt, "巡邏上傳成功",
         [](MatrixCounter&) {},
         [](MatrixCounter& c) {
             // The upload is called directly instead of through a button. It reports line by line
             // through the callback, which collects the lines in patrolLog for the check on what
             // was seen.
             PatrolPlaces places;
             places.set(QStringLiteral("E51234"), QDateTime(QDate(2018, 9, 22), QTime(14, 35)));
             PatrolUpload(c.service, c.session)
                 .UploadPatrolRecords(places, [&c](const QString& line) { c.patrolLog << line; });
         },
         [](MatrixCounter& c) { return dialogsSeen(c) + c.patrolLog.join(u' '); }},
    };
    return all;
}

// The switch has no default case, so that a compiler with switch warnings can point out an
// enumerator added later. The return after it is reached just for a value outside the enumeration.
QString outcomeName(JournalOutcome outcome) {
    switch (outcome) {
    case JournalOutcome::Pending:
        return QStringLiteral("pending");
    case JournalOutcome::Accepted:
        return QStringLiteral("accepted");
    case JournalOutcome::Refused:
        return QStringLiteral("refused");
    case JournalOutcome::Unknown:
        return QStringLiteral("unknown");
    case JournalOutcome::Recorded:
        return QStringLiteral("recorded");
    }
    return {};
}

// Listening without a port number lets the system pick a free one. The probe closes when the
// function returns, so the number belongs to a port that nobody listens on and a connection to it
// is refused.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The client trusts the scripted service's CA and the faulty server's, as one file.
QString trustBoth(const QTemporaryDir& folder, const QString& first, const QString& second) {
    // PEM certificates can simply be written one after the other into one file. Both are needed
    // because these transport settings stay in force when the test goes back to the working
    // service at its end.
    const QString path = folder.filePath(QStringLiteral("trusted.pem"));
    QFile bundle(path);
    bundle.open(QIODevice::WriteOnly);
    for (const QString& part : {first, second}) {
        QFile file(part);
        file.open(QIODevice::ReadOnly);
        bundle.write(file.readAll());
    }
    // The destructor of bundle flushes and closes the file on return, so the caller finds it
    // complete.
    return path;
}

// Keeps a matrix row on one line of the log even when a dialog text has line breaks.
QString oneLine(QString text) {
    return text.replace(u'\n', u' ');
}

} // namespace

// QFETCH and addColumn need both types known to the meta-type system. The macro specialises a Qt
// template, so it has to stand outside the anonymous namespace and after the complete types.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Request)

class FaultMatrixTest : public QObject {
    Q_OBJECT

    QStringList m_table;

private slots:
    void faultMeetsRequest_data();
    void faultMeetsRequest();
    void cleanupTestCase();
};

// Crosses the two lists: 14 faults with 8 requests give 112 rows, so one more fault adds eight.
// The row name joins both names and can be used to run a single combination.
void FaultMatrixTest::faultMeetsRequest_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Request>("request");
    for (const Fault& fault : faults())
        for (const Request& request : requests())
            QTest::addRow("%s / %s", qPrintable(fault.name), qPrintable(request.name))
                << fault << request;
}

// Prepares the counter with the working service, points it to the faulty one, makes the press, and
// then compares the dialogs, the journal and the server's count with the fate of the fault. At the
// end it goes back to the working service to show that the counter was not left stuck.
void FaultMatrixTest::faultMeetsRequest() {
    QFETCH(Fault, fault);
    QFETCH(Request, request);

    MatrixCounter counter;
    request.prepare(counter);
    // A failed check inside a helper leaves only that helper, so the test has to ask for itself
    // whether the preparation failed.
    if (QTest::currentTestFailed())
        return;

    FaultyServerSetup setup;
    setup.certificate = fault.certificate;
    setup.tls10Only = fault.tls10Only;
    setup.faultedPath = request.path;
    setup.fault = fault.reply;
    // Has to stay below kTimeout: a slow reply after more than 2 s would be a lost one, not an
    // answered one.
    setup.delay = 700ms;
    // During the press the faulty server takes the place of the whole service, so paths other than
    // the faulted one need bodies too. The door report, for one, needs a notice to report.
    for (const Request& each : requests())
        setup.bodies[each.path] = each.reply;
    setup.bodies[kNoticesPath] = kOneNotice;
    // Replaces the good reply stored by the loop above, so it has to come after the loop.
    if (fault.unexpectedForm)
        setup.bodies[request.path] = kProxyPage;
    FaultyHttpsServer faulty(setup);
    QTemporaryDir folder;
    counter.service.setTransportSettings(
        {trustBoth(folder, counter.server.caFile(), faulty.caFile()), kTimeout, kTimeout});
    // The address is kept for the last part of the test. With a closed port the faulty server is
    // never contacted, so its counters stay at zero, just as the NotSent checks expect.
    const QString workingService = counter.session.ServiceBaseUrl;
    counter.session.ServiceBaseUrl = fault.closedPort
                                         ? QStringLiteral("https://127.0.0.1:%1/").arg(closedPort())
                                         : faulty.baseUrl();
    // Cancel and print number have already paid a bill by now. The dialogs of that payment must
    // not be taken for the outcome of the press.
    counter.dialogs.clear();
    // The journal check below asks for growth by one row, so rows of the same operation left by
    // the preparation would do no harm.
    const qsizetype journalledBefore =
        request.journalled ? counter.journalOf(*request.journalled).size() : 0;

    QElapsedTimer elapsed;
    elapsed.start();
    request.send(counter);
    QTest::qWait(200); // anything the press left queued
    const qint64 milliseconds = elapsed.elapsed();

    const QString seen = oneLine(request.seen(counter));
    const int counted = faulty.requestsToFaultedPath();
    QString journalRow = QStringLiteral("n/a");
    std::optional<JournalRecord> row;
    if (request.journalled) {
        const QList<JournalRecord> rows = counter.journalOf(*request.journalled);
        QCOMPARE(rows.size(), journalledBefore + 1); // written once, before it was sent
        row = rows.back();
        // The service's id follows the outcome when there is one, as in "accepted PAY2" for an
        // answered fee posting.
        journalRow = outcomeName(row->outcome) +
                     (row->serviceId.isEmpty() ? QString() : u' ' + row->serviceId);
    }
    // Stored before the checks on the fate, because a failed QVERIFY2 or QCOMPARE leaves the
    // function at once. A combination that fails there still appears in the printed table.
    m_table << QStringList{fault.name.leftJustified(32), request.name.leftJustified(22),
                           journalRow.leftJustified(14), QString::number(counted), seen}
                   .join(QStringLiteral(" | "));

    // Holds for all fates: a repeat after a lost reply could book the same payment twice.
    QVERIFY2(counted <= 1, "the counter never sends a request twice");
    // With the 2 s time-out the limit is 4500 ms, and that includes the 200 ms of waiting after
    // the press.
    QVERIFY2(milliseconds < std::chrono::milliseconds(kTimeout).count() + 2500,
             qPrintable(QStringLiteral("took %1 ms").arg(milliseconds)));
    switch (fault.fate) {
    case Fate::NotSent:
        // The connection or the handshake failed before the request was written, so the counter
        // knows that nothing was booked. It must report a connection error without calling the
        // outcome unknown, and the journal row ends as Refused.
        QCOMPARE(faulty.bytesReceived(), qint64(0));
        QCOMPARE(counted, 0);
        QVERIFY2(seen.contains(QStringLiteral("連線錯誤：")), qPrintable(seen));
        QVERIFY2(!seen.contains(QStringLiteral("結果不明")), qPrintable(seen));
        if (row)
            QCOMPARE(row->outcome, JournalOutcome::Refused);
        break;
    case Fate::ReplyLost:
        // The server did get the request, so the service may have acted on it. Neither success nor
        // refusal may be claimed, and for journalled requests the clerk must be told that the
        // outcome is unknown.
        QCOMPARE(counted, 1);
        QVERIFY2(seen.contains(QStringLiteral("連線錯誤：")), qPrintable(seen));
        QVERIFY2(!seen.contains(request.success) || request.success.isEmpty(), qPrintable(seen));
        if (row) {
            QCOMPARE(row->outcome, JournalOutcome::Unknown);
            QVERIFY2(seen.contains(QStringLiteral("結果不明")), qPrintable(seen));
        }
        break;
    case Fate::Answered:
        QCOMPARE(counted, 1);
        // A reply that is late or in pieces has to look like a normal one. For the discount rules
        // the success text is empty and the next check passes by itself, so this one carries the
        // weight.
        QVERIFY2(!seen.contains(QStringLiteral("錯誤")), qPrintable(seen));
        QVERIFY2(seen.contains(request.success), qPrintable(seen));
        if (row)
            QCOMPARE(row->outcome, JournalOutcome::Accepted);
        break;
    case Fate::Unreadable:
        QCOMPARE(counted, 1);
        // The connection worked here, so no connection error is asked for. What matters is that a
        // page that cannot be read is not shown as success and leaves the journal row Unknown.
        QVERIFY2(request.success.isEmpty() || !seen.contains(request.success), qPrintable(seen));
        if (row) {
            QCOMPARE(row->outcome, JournalOutcome::Unknown);
            QVERIFY2(seen.contains(QStringLiteral("結果不明")), qPrintable(seen));
        }
        break;
    }

    // Usable again at once: the next bill is found and can be paid.
    counter.session.ServiceBaseUrl = workingService;
    // Without this the bill query made during the preparation could satisfy the check below, even
    // if the new scan sent nothing.
    counter.server.clearRequests();
    // The bill is scanned for the fee sheet, whichever page the request under test has used.
    counter.tab().PageControl3->setCurrentWidget(counter.tab().TabSheet10);
    counter.scanBarcode(QStringLiteral("A00911512"));
    QVERIFY(!counter.requestsTo(QStringLiteral("pc_managefeepay4_getData.php")).empty());
    QTRY_VERIFY_WITH_TIMEOUT(counter.tab().BitBtn5->isEnabled(), 2000);
}

// Runs once after the last row. The widths 32, 22 and 14 repeat those used for the rows, so they
// have to change together.
void FaultMatrixTest::cleanupTestCase() {
    const QString heading =
        QStringList{QStringLiteral("fault").leftJustified(32),
                    QStringLiteral("request").leftJustified(22),
                    QStringLiteral("journal row").leftJustified(14), QStringLiteral("requests"),
                    QStringLiteral("what the clerk saw")}
            .join(QStringLiteral(" | "));
    // The texts are passed as arguments and not as the format, so a percent sign in a dialog text
    // is printed as it stands.
    qInfo("\n%s\n%s", qPrintable(heading), qPrintable(m_table.join(u'\n')));
}

QTEST_MAIN(FaultMatrixTest)
#include "FaultMatrixTest.moc"
