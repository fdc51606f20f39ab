#include "service/common.h"
#include "support/HttpsTestServer.h"

#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;

namespace {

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

    ServiceClient client() const { return ServiceClient(m_session, trusting(m_server)); }

private slots:
    void init() {
        m_session.ServiceBaseUrl = m_server.baseUrl();
        m_server.clearRequests();
    }

    void splitsTheReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("three fields") << QByteArray("out=Y,7,abc") << kComma
                                      << QStringList{"Y", "7", "abc"};
        QTest::newRow("empty middle, trailing separator")
            << QByteArray("out=Y,,3,") << kComma << QStringList{"Y", "", "3"};
        QTest::newRow("no separator becomes a refusal")
            << QByteArray("out=帳號或密碼錯誤") << kComma << QStringList{"N", "帳號或密碼錯誤"};
        QTest::newRow("no marker drops three characters")
            << QByteArray("abcdef") << kComma << QStringList{"N", "def"};
        QTest::newRow("marker alone") << QByteArray("out=") << kComma << QStringList{"N"};
        QTest::newRow("text before the marker")
            << QByteArray("<html>out=Y,1") << kComma << QStringList{"Y", "1"};
        QTest::newRow("JSON after a line feed")
            << QByteArray("out=Y\n[{\"id\":\"1\",\"name\":\"A棟\"}]") << kLineFeed
            << QStringList{"Y", "[{\"id\":\"1\",\"name\":\"A棟\"}]"};
        QTest::newRow("no line feed") << QByteArray("out=Y") << kLineFeed << QStringList{"N", "Y"};
        QTest::newRow("invalid UTF-8")
            << QByteArray("out=Y,\xff\xfe,1") << kComma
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
        QCOMPARE(posted.field(expected.size()), QString());

        const ServiceReply got = client().ServiceGet(QStringLiteral("op.php?x=1"), separator);
        QCOMPARE(got.fields(), expected);
    }

    void encodesTheFormInOrder() {
        m_server.reply(QStringLiteral("app_login4.php"), "out=Y,1");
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
        QCOMPARE(request.body, QByteArray("businessno=87654321&account=%E7%8E%8B+%E5%B0%8F%E6%98%8E"
                                          "*-._%26%3D&password=pw"));
        QCOMPARE(request.formNames(), (QStringList{"businessno", "account", "password"}));
        QCOMPARE(request.formValue(QStringLiteral("account")), QStringLiteral("王 小明*-._&="));
    }

    void sendsTheQueryAsGiven() {
        m_server.reply(QStringLiteral("app_getAddressAlias.php"), "out=Y\n[]");
        client().ServiceGet(QStringLiteral("app_getAddressAlias.php?communityid=C1&nodeid=0"),
                            kLineFeed);
        const RecordedRequest request = m_server.lastRequest();
        QCOMPARE(request.method, QStringLiteral("GET"));
        QCOMPARE(request.query, QStringLiteral("communityid=C1&nodeid=0"));
    }

    void survivesLargeAndRandomReplies() {
        QByteArray large = "out=Y," + QByteArray(10 * 1024 * 1024, 'x');
        m_server.reply(QStringLiteral("large.php"), large);
        const ServiceReply reply = client().ServiceGet(QStringLiteral("large.php"), kComma);
        QCOMPARE(reply.count(), 2);
        QCOMPARE(reply.field(1).size(), 10 * 1024 * 1024);

        QByteArray random(4096, '\0');
        for (qsizetype i = 0; i < random.size(); ++i)
            random[i] = static_cast<char>((i * 7919 + 13) % 256);
        m_server.reply(QStringLiteral("random.php"), random);
        const ServiceReply garbage = client().ServiceGet(QStringLiteral("random.php"), kComma);
        QCOMPARE(garbage.field(0), QStringLiteral("N"));
        QVERIFY(garbage.field(1).startsWith(QStringLiteral("連線錯誤：")));
    }

    // Every transport failure reads as "N" and "連線錯誤：" with the reason; only the ones after
    // the request went out leave its outcome unknown.
    void reportsTransportFailures_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("outcomeUnknown");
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
        settings.totalTimeout = 1s;
        SessionInfo session = m_session;
        if (failure == QStringLiteral("untrusted")) {
            settings.extraCaFile.clear();
        } else if (failure == QStringLiteral("wrong host")) {
            settings.extraCaFile = wrongHost.caFile();
            session.ServiceBaseUrl = wrongHost.baseUrl();
        } else if (failure == QStringLiteral("closed port")) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            session.ServiceBaseUrl = QStringLiteral("https://127.0.0.1:%1/").arg(probe.serverPort());
        } else if (failure == QStringLiteral("http 500")) {
            m_server.reply(QStringLiteral("op.php"), "out=Y,1", 500);
        } else if (failure == QStringLiteral("late")) {
            m_server.replyAfter(QStringLiteral("op.php"), 1500ms, "out=Y,1");
        } else {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            silent.pauseAccepting();
            session.ServiceBaseUrl = QStringLiteral("https://127.0.0.1:%1/").arg(silent.serverPort());
        }

        const ServiceClient client(session, settings);
        QElapsedTimer elapsed;
        elapsed.start();
        const ServiceReply reply =
            client.ServicePost(QStringLiteral("op.php"), FormFields{{"a", "1"}}, kLineFeed);
        QVERIFY(elapsed.elapsed() < 5000);
        QCOMPARE(reply.count(), 2);
        QCOMPARE(reply.field(0), QStringLiteral("N"));
        QVERIFY2(reply.field(1).startsWith(QStringLiteral("連線錯誤：")), qPrintable(reply.field(1)));
        QVERIFY2(reply.field(1).size() > 5, "the failure's own reason follows the prefix");
        QCOMPARE(reply.outcomeUnknown(), outcomeUnknown);
    }

    void commasInAFailureSplitIt() {
        const ServiceReply reply = ServiceReply::fromFailure(QStringLiteral("a, b"),
                                                             FailureStage::BeforeSending, kComma);
        QCOMPARE(reply.fields(), (QStringList{"N", "連線錯誤：a", " b"}));
    }
};

QTEST_GUILESS_MAIN(ServiceClientTest)
#include "ServiceClientTest.moc"
