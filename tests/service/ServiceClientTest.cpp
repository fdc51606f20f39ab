/*
 * Drives ServiceClient against a local HTTPS server that plays the service, and checks both sides
 * of the exchange: the request as the server recorded it and the ServiceReply the caller gets. A
 * test registers a reply for a path, sends a POST or GET through a freshly built client, then
 * compares fields. Failures arrive as ordinary replies whose first field is "N", so the tests also
 * check outcomeUnknown(), which tells a request that may have taken effect from one that never
 * went out. The server and session are shared by the slots, and init() resets them before every
 * run.
 */
#include "service/ServiceClient.h"

#include "service/FormFields.h"
#include "service/ServiceReply.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/PeakMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The test server's certificate is accepted only because its CA file is named here; the
// "untrusted" case below clears that name and expects a failure. The two-second limits keep a
// stuck request from holding up the run.
TransportSettings trusting(const HttpsTestServer& server) {
    TransportSettings settings;
    settings.extraCaFile = server.caFile();
    settings.connectTimeout = 2s;
    settings.totalTimeout = 2s;
    return settings;
}

} // namespace

class ServiceClientTest : public QObject {
    Q_OBJECT

    HttpsTestServer m_server;
    SessionInfo m_session;

    // Built anew on each call, so it works with the base URL that init() has just put into the
    // session.
    ServiceClient client() const { return ServiceClient(m_session, trusting(m_server)); }

private slots:
    // Qt Test calls this before every data row, not just every slot. Clearing the recorded
    // requests lets a test demand exactly one request, or none, without counting those of earlier
    // rows.
    void init() {
        m_session.ServiceBaseUrl = m_server.baseUrl();
        m_server.clearRequests();
    }

