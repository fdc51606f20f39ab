/*
 * Checks the upload against a local HTTPS server with scripted replies: what is posted, which
 * touches leave the list and what each log line says. Every test builds its own UploadFixture, so
 * no requests, replies or log lines carry over. Replies are set before the run, and the list, the
 * log and the recorded requests are compared after it. The number returned by the upload is the
 * number of touches still in the list.
 */
#include "patrol/PatrolUpload.h"

#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/TestSession.h"

#include <QTest>

namespace {

const QDateTime Touch(QDate(2018, 9, 22), QTime(14, 35));
const QString Path = QStringLiteral("app_setNFC.php");

// Three touches: a checkpoint, a guard's card and a second checkpoint.
PatrolPlaces threeTouches() {
    // The times are 14:35, 14:36 and 14:37, a minute apart, so a touch sent with another one's
    // time would show.
    PatrolPlaces places;
    places.set(QStringLiteral("E51234"), Touch);
    places.set(QStringLiteral("031234"), Touch.addSecs(60));
    places.set(QStringLiteral("E50001"), Touch.addSecs(120));
    return places;
}

// Members are built in the order declared: the client needs the session, and the upload needs
// both. Moving session below them would hand out a reference to an object not yet built.
struct UploadFixture {
    HttpsTestServer server;
    SessionInfo session;
    ServiceClient service{session};
    PatrolUpload upload{service, session};
    QStringList log;

    UploadFixture() {
        signInToTestCommunity(session, service, server);
        // Set after the upload object was built, yet the posted form must contain CO1. The upload
        // therefore has to read the session when it runs, not copy it at construction.
        session.CompanyId = QStringLiteral("CO1");
    }
    qsizetype run(PatrolPlaces& places) {
        // Lines are added to the same log on every run, so a test that runs twice clears it in
        // between.
        return upload.UploadPatrolRecords(places, [this](const QString& line) { log << line; });
    }
    QStringList sentPlaceIds() const {
        // In the order the server recorded the requests, which lets a test check the order of
        // sending too.
        QStringList ids;
        for (const RecordedRequest& request : server.requests())
            ids << request.formValue(QStringLiteral("placeid"));
        return ids;
    }
};

} // namespace

class PatrolUploadTest : public QObject {
    Q_OBJECT

private slots:
    void eachEntryPostedOnceInListOrder();
    void onlyWhatTheServiceTookLeavesTheList_data();
    void onlyWhatTheServiceTookLeavesTheList();
    void secondUploadSendsOnlyWhatWasKept();
    void unreachableServiceKeepsEverything();
};

void PatrolUploadTest::eachEntryPostedOnceInListOrder() {
    UploadFixture fixture;
    fixture.server.reply(Path, "out=Y,已登錄");
    PatrolPlaces places = threeTouches();
    QCOMPARE(fixture.run(places), 0);
    QVERIFY(places.isEmpty());
    const std::vector<RecordedRequest> requests = fixture.server.requests();
    QCOMPARE(requests.size(), size_t(3));
    QCOMPARE(requests.front().method, QStringLiteral("POST"));
    // The reply is registered without the leading slash, but the recorded path has it.
    QCOMPARE(requests.front().path, "/" + Path);
    QCOMPARE(requests.front().form,
             (std::vector<std::pair<QString, QString>>{{"communityid", "C01"},
                                                       {"companyid", "CO1"},
                                                       {"accountid", "A001"},
                                                       {"placeid", "0015012404"},
                                                       {"checkTime", "2018-09-22 14:35"}}));
    // Only the first form is compared in full. The place IDs cover the other two requests and show
    // that none was sent twice or out of order.
    QCOMPARE(fixture.sentPlaceIds(), (QStringList{"0015012404", "0000201268", "0015007745"}));
    QCOMPARE(fixture.log,
             (QStringList{"巡邏上傳成功（E51234）：已登錄", "巡邏上傳成功（031234）：已登錄",
                          "巡邏上傳成功（E50001）：已登錄"}));
}

