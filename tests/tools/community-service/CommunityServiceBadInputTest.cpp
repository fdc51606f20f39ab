// Bad input to every operation of the stand-in service: a missing field, SQL metacharacters
// and a 1 MB value in each field are refused, and no data changes.
#include "ServiceUnderTest.h"

#include <QTest>

namespace {

struct OperationCase {
    const char* path;
    const char* method;
    char separator;
    Fields fields;
    // Fields the operation may go without.
    std::vector<std::string> optional;
};

const std::vector<OperationCase>& operations() {
    static const std::vector<OperationCase> all{
        {"app_login4.php",
         "POST",
         ',',
         {{"businessno", "24536871"}, {"account", "counter"}, {"password", "demo1234"}},
         {}},
        {"pc_OverdueDisc.php",
         "POST",
         ',',
         {{"communityid", "1"}, {"optType", "U"}, {"overdueDisc", "0"}},
         {}},
        {"pc_fileUpdate.php",
         "GET",
         ',',
         {{"work", "check"}, {"fileName", "CloseRun.exe"}},
         {"fileName"}},
        {"app_listaddressresident4.php",
         "GET",
         '\n',
         {{"communityid", "1"}, {"nodeid", "0"}, {"mode", "addr"}},
         {}},
        {"app_getAddressAlias.php", "GET", '\n', {{"communityid", "1"}, {"nodeid", "0"}}, {}},
        {"pc_managefeepay4_getData.php",
         "POST",
         '\n',
         {{"communityid", "1"},
          {"accountid", "1"},
          {"addressid", "4"},
          {"billpaydate", "2024-09-15 10:00:00"}},
         {}},
        {"app_getMonDisc.php",
         "GET",
         ',',
         {{"communityid", "1"}, {"addressid", "4"}, {"start", "24295"}, {"end", "24295"}},
         {}},
        {"pc_managefeepay4_pay.php",
         "POST",
         ',',
         {{"communityid", "1"},
          {"accountid", "1"},
          {"payType", "1"},
          {"addressid", "4"},
          {"monthno", "1"},
          {"billpaydate", "2024-09-15 10:00:00"},
          {"remark", "現金"},
          {"discount", "1"},
          {"discKind", "1"},
          {"discFavor", "10"},
          {"elec", "10"},
          {"water", "10"},
          {"stopCar", "10"}},
         {"remark", "discFavor", "elec", "water", "stopCar"}},
        {"app_CancelPay.php",
         "POST",
         ',',
         {{"accountid", "1"}, {"addressid", "3"}, {"payID", "1"}},
         {}},
        {"app_PrintNo.php", "POST", ',', {{"communityid", "1"}, {"payID", "1"}}, {}},
        {"pc_getOther3.php", "GET", '\n', {{"communityid", "1"}}, {}},
        {"pc_managefeeother4_pay.php",
         "POST",
         ',',
         {{"communityid", "1"},
          {"accountid", "1"},
          {"payType", "1"},
          {"addressid", "4"},
          {"other3", "1,2"}},
         {}},
        {"pc_manageFeeDiscount.php",
         "POST",
         '\n',
         {{"communityid", "1"},
          {"accountid", "1"},
          {"discMonth", "3"},
          {"discRate", "0.98"},
          {"discKind", "1"},
          {"optType", "I"}},
         {}},
        {"app_getNotify.php", "GET", '\n', {{"communityid", "1"}}, {}},
        {"app_setNotify.php", "POST", ',', {{"communityid", "1"}, {"id", "1"}}, {}},
        {"app_setNFC.php",
         "POST",
         ',',
         {{"communityid", "1"},
          {"companyid", "1"},
          {"accountid", "1"},
          {"placeid", "0015012404"},
          {"checkTime", "2024-09-15 14:35"}},
         {}},
    };
    return all;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Q_DECLARE_METATYPE(Fields)

class CommunityServiceBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_template.isValid());
        m_certificates = ServiceUnderTest::prepareTemplate(m_template.path().toStdString());
    }
    void init() {
        m_service =
            std::make_unique<ServiceUnderTest>(m_template.path().toStdString(), m_certificates);
    }
    void cleanup() { m_service.reset(); }

    // The well-formed requests the bad ones are made from are accepted, so a refusal below
    // is due to the one field that was spoiled.
    void wellFormedRequestIsAccepted_data() {
        QTest::addColumn<int>("operation");
        for (std::size_t i = 0; i < operations().size(); ++i) {
            QTest::newRow(operations()[i].path) << static_cast<int>(i);
        }
    }
    void wellFormedRequestIsAccepted() {
        QFETCH(int, operation);
        const OperationCase& op = operations()[operation];
        const auto reply = m_service->call(op.method, op.path, op.fields, op.separator);
        QCOMPARE(reply.httpStatus, 200);
        QCOMPARE(reply.field(0), std::string("Y"));
    }

    void spoiledFieldIsRefusedAndChangesNothing_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<Fields>("fields");
        const std::string huge(1024 * 1024, 'A');
        for (std::size_t i = 0; i < operations().size(); ++i) {
            const OperationCase& op = operations()[i];
            for (std::size_t f = 0; f < op.fields.size(); ++f) {
                const std::string& name = op.fields[f].first;
                const auto row = [&](const char* kind, const Fields& fields) {
                    QTest::addRow("%s %s %s", op.path, name.c_str(), kind)
                        << static_cast<int>(i) << fields;
                };
                if (!contains(op.optional, name)) {
                    Fields without = op.fields;
                    without.erase(without.begin() + static_cast<std::ptrdiff_t>(f));
                    row("missing", without);
                }
                // Free text takes any characters; its own test shows they are kept as text.
                if (name != "remark") {
                    for (const char* injection :
                         {"1' OR '1'='1", "1; DROP TABLE payments; --", "\" OR 1=1 --"}) {
                        Fields injected = op.fields;
                        injected[f].second = injection;
                        row(injection, injected);
                    }
                }
                Fields oversized = op.fields;
                oversized[f].second = huge;
                row("1 MB", oversized);
            }
        }
    }
    void spoiledFieldIsRefusedAndChangesNothing() {
        QFETCH(int, operation);
        QFETCH(Fields, fields);
        const OperationCase& op = operations()[operation];
        const std::string before = m_service->snapshot();
        const auto reply = m_service->call(op.method, op.path, fields, op.separator);
        QVERIFY2(reply.refused(), reply.body.substr(0, 200).c_str());
        QVERIFY(reply.body.rfind("out=N", 0) == 0);
        QCOMPARE(m_service->snapshot(), before);
    }

    void wrongTypeIsRefused_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("month count as text") << 7 << "monthno"
                                             << "twelve"
                                             << "欄位 monthno 必須是 1 到 12 的整數。";
        QTest::newRow("discount above 1") << 7 << "discount"
                                          << "1.5"
                                          << "欄位 discount 必須是介於 0.01 與 1 之間的數字。";
        QTest::newRow("negative extra") << 7 << "elec"
                                        << "-5"
                                        << "欄位 elec 必須是 0 到 10000000 的整數。";
        QTest::newRow("fractional id") << 8 << "payID"
                                       << "1.5"
                                       << "欄位 payID 必須是正整數編號。";
        QTest::newRow("negative id") << 9 << "payID"
                                     << "-1"
                                     << "欄位 payID 必須是正整數編號。";
        QTest::newRow("rate as text") << 12 << "discRate"
                                      << "九折"
                                      << "欄位 discRate 必須是介於 0.01 與 1 之間的數字。";
        QTest::newRow("control character") << 0 << "account"
                                           << "coun\x01ter"
                                           << "欄位 account 含有控制字元。";
        QTest::newRow("long remark")
            << 7 << "remark" << QString(101, QChar(0x5B57)) << "欄位 remark 太長（最多 100 字）。";
    }
    void wrongTypeIsRefused() {
        QFETCH(int, operation);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const OperationCase& op = operations()[operation];
        Fields fields = op.fields;
        for (auto& field : fields) {
            if (field.first == name.toStdString()) {
                field.second = value.toStdString();
            }
        }
        const std::string before = m_service->snapshot();
        const auto reply = m_service->call(op.method, op.path, fields, op.separator);
        QCOMPARE(QString::fromStdString(reply.field(0)), QString("N"));
        QCOMPARE(QString::fromStdString(reply.field(1)), message);
        QCOMPARE(m_service->snapshot(), before);
    }

    // Bytes that are not UTF-8, in any field's value or in a field's name, are refused.
    void invalidUtf8IsRefusedAndChangesNothing_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<Fields>("fields");
        for (std::size_t i = 0; i < operations().size(); ++i) {
            const OperationCase& op = operations()[i];
            for (std::size_t f = 0; f < op.fields.size(); ++f) {
                Fields spoiled = op.fields;
                spoiled[f].second = "\xe7\x8e" + spoiled[f].second + "\xff\xfe";
                QTest::addRow("%s %s", op.path, op.fields[f].first.c_str())
                    << static_cast<int>(i) << spoiled;
            }
            Fields badName = op.fields;
            badName.emplace_back("\xc0\xaf", "1");
            QTest::addRow("%s name", op.path) << static_cast<int>(i) << badName;
        }
    }
    void invalidUtf8IsRefusedAndChangesNothing() {
        QFETCH(int, operation);
        QFETCH(Fields, fields);
        const OperationCase& op = operations()[operation];
        refusedWithoutChange(op.method, op.path, fields, op.separator);
    }

    // A path that names no operation, or a known one by the other method, gets an error reply
    // in the service's own form; the service goes on answering.
    void unknownOperationIsRefused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("unknown name") << "POST" << QByteArray("app_transfer.php");
        QTest::newRow("no name") << "GET" << QByteArray("");
        QTest::newRow("other case") << "POST" << QByteArray("PC_MANAGEFEEPAY4_PAY.PHP");
        QTest::newRow("trailing text") << "POST" << QByteArray("pc_managefeepay4_pay.php.bak");
        QTest::newRow("up the tree") << "GET" << QByteArray("../community.sqlite");
        QTest::newRow("encoded up the tree") << "GET" << QByteArray("%2e%2e/community.sqlite");
        QTest::newRow("not UTF-8") << "POST" << QByteArray("%ff%fe.php");
        QTest::newRow("a posting by GET") << "GET" << QByteArray("pc_managefeepay4_pay.php");
        QTest::newRow("a query by POST") << "POST" << QByteArray("app_getNotify.php");
    }
    void unknownOperationIsRefused() {
        QFETCH(QString, method);
        QFETCH(QByteArray, path);
        const OperationCase& pay = operations()[7];
        refusedWithoutChange(method.toStdString(), path.toStdString(), pay.fields, ',');
        if (QTest::currentTestFailed())
            return;
        const auto after = m_service->call(pay.method, pay.path, pay.fields, pay.separator);
        QCOMPARE(after.field(0), std::string("Y"));
    }

    // The protocol carries no session token: the account id is the session. An account that
    // does not exist, or does not serve the community, is refused by every operation that
    // names one.
    void requestWithoutASessionIsRefused_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<Fields>("fields");
        for (std::size_t i = 0; i < operations().size(); ++i) {
            const OperationCase& op = operations()[i];
            for (std::size_t f = 0; f < op.fields.size(); ++f) {
                if (op.fields[f].first != "accountid")
                    continue;
                for (const char* account : {"999", "0"}) {
                    Fields stranger = op.fields;
                    stranger[f].second = account;
                    QTest::addRow("%s account %s", op.path, account)
                        << static_cast<int>(i) << stranger;
                }
                // The counter's account serves 松園社區 (1) alone.
                Fields elsewhere = op.fields;
                bool namesCommunity = false;
                for (auto& [name, value] : elsewhere)
                    if (name == "communityid") {
                        value = "2";
                        namesCommunity = true;
                    }
                if (namesCommunity)
                    QTest::addRow("%s another community", op.path)
                        << static_cast<int>(i) << elsewhere;
            }
        }
    }
    void requestWithoutASessionIsRefused() {
        QFETCH(int, operation);
        QFETCH(Fields, fields);
        const OperationCase& op = operations()[operation];
        refusedWithoutChange(op.method, op.path, fields, op.separator);
    }

    void repeatedFieldIsRefused() {
        const auto reply = m_service->post(
            "app_PrintNo.php", {{"communityid", "1"}, {"payID", "1"}, {"payID", "2"}}, ',');
        QCOMPARE(reply.field(1), std::string("欄位 payID 重複出現。"));
    }

    void oversizedFieldNamesItsLimit() {
        const auto reply = m_service->post("pc_managefeepay4_pay.php",
                                           {{"remark", std::string(1024 * 1024, 'A')}}, ',');
        QCOMPARE(QString::fromStdString(reply.field(1)), QString("送出的資料量過大，未予處理。"));
        const auto field =
            m_service->post("pc_managefeepay4_pay.php", {{"remark", std::string(5000, 'A')}}, ',');
        QCOMPARE(QString::fromStdString(field.field(1)),
                 QString("欄位 remark 的內容過長（超過 4096 位元組），未予處理。"));
    }

private:
    // The service answers with its own error reply, and its data stays as it was.
    void refusedWithoutChange(const std::string& method, const std::string& path,
                              const Fields& fields, char separator) {
        const std::string before = m_service->snapshot();
        const auto reply = m_service->call(method, path, fields, separator);
        QVERIFY2(reply.refused(), reply.body.substr(0, 200).c_str());
        QVERIFY2(reply.body.rfind("out=N", 0) == 0, reply.body.substr(0, 200).c_str());
        QCOMPARE(m_service->snapshot(), before);
    }

    QTemporaryDir m_template;
    kestrum::tls::CertificatePaths m_certificates;
    std::unique_ptr<ServiceUnderTest> m_service;
};

QTEST_GUILESS_MAIN(CommunityServiceBadInputTest)
#include "CommunityServiceBadInputTest.moc"