    void splitsTheReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three fields")
            << QByteArray("out=Y,7,abc") << kComma << QStringList{"Y", "7", "abc"};
        // An empty field in the middle is kept, but the empty piece after a trailing separator is
        // dropped: "Y,,3," gives three fields, not four.
        QTest::newRow("empty middle, trailing separator")
            << QByteArray("out=Y,,3,") << kComma << QStringList{"Y", "", "3"};
        // A text with no separator in it is put behind an "N", so that callers find the refusal in
        // field 0 and its message in field 1.
        QTest::newRow("no separator becomes a refusal")
            << QByteArray("out=帳號或密碼錯誤") << kComma << QStringList{"N", "帳號或密碼錯誤"};
        // The expected text fits a cut at the marker's index plus its four characters: not found
        // is -1, and -1 + 4 = 3, which leaves "def". In the row with "<html>" the marker is at 6,
        // so reading starts at 10.
        QTest::newRow("no marker drops three characters")
            << QByteArray("abcdef") << kComma << QStringList{"N", "def"};
        QTest::newRow("marker alone") << QByteArray("out=") << kComma << QStringList{"N"};
        QTest::newRow("text before the marker")
            << QByteArray("<html>out=Y,1") << kComma << QStringList{"Y", "1"};
        // With a line feed as separator, the commas inside the JSON do not split it.
        QTest::newRow("JSON after a line feed")
            << QByteArray("out=Y\n[{\"id\":\"1\",\"name\":\"A棟\"}]") << kLineFeed
            << QStringList{"Y", "[{\"id\":\"1\",\"name\":\"A棟\"}]"};
        QTest::newRow("no line feed") << QByteArray("out=Y") << kLineFeed << QStringList{"N", "Y"};
        // Here a separator is present, so no "N" is added, and the one field left is empty.
        // Compare the marker alone, which gives just "N".
        QTest::newRow("marker and a lone separator")
            << QByteArray("out=,") << kComma << QStringList{""};
        QTest::newRow("empty body")
            << QByteArray() << kComma << QStringList{"N", "連線錯誤：服務的回覆是空的"};
        QTest::newRow("invalid UTF-8") << QByteArray("out=Y,\xff\xfe,1") << kComma
                                       << QStringList{"N", "連線錯誤：回覆不是有效的 UTF-8 文字"};
        // Once read as a whole reply without the cut-off character.
        QTest::newRow("a character cut off at the end")
            << QByteArray("out=Y,管理處").chopped(1) << kComma
            << QStringList{"N", "連線錯誤：回覆不是有效的 UTF-8 文字"};
    }
    void splitsTheReply() {
        QFETCH(QByteArray, body);
        QFETCH(QChar, separator);
        QFETCH(QStringList, expected);
        m_server.reply(QStringLiteral("op.php"), body);

        const ServiceReply posted =
            client().ServicePost(QStringLiteral("op.php"), FormFields{{"a", "1"}}, separator);
        QCOMPARE(posted.fields(), expected);
        // Asking for the field just past the end gives an empty string, so callers may read an
        // optional field without checking the count first.
        QCOMPARE(posted.field(expected.size()), QString());

        // The same registered reply answers this request too, as the server looks it up by path
        // without the query. GET and POST must split it alike.
        const ServiceReply got = client().ServiceGet(QStringLiteral("op.php?x=1"), separator);
        QCOMPARE(got.fields(), expected);
    }

    void encodesTheFormInOrder() {
        m_server.reply(QStringLiteral("app_login4.php"), "out=Y,1");
        // Setting a name again changes its value but keeps its first place, so businessno stays in
        // front with the later number. Setting a null string removes the field altogether.
        FormFields fields;
        fields.set(QStringLiteral("businessno"), QStringLiteral("12345678"));
        fields.set(QStringLiteral("account"), QStringLiteral("王 小明*-._&="));
        fields.set(QStringLiteral("dropped"), QStringLiteral("x"));
        fields.set(QStringLiteral("password"), QStringLiteral("pw"));
        fields.set(QStringLiteral("dropped"), QString());
        fields.set(QStringLiteral("businessno"), QStringLiteral("87654321"));

        client().ServicePost(QStringLiteral("app_login4.php"), fields, kComma);

        const RecordedRequest request = m_server.lastRequest();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QCOMPARE(request.path, QStringLiteral("/app_login4.php"));
        // Form encoding, not plain percent encoding: a space becomes "+", the characters "*-._"
        // stay as they are, and "&" and "=" are escaped so that they cannot end the value early.
        QCOMPARE(request.body, QByteArray("businessno=87654321&account=%E7%8E%8B+%E5%B0%8F%E6%98%8E"
                                          "*-._%26%3D&password=pw"));
        QCOMPARE(request.formNames(), (QStringList{"businessno", "account", "password"}));
        QCOMPARE(request.formValue(QStringLiteral("account")), QStringLiteral("王 小明*-._&="));
    }

    // The caller supplies the query ready-made as part of the path, and it must reach the server
    // unchanged.
    void sendsTheQueryAsGiven() {
        m_server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n[]");
        client().ServiceGet(QStringLiteral("app_getAddressAlias.php?communityid=C1&nodeid=0"),
                            kLineFeed);
        const RecordedRequest request = m_server.lastRequest();
        QCOMPARE(request.method, QStringLiteral("GET"));
        QCOMPARE(request.query, QStringLiteral("communityid=C1&nodeid=0"));
    }

    void survivesRandomReplies() {
        QByteArray random(4096, '\0');
        // The bytes look random but are the same on every run. As 7919 is odd, each stretch of 256
        // bytes holds every byte value once. The second byte is already (7919 + 13) % 256 = 252,
        // which cannot occur in UTF-8, so the reply must be refused as a whole.
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = static_cast<char>((i * 7919 + 13) % 256);
        m_server.reply(QStringLiteral("random.php"), random);
        const ServiceReply garbage = client().ServiceGet(QStringLiteral("random.php"), kComma);
        QCOMPARE(garbage.field(0), QStringLiteral("N"));
        QVERIFY(garbage.field(1).startsWith(QStringLiteral("連線錯誤：")));
    }

    // A hostile reply is refused quickly and in little memory; one just under both limits is
    // read whole, as quickly. The figures go to the test's output.
    void boundsTheSizeOfAReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qsizetype>("expectedFields"); // 0: refused
        QTest::addColumn<QString>("refusal");
        // The limits are read from the classes under test, so the rows move with them. Counts are
        // given as qsizetype because Qt Test insists that a value has its column's exact type.
        const qsizetype byteLimit = HttpsTransport::kReplyByteLimit;
        const QByteArray marker("out=Y");
        QTest::newRow("10 MB in one field")
            << marker + ',' + QByteArray(10 * 1024 * 1024, 'x') << qsizetype(0)
            << QStringLiteral("連線錯誤：回覆超過 %1 位元組，不予處理").arg(byteLimit);
        // The marker's 5 bytes, a comma and limit - 5 bytes of filling make limit + 1. The last
        // row takes one byte less and must be accepted.
        QTest::newRow("one byte over the byte limit")
            << marker + ',' + QByteArray(byteLimit - marker.size(), 'x') << qsizetype(0)
            << QStringLiteral("連線錯誤：回覆超過 %1 位元組，不予處理").arg(byteLimit);
        // This is about 1 MB, well within the byte limit, so it is the number of fields that gets
        // it refused.
        QTest::newRow("half a million fields")
            << marker + QByteArray(",x").repeated(499999) << qsizetype(0)
            << QStringLiteral("連線錯誤：回覆超過 %1 個欄位，不予處理")
                   .arg(ServiceReply::kFieldLimit);
        // The "Y" after the marker counts as a field too, so kFieldLimit further ones make one too
        // many. For the same reason the next row repeats kFieldLimit - 2 times and expects
        // kFieldLimit - 1 fields.
        QTest::newRow("one field over the field limit")
            << marker + QByteArray(",x").repeated(ServiceReply::kFieldLimit) << qsizetype(0)
            << QStringLiteral("連線錯誤：回覆超過 %1 個欄位，不予處理")
                   .arg(ServiceReply::kFieldLimit);
        // 19 999 fields of 200 bytes: 4 019 603 bytes.
        QTest::newRow("just under both limits")
            << marker + (',' + QByteArray(200, 'x')).repeated(ServiceReply::kFieldLimit - 2)
            << ServiceReply::kFieldLimit - 1 << QString();
        QTest::newRow("exactly the byte limit")
            << marker + ',' + QByteArray(byteLimit - marker.size() - 1, 'x') << qsizetype(2)
            << QString();
    }
    void boundsTheSizeOfAReply() {
        QFETCH(QByteArray, body);
        QFETCH(qsizetype, expectedFields);
        QFETCH(QString, refusal);
        m_server.reply(QStringLiteral("large.php"), body);
        const long peakBefore = peakResidentKilobytes();
        QElapsedTimer elapsed;
        elapsed.start();

        const ServiceReply reply =
            client().ServicePost(QStringLiteral("large.php"), FormFields{{"a", "1"}}, kComma);

        const qint64 milliseconds = elapsed.elapsed();
        // Memory is only reported here; the checks below cover time and content.
        qInfo("%s: %lld bytes handled in %lld ms; peak resident memory %ld kB (%+ld kB)",
              QTest::currentDataTag(), static_cast<long long>(body.size()),
              static_cast<long long>(milliseconds), peakResidentKilobytes(),
              peakResidentKilobytes() - peakBefore);
        QVERIFY2(milliseconds < 2000, "a reply is handled within two seconds");
        if (expectedFields == 0) {
            QCOMPARE(reply.fields(), (QStringList{"N", refusal}));
            // The size is known only once the reply is arriving, after the request went out, so
            // the service may already have acted on it.
            QVERIFY(reply.outcomeUnknown());
        } else {
            QCOMPARE(reply.count(), expectedFields);
            QCOMPARE(reply.field(0), QStringLiteral("Y"));
            // Comparing the last field's length with the bytes after the last comma shows that the
            // end of the body was not lost. Bytes and characters agree because the filling is
            // ASCII.
            QCOMPARE(reply.fields().last().size(), body.size() - body.lastIndexOf(',') - 1);
        }
    }

    void ignoresProxiesNamedInTheEnvironment_data() {
        QTest::addColumn<QByteArray>("variable");
        QTest::newRow("https_proxy") << QByteArray("https_proxy");
        QTest::newRow("HTTPS_PROXY") << QByteArray("HTTPS_PROXY");
        QTest::newRow("ALL_PROXY") << QByteArray("ALL_PROXY");
        QTest::newRow("all_proxy") << QByteArray("all_proxy");
    }
    void ignoresProxiesNamedInTheEnvironment() {
        QFETCH(QByteArray, variable);
        // Stands in for the proxy. It only listens, so a client that obeyed the variable would
        // leave a pending connection for the check below to find.
        QTcpServer proxy;
        QVERIFY(proxy.listen(QHostAddress::LocalHost));
        qputenv(variable, QStringLiteral("http://127.0.0.1:%1").arg(proxy.serverPort()).toUtf8());
        m_server.reply(QStringLiteral("op.php"), "out=Y,1");

        const ServiceReply reply =
            client().ServicePost(QStringLiteral("op.php"), FormFields{{"a", "1"}}, kComma);
        // The environment belongs to the whole process, and a failing check returns from the slot
        // at once. Unsetting the variable before the first check keeps it from leaking into later
        // tests.
        qunsetenv(variable);

        QCOMPARE(reply.fields(), (QStringList{"Y", "1"}));
        QVERIFY2(!proxy.waitForNewConnection(100), "the proxy saw a connection");
        // Exactly one recorded request shows that the client went straight to the server.
        QCOMPARE(m_server.requests().size(), size_t(1));
    }

    // A trusted-CA file that cannot serve is named at the first request; nothing is sent with
    // the system's roots alone.
    void namesAnUnusableCaFile_data() {
        QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("無法讀取信任憑證檔 %1：");
        QTest::newRow("no certificate in it") << QByteArray("not a certificate\n")
                                              << QStringLiteral("信任憑證檔 %1 裡沒有可用的憑證");
    }
    void namesAnUnusableCaFile() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString caFile = folder.filePath(QStringLiteral("service-ca.pem"));
        // For the "missing" row the file is never created, only its path is handed on.
        if (!content.isEmpty()) {
            QFile file(caFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        TransportSettings settings = trusting(m_server);
        settings.extraCaFile = caFile;
        // A good reply is ready, so a client that went ahead without the named file could not go
        // unnoticed.
        m_server.reply(QStringLiteral("op.php"), "out=Y,1");

        const ServiceReply reply =
            ServiceClient(m_session, settings).ServicePost(QStringLiteral("op.php"), {}, kLineFeed);

        QCOMPARE(reply.field(0), QStringLiteral("N"));
        QVERIFY2(reply.field(1).startsWith(QStringLiteral("連線錯誤：") + reason.arg(caFile)),
                 qPrintable(reply.field(1)));
        // Nothing was sent, so the caller can be sure that nothing happened at the service.
        QVERIFY(!reply.outcomeUnknown());
        QVERIFY(m_server.requests().empty());
    }

    // Every transport failure reads as "N" and "連線錯誤：" with the reason; only the ones after
    // the request went out leave its outcome unknown.
    void reportsTransportFailures_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("outcomeUnknown");
        // The expected flag depends on how far the exchange got. A refused certificate, a closed
        // port or a stalled handshake ends it before the request is sent; an HTTP error or a late
        // reply comes after.
        QTest::newRow("untrusted certificate") << "untrusted" << false;
        QTest::newRow("wrong host name") << "wrong host" << false;
        QTest::newRow("closed port") << "closed port" << false;
        QTest::newRow("HTTP 500") << "http 500" << true;
        QTest::newRow("reply too late") << "late" << true;
        QTest::newRow("never answers the handshake") << "silent" << false;
    }
    void reportsTransportFailures() {
        QFETCH(QString, failure);
        QFETCH(bool, outcomeUnknown);

        HttpsTestServer wrongHost({"wrong.example"});
        QTcpServer silent; // listens, never accepts: the TLS handshake waits for ever
        TransportSettings settings = trusting(m_server);
        // Shorter than the 1500 ms delay of the "late" case, so that reply cannot arrive in time.
        settings.totalTimeout = 1s;
        // The settings and the session are copies, so a case can redirect them without touching
        // the shared ones.
        SessionInfo session = m_session;
        if (failure == QStringLiteral("untrusted")) {
            settings.extraCaFile.clear();
        } else if (failure == QStringLiteral("wrong host")) {
            // This server's own CA is trusted, which leaves the host name as the only thing wrong
            // with its certificate.
            settings.extraCaFile = wrongHost.caFile();
            session.ServiceBaseUrl = wrongHost.baseUrl();
        } else if (failure == QStringLiteral("closed port")) {
            // Listening briefly obtains a port that was free. The probe is destroyed at the end of
            // this block, so nothing listens there when the client connects.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            session.ServiceBaseUrl =
                QStringLiteral("https://127.0.0.1:%1/").arg(probe.serverPort());
        } else if (failure == QStringLiteral("http 500")) {
            // The body alone would read as a success; the status code must outweigh it.
            m_server.reply(QStringLiteral("op.php"), "out=Y,1", 500);
        } else if (failure == QStringLiteral("late")) {
            m_server.replyAfter(QStringLiteral("op.php"), 1500ms, "out=Y,1");
        } else {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            // The system still completes the TCP connection for a listening socket, but nobody
            // answers the TLS greeting, so only a timeout ends the attempt.
            silent.pauseAccepting();
            session.ServiceBaseUrl =
                QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort());
        }

        const ServiceClient client(session, settings);
        QElapsedTimer elapsed;
        elapsed.start();
        // The line feed as separator keeps a reason that contains commas in one field, as the
        // count of two below requires.
        const ServiceReply reply =
            client.ServicePost(QStringLiteral("op.php"), FormFields{{"a", "1"}}, kLineFeed);
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(reply.count(), 2);
        QCOMPARE(reply.field(0), QStringLiteral("N"));
        QVERIFY2(reply.field(1).startsWith(QStringLiteral("連線錯誤：")),
                 qPrintable(reply.field(1)));
        // The prefix is five characters long, so anything beyond that is the reason itself.
        QVERIFY2(reply.field(1).size() > 5, "the failure's own reason follows the prefix");
        QCOMPARE(reply.outcomeUnknown(), outcomeUnknown);
    }

    // A body without the marker is no answer of the service's: read as a refusal, its outcome
    // unknown, since the request went out.
    void replyWithoutTheMarkerLeavesTheOutcomeUnknown_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("outcomeUnknown");
        QTest::newRow("a proxy's error page") << QByteArray("<html>502 Bad Gateway</html>") << true;
        // An explicit "N" after the marker is the service's own answer, so the outcome is known
        // although it is a refusal.
        QTest::newRow("a refusal") << QByteArray("out=N,此帳單已繳費") << false;
        // Text in front of the marker does not matter as long as the marker is there.
        QTest::newRow("an acceptance after text") << QByteArray("<br>out=Y,PAY1") << false;
    }
    void replyWithoutTheMarkerLeavesTheOutcomeUnknown() {
        QFETCH(QByteArray, body);
        QFETCH(bool, outcomeUnknown);
        m_server.reply(QStringLiteral("op.php"), body);
        const ServiceReply reply =
            client().ServicePost(QStringLiteral("op.php"), FormFields{{"a", "1"}}, kComma);
        QCOMPARE(reply.outcomeUnknown(), outcomeUnknown);
    }

    // A failure message is split by the caller's separator just like a real reply. With commas,
    // field 1 holds only the part up to the first comma, and the blank after it stays at the start
    // of the next field.
    void commasInAFailureSplitIt() {
        const ServiceReply reply =
            ServiceReply::fromFailure(QStringLiteral("a, b"), FailureStage::BeforeSending, kComma);
        QCOMPARE(reply.fields(), (QStringList{"N", "連線錯誤：a", " b"}));
    }
};

// No window or font is needed here, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(ServiceClientTest)
#include "ServiceClientTest.moc"