void PatrolUploadTest::onlyWhatTheServiceTookLeavesTheList_data() {
    // One reply for each touch, in list order. The text before the comma decides whether the touch
    // leaves the list, and the text after it goes into the log line.
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QString>("secondLine");
    QTest::newRow("the second refused")
        << QList<QByteArray>{"out=Y,好", "out=N,此筆巡邏紀錄已經上傳過。", "out=Y,好"}
        << QStringList{"031234"} << "巡邏上傳失敗（031234）：此筆巡邏紀錄已經上傳過。";
    QTest::newRow("the first and last refused")
        << QList<QByteArray>{"out=N,忙碌中", "out=Y,好", "out=N,忙碌中"}
        << QStringList{"E51234", "E50001"} << "巡邏上傳成功（031234）：好";
    // An empty message is still a proper refusal: the line ends after the colon, without the
    // connection error that an empty reply gives in the next row.
    QTest::newRow("a refusal without a message")
        << QList<QByteArray>{"out=Y,好", "out=N,", "out=Y,好"} << QStringList{"031234"}
        << "巡邏上傳失敗（031234）：";
    // A reply that says nothing may come from a service that stored the touch or not: the touch
    // is kept, and the service refuses a touch it already has.
    QTest::newRow("an empty reply")
        << QList<QByteArray>{"out=Y,好", "", "out=Y,好"} << QStringList{"031234"}
        << "巡邏上傳失敗（031234）：連線錯誤：服務的回覆是空的";
    QTest::newRow("every one refused")
        << QList<QByteArray>{"out=N,停機", "out=N,停機", "out=N,停機"}
        << QStringList{"E51234", "031234", "E50001"} << "巡邏上傳失敗（031234）：停機";
}

void PatrolUploadTest::onlyWhatTheServiceTookLeavesTheList() {
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QStringList, kept);
    QFETCH(QString, secondLine);
    UploadFixture fixture;
    fixture.server.replySequence(Path, {replies.begin(), replies.end()});
    PatrolPlaces places = threeTouches();
    QCOMPARE(fixture.run(places), kept.size());
    QStringList keys;
    for (const PatrolPlaces::Entry& entry : places.entries()) {
        keys << entry.key;
        // Whatever is left after a run has been offered to the service, so it must be held back. A
        // later touch of the same tag then cannot overwrite its time.
        QVERIFY(entry.heldBack);
    }
    QCOMPARE(keys, kept);
    // Three lines in every row, even when the first touch is refused: each touch is tried once and
    // reported once.
    QCOMPARE(fixture.log.size(), 3);
    QCOMPARE(fixture.log.at(1), secondLine);
}

// The kept touch goes up again with its own time, and nothing the service took goes twice.
void PatrolUploadTest::secondUploadSendsOnlyWhatWasKept() {
    UploadFixture fixture;
    // One sequence serves both runs: the first three replies answer the first run, and the fourth
    // waits for the touch sent again.
    fixture.server.replySequence(Path, {"out=Y,好", "out=N,忙碌中", "out=Y,好", "out=Y,補登"});
    PatrolPlaces places = threeTouches();
    QCOMPARE(fixture.run(places), 1);
    // Forgets the three recorded requests so that the count below covers the second run alone. The
    // reply sequence carries on from where it was.
    fixture.server.clearRequests();
    fixture.log.clear();

    QCOMPARE(fixture.run(places), 0);
    QVERIFY(places.isEmpty());
    QCOMPARE(fixture.server.requests().size(), size_t(1));
    QCOMPARE(fixture.server.lastRequest().formValue(QStringLiteral("placeid")),
             QStringLiteral("0000201268"));
    // 14:36 is the time of the touch itself, one minute after the first, and not the time of the
    // second upload.
    QCOMPARE(fixture.server.lastRequest().formValue(QStringLiteral("checkTime")),
             QStringLiteral("2018-09-22 14:36"));
    QCOMPARE(fixture.log, QStringList{"巡邏上傳成功（031234）：補登"});
}

void PatrolUploadTest::unreachableServiceKeepsEverything() {
    UploadFixture fixture;
    // A port nobody listens on: a test server's, once it has stopped.
    {
        HttpsTestServer stopped;
        // The address is taken while the server is still up, and the closing brace then destroys
        // the server. The fixture was already set up with its own server, so only the upload meets
        // the dead port.
        fixture.session.ServiceBaseUrl = stopped.baseUrl();
    }
    PatrolPlaces places = threeTouches();
    // The first failed connection does not end the run or throw out of it: all three are tried,
    // logged and kept.
    QCOMPARE(fixture.run(places), 3);
    QCOMPARE(fixture.log.size(), 3);
    // Both parts are required, since a refusal by the service starts the same way but lacks the
    // connection error. The text after it is left open.
    for (const QString& line : fixture.log)
        QVERIFY2(line.startsWith(QStringLiteral("巡邏上傳失敗（")) &&
                     line.contains(QStringLiteral("：連線錯誤：")),
                 qPrintable(line));
}

QTEST_GUILESS_MAIN(PatrolUploadTest)
#include "PatrolUploadTest.moc"
