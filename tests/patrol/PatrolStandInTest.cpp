/*
 * Runs the real upload against a running service over its own certificates and checks what stays
 * in the list after a refusal. One touch is sent first from a separate list, so that the service
 * already has it when the same touch comes again among three. The result is checked from both
 * sides: the entries and lines on the client, and the requests in the service's log.
 */
#include "ServiceUnderTest.h"
#include "patrol/PatrolUpload.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"

#include <QTest>

namespace {

const QDateTime Round(QDate(2024, 9, 15), QTime(8, 0));

int uploadsLogged(const std::string& log) {
    int count = 0;
    // Each search starts one character past the last hit, so a hit is not counted twice. The total
    // equals the number of uploads as long as the service logs the page name once per request.
    for (std::size_t at = log.find("app_setNFC.php"); at != std::string::npos;
         at = log.find("app_setNFC.php", at + 1))
        ++count;
    return count;
}

} // namespace

// The upload against the stand-in service, which refuses a touch it already has.
class PatrolStandInTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before the tests and skips them if it fails. The certificate paths it
    // stores are needed by every ServiceUnderTest built from the template.
    void initTestCase() {
        QVERIFY(m_template.isValid());
        m_certificates = ServiceUnderTest::prepareTemplate(m_template.path().toStdString());
    }

    // A touch that went up from another counter is refused; the other two are taken. Only the
    // refused one stays, and the next upload sends it alone.
    void refusedPartWayKeepsExactlyWhatWasNotTaken() {
        ServiceUnderTest standIn(m_template.path().toStdString(), m_certificates);
        SessionInfo session;
        session.ServiceBaseUrl = standIn.baseUrl();
        session.CommunityId = QStringLiteral("1");
        session.CompanyId = QStringLiteral("1");
        session.AccountId = QStringLiteral("1");
        const ServiceClient service(session, {standIn.caFile()});
        const PatrolUpload upload(service, session);

        PatrolPlaces earlier;
        // Same tag, time and account as the second touch below, which is what makes the service
        // see a repeat.
        earlier.set(QStringLiteral("031234"), Round.addSecs(600));
        QStringList log;
        const auto keep = [&log](const QString& line) { log << line; };
        QCOMPARE(upload.UploadPatrolRecords(earlier, keep), 0);

        PatrolPlaces places;
        places.set(QStringLiteral("E51234"), Round);
        places.set(QStringLiteral("031234"), Round.addSecs(600));
        places.set(QStringLiteral("E50001"), Round.addSecs(1200));
        log.clear();
        QCOMPARE(upload.UploadPatrolRecords(places, keep), 1);
        QCOMPARE(log, (QStringList{
                          "巡邏上傳成功（E51234）：已登錄 E51234 於 2024-09-15 08:00 的巡邏紀錄",
                          "巡邏上傳失敗（031234）：此筆巡邏紀錄已經上傳過。",
                          "巡邏上傳成功（E50001）：已登錄 E50001 於 2024-09-15 08:20 的巡邏紀錄"}));
        // The refused touch keeps its time of 08:10 and is now marked as held back.
        QCOMPARE(places.entries(),
                 (QList<PatrolPlaces::Entry>{{"031234", Round.addSecs(600), true}}));
        // One upload from the earlier list plus three from this one. A refusal does not stop the
        // run, or E50001 would be missing.
        QCOMPARE(uploadsLogged(standIn.log()), 4);

        log.clear();
        QCOMPARE(upload.UploadPatrolRecords(places, keep), 1);
        QCOMPARE(log, QStringList{"巡邏上傳失敗（031234）：此筆巡邏紀錄已經上傳過。"});
        const std::string serviceLog = standIn.log();
        QCOMPARE(uploadsLogged(serviceLog), 5);
        // 0000201268 is tag 031234 and 0015007745 is E50001, the last one sent in the previous
        // run. The refused tag appearing after it shows that the fifth request was the refused
        // touch.
        QVERIFY2(serviceLog.rfind("0000201268") > serviceLog.rfind("0015007745"),
                 serviceLog.c_str());
    }

private:
    QTemporaryDir m_template;
    kestrum::tls::CertificatePaths m_certificates;
};

QTEST_GUILESS_MAIN(PatrolStandInTest)
#include "PatrolStandInTest.moc"
