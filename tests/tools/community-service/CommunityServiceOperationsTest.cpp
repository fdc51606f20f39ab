// Every operation of the stand-in service over HTTPS: the reply layout the counter reads, and
// its refusals.
#include "ServiceUnderTest.h"
#include "UpdateSigner.h"
#include "update/UpdateSigningKey.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

constexpr char comma = ',';
constexpr char lineFeed = '\n';

QStringList texts(const std::vector<std::string>& fields) {
    QStringList list;
    for (const auto& field : fields) {
        list << QString::fromStdString(field);
    }
    return list;
}

QJsonArray jsonArray(const SplitReply& reply) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(reply.field(1))).array();
}

std::string month(int offset) {
    return std::to_string(ServiceUnderTest::currentMonth() + offset);
}

} // namespace

class CommunityServiceOperationsTest : public QObject {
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

    void signIn_data() {
        QTest::addColumn<QString>("businessNumber");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one community")
            << "24536871"
            << "counter"
            << "demo1234"
            << QStringList{"Y", "1", "counter",  "林美玲", "1", "恆安物業管理股份有限公司",
                           "1", "1", "松園社區", "A",      "1"};
        QTest::newRow("several communities")
            << "24536871"
            << "manager"
            << "demo5678"
            << QStringList{"Y", "2", "manager",  "陳志豪", "1",       "恆安物業管理股份有限公司",
                           "2", "1", "松園社區", "2",      "翠湖華廈"};
        QTest::newRow("wrong password") << "24536871"
                                        << "counter"
                                        << "demo5678" << QStringList{"N", "帳號或密碼錯誤。"};
        QTest::newRow("unknown account") << "24536871"
                                         << "nobody"
                                         << "demo1234" << QStringList{"N", "帳號或密碼錯誤。"};
        QTest::newRow("unknown company")
            << "12345678"
            << "counter"
            << "demo1234" << QStringList{"N", "查無此統一編號的公司。"};
        QTest::newRow("no password") << "24536871"
                                     << "counter"
                                     << "" << QStringList{"N", "缺少欄位 password。"};
    }
    void signIn() {
        QFETCH(QString, businessNumber);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(QStringList, expected);
        Fields fields{{"businessno", businessNumber.toStdString()},
                      {"account", account.toStdString()}};
        if (!password.isEmpty()) {
            fields.emplace_back("password", password.toStdString());
        }
        QCOMPARE(texts(m_service->post("app_login4.php", fields, comma).fields), expected);
    }

    void signInLogsNoPassword() {
        m_service->post(
            "app_login4.php",
            {{"businessno", "24536871"}, {"account", "counter"}, {"password", "demo1234"}}, comma);
        const QString log = QString::fromStdString(m_service->log());
        QVERIFY(log.contains("app_login4.php businessno=24536871 account=counter"));
        QVERIFY(!log.contains("demo1234"));
    }

    void overdueSwitch() {
        const auto ask = [this] {
            return m_service->post("pc_OverdueDisc.php",
                                   {{"communityid", "1"}, {"optType", "Q"}, {"overdueDisc", "0"}},
                                   comma);
        };
        QCOMPARE(texts(ask().fields), (QStringList{"Y", "1"}));
        const auto stored =
            m_service->post("pc_OverdueDisc.php",
                            {{"communityid", "1"}, {"optType", "U"}, {"overdueDisc", "0"}}, comma);
        QCOMPARE(stored.field(0), std::string("Y"));
        QCOMPARE(texts(ask().fields), (QStringList{"Y", "0"}));
        QCOMPARE(
            texts(m_service
                      ->post("pc_OverdueDisc.php",
                             {{"communityid", "99"}, {"optType", "Q"}, {"overdueDisc", "0"}}, comma)
                      .fields),
            (QStringList{"N", "查無此社區。"}));
    }

    void fileUpdate_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("updater time") << "work=check&fileTime=&fileName=CloseRun.exe"
                                      << QStringList{"Y", "2018-01-01 09:00:00"};
        QTest::newRow("older program")
            << "work=check&fileTime=2017-12-31+23%3A59" << QStringList{"Y", "2018-01-01 09:00:00"};
        QTest::newRow("same minute")
            << "work=check&fileTime=2018-01-01+09%3A00" << QStringList{"0", "2018-01-01 09:00:00"};
        QTest::newRow("newer program")
            << "work=check&fileTime=2018-09-22+14%3A05" << QStringList{"0", "2018-01-01 09:00:00"};
        QTest::newRow("unknown file") << "work=check&fileTime=&fileName=Other.exe"
                                      << QStringList{"N", "找不到更新檔案 Other.exe。"};
        QTest::newRow("bad time")
            << "work=check&fileTime=yesterday"
            << QStringList{"N", "欄位 fileTime 的日期時間格式錯誤，應為 yyyy-mm-dd hh:mm。"};
    }
    void fileUpdate() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(m_service->get("pc_fileUpdate.php?" + query.toStdString(), comma).fields),
                 expected);
    }

    void fileDownloadIsTheRawFile() {
        QCOMPARE(m_service->get("pc_fileUpdate.php?work=download", comma).body,
                 std::string("placeholder program file\n"));
        QCOMPARE(
            m_service->get("pc_fileUpdate.php?work=download&fileName=CloseRun.exe", comma).body,
            std::string("placeholder updater\n"));
        // A missing file must fail the download itself, never be saved as a program.
        QCOMPARE(m_service->get("pc_fileUpdate.php?work=download&fileName=x.exe", comma).httpStatus,
                 404);
    }

    void downloadsCarryTheSignatureOfTheServiceKey() {
        const QTemporaryDir folder;
        QCOMPARE(
            m_service->get("pc_fileUpdate.php?work=download&fileName=CloseRun.exe&sig=1", comma)
                .httpStatus,
            404);

        const UpdateSigner signer(folder.filePath(QStringLiteral("key.pem")).toStdString());
        m_service->service().data().updateSigner = &signer;
        const std::string signature =
            m_service->get("pc_fileUpdate.php?work=download&fileName=CloseRun.exe&sig=1", comma)
                .body;
        m_service->service().data().updateSigner = nullptr;

        const QString updater = folder.filePath(QStringLiteral("CloseRun.exe"));
        QFile file(updater);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("placeholder updater\n");
        file.close();
        const UpdateSigningKey key(QString::fromStdString(signer.publicKeyBase64()));
        QCOMPARE(key.problemWith(updater, QByteArray::fromStdString(signature)), QString());
        // The key stays with its data folder across starts.
        QCOMPARE(UpdateSigner(folder.filePath(QStringLiteral("key.pem")).toStdString())
                     .publicKeyBase64(),
                 signer.publicKeyBase64());
    }

    void addressTree() {
        const auto children = [this](const std::string& community, const std::string& node) {
            return m_service->get("app_listaddressresident4.php?communityid=" + community +
                                      "&nodeid=" + node + "&mode=addr",
                                  lineFeed);
        };
        const auto streets = jsonArray(children("1", "0"));
        QCOMPARE(streets.size(), 1);
        QCOMPARE(streets[0].toObject()["name"].toString(), QString("中正路"));
        const auto numbers =
            jsonArray(children("1", streets[0].toObject()["id"].toString().toStdString()));
        QCOMPARE(numbers.size(), 4);
        const auto floors =
            jsonArray(children("1", numbers[0].toObject()["id"].toString().toStdString()));
        QCOMPARE(floors.size(), 3);
        QCOMPARE(floors[0].toObject()["id"].toString(), QString("3"));
        QCOMPARE(floors[0].toObject()["name"].toString(), QString("1樓"));
        const auto leaf = children("1", "3");
        QCOMPARE(texts(leaf.fields), (QStringList{"Y", "[]"}));
        QCOMPARE(texts(children("2", "3").fields), (QStringList{"N", "查無此地址節點。"}));
        QCOMPARE(children("1", "abc").field(0), std::string("N"));
    }

    void buildingTree() {
        const auto buildings =
            jsonArray(m_service->get("app_getAddressAlias.php?communityid=1&nodeid=0", lineFeed));
        QCOMPARE(buildings.size(), 4);
        QVERIFY(buildings[0].toObject()["addressid"].isNull());
        QCOMPARE(buildings[0].toObject()["name"].toString(), QString("A棟"));
        const auto units =
            jsonArray(m_service->get("app_getAddressAlias.php?communityid=1&nodeid=" +
                                         buildings[0].toObject()["id"].toString().toStdString(),
                                     lineFeed));
        QCOMPARE(units.size(), 3);
        QCOMPARE(units[1].toObject()["addressid"].toString(), QString("4"));
        QCOMPARE(units[1].toObject()["name"].toString(), QString("2樓"));
        QCOMPARE(
            texts(
                m_service->get("app_getAddressAlias.php?communityid=2&nodeid=1", lineFeed).fields),
            (QStringList{"N", "查無此棟別。"}));
    }

    void billByBarcode() {
        const auto bill = billQuery({{"barcode", "A00211309"}});
        QCOMPARE(bill.fields.size(), std::size_t(25));
        QCOMPARE(bill.field(0), std::string("Y"));
        QCOMPARE(bill.field(1), std::string("  棟樓別：A棟 2樓"));
        QCOMPARE(bill.field(2), std::string("  住戶姓名：林淑芬"));
        QCOMPARE(bill.field(6), std::string("  增減說明：汽車位清潔費每月200元，按月併收  "));
        QCOMPARE(bill.field(8), std::string("  期  數  ：2"));
        QCOMPARE(bill.field(9), std::string("  繳費開始：民國113年08月"));
        QCOMPARE(bill.field(10), std::string("  繳費結束：民國113年09月"));
        QCOMPARE(bill.field(11), std::string("應繳管理費：3,200 元"));
        QCOMPARE(bill.field(13), std::string("  經手人：林美玲"));
        QCOMPARE(bill.field(14), std::string("1400"));
        QCOMPARE(bill.field(15), std::string("200"));
        QCOMPARE(bill.field(16), std::string("2"));
        const QStringList choices = QString::fromStdString(bill.field(17)).split(',');
        QCOMPARE(choices.size(), 12);
        QCOMPARE(choices[0], QString("民國113年08月(1個月)"));
        QCOMPARE(choices[11], QString("民國114年07月(12個月)"));
        QCOMPARE(
            bill.field(18),
            std::string("本收據經管理中心蓋章後生效。#13#10如有疑問請洽管理中心 (02)2881-0000。"));
        QCOMPARE(bill.field(19), std::string("6=0.95,12=0.9167"));
        QCOMPARE(bill.field(20), std::string("  車位編號：B1-002"));
        QCOMPARE(bill.field(22), std::string("0"));
        QCOMPARE(bill.field(23), month(-1));
        QCOMPARE(bill.field(24), std::string("4"));
    }

    void billByAddressProposesMonthsUpToNow() {
        const auto bill = billQuery({{"addressid", "5"}});
        QCOMPARE(bill.field(16), std::string("3"));
        QCOMPARE(bill.field(23), month(-2));
        QCOMPARE(bill.field(24), std::string("5"));
    }

    void billRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("paid bill") << "barcode"
                                   << "A00611308"
                                   << "此帳單的月份已繳清。";
        QTest::newRow("unknown barcode") << "barcode"
                                         << "Z99999999"
                                         << "查無此銷帳條碼。";
        QTest::newRow("other community's bill") << "barcode"
                                                << "B00111309"
                                                << "此銷帳條碼不屬於本社區。";
        QTest::newRow("unknown address") << "addressid"
                                         << "999"
                                         << "查無此地址的住戶。";
        QTest::newRow("address of a street") << "addressid"
                                             << "1"
                                             << "查無此地址的住戶。";
    }
    void billRefusals() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QCOMPARE(texts(billQuery({{name.toStdString(), value.toStdString()}}).fields),
                 (QStringList{"N", message}));
    }

    void billWithoutHousehold() {
        QCOMPARE(texts(billQuery({}).fields), (QStringList{"N", "請輸入銷帳條碼或選擇住戶。"}));
        QCOMPARE(texts(billQuery({{"barcode", "A00211309"}, {"addressid", "5"}}).fields),
                 (QStringList{"N", "銷帳條碼與住戶地址不符。"}));
    }

    void monthDiscount_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("before the discounted months") << -1 << 0 << QStringList{"Y", "0"};
        QTest::newRow("two discounted months") << -1 << 2 << QStringList{"Y", "100"};
        QTest::newRow("all three") << -1 << 10 << QStringList{"Y", "150"};
        QTest::newRow("already paid") << -2 << 0 << QStringList{"N", "所選月份已繳費。"};
        QTest::newRow("skips a month")
            << 0 << 1 << QStringList{"N", "繳費須從未繳的第一個月開始。"};
        QTest::newRow("thirteen months")
            << -1 << 11 << QStringList{"N", "繳費月數須為 1 到 12 個月。"};
        QTest::newRow("end before start")
            << -1 << -2 << QStringList{"N", "繳費月數須為 1 到 12 個月。"};
    }
    void monthDiscount() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QStringList, expected);
        QCOMPARE(texts(m_service
                           ->get("app_getMonDisc.php?communityid=1&addressid=4&start=" +
                                     month(start) + "&end=" + month(end),
                                 comma)
                           .fields),
                 expected);
    }

    void paymentPrintAndCancel() {
        const auto paid = pay({{"addressid", "4"},
                               {"monthno", "12"},
                               {"discount", "0.9167"},
                               {"elec", "100"},
                               {"remark", "O'Brien; DROP TABLE payments"}});
        QCOMPARE(texts(paid.fields), (QStringList{"Y", "2"}));
        // 12 × 1400 × 0.9167 + 12 × 200 = 17800.56 → 17801, + 100 extra, − 150 month discount.
        auto row = m_service->service().data().database.prepare(
            "SELECT amount, remark, start_month, months FROM payments WHERE id = 2");
        QVERIFY(row.step());
        QCOMPARE(row.integer(0), 17751);
        QCOMPARE(row.text(1), std::string("O'Brien; DROP TABLE payments"));
        QCOMPARE(row.integer(2), ServiceUnderTest::currentMonth() - 1);
        QCOMPARE(billQuery({{"addressid", "4"}}).field(23), month(11));

        const auto number =
            m_service->post("app_PrintNo.php", {{"communityid", "1"}, {"payID", "2"}}, comma);
        QCOMPARE(texts(number.fields), (QStringList{"Y", "00001"}));
        QCOMPARE(
            texts(m_service->post("app_PrintNo.php", {{"communityid", "1"}, {"payID", "2"}}, comma)
                      .fields),
            (QStringList{"Y", "00001"}));
        QCOMPARE(texts(cancel("4", "2").fields), (QStringList{"N", "收據已列印，無法取消交易。"}));
    }

    void cancelRestoresTheMonths() {
        QCOMPARE(billQuery({{"addressid", "3"}}).field(23), month(1));
        QCOMPARE(texts(cancel("3", "1").fields), (QStringList{"Y", "交易已取消"}));
        QCOMPARE(billQuery({{"addressid", "3"}}).field(23), month(0));
        QCOMPARE(texts(cancel("3", "1").fields), (QStringList{"N", "此筆交易已經取消。"}));
        QCOMPARE(
            texts(m_service->post("app_PrintNo.php", {{"communityid", "1"}, {"payID", "1"}}, comma)
                      .fields),
            (QStringList{"N", "此筆交易已經取消，不能列印收據。"}));
    }

    void cancelRefusals_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown payment") << "3"
                                         << "77"
                                         << "查無此筆交易。";
        QTest::newRow("other household") << "4"
                                         << "1"
                                         << "交易與住戶地址不符。";
    }
    void cancelRefusals() {
        QFETCH(QString, address);
        QFETCH(QString, payment);
        QFETCH(QString, message);
        QCOMPARE(texts(cancel(address.toStdString(), payment.toStdString()).fields),
                 (QStringList{"N", message}));
    }

    void cancelBehindALaterPayment() {
        QCOMPARE(pay({{"addressid", "3"}}).field(0), std::string("Y"));
        QCOMPARE(texts(cancel("3", "1").fields),
                 (QStringList{"N", "此住戶之後已有其他繳費，無法取消。"}));
    }

    void paymentRefusals_data() {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("message");
        QTest::newRow("paid bill")
            << QStringList{"addressid", "9", "barcode", "A00611308"} << "此帳單的月份已繳清。";
        QTest::newRow("discount not granted")
            << QStringList{"discount", "0.5"} << "折扣不符合本社區 1 個月的折扣規則。";
        QTest::newRow("pay type 6")
            << QStringList{"payType", "6"} << "欄位 payType 只能是 1、2、3、4、5、7、8。";
        QTest::newRow("thirteen months")
            << QStringList{"monthno", "13"} << "欄位 monthno 必須是 1 到 12 的整數。";
        QTest::newRow("coupon above the amount")
            << QStringList{"discFavor", "99999"} << "折扣後的收費金額不可小於零。";
        QTest::newRow("date without time")
            << QStringList{"billpaydate", "2024-09-15"}
            << "欄位 billpaydate 的日期時間格式錯誤，應為 yyyy-mm-dd hh:mm:ss。";
        QTest::newRow("account of another community")
            << QStringList{"communityid", "2", "addressid", "20"} << "此帳號沒有這個社區的權限。";
    }
    void paymentRefusals() {
        QFETCH(QStringList, changes);
        QFETCH(QString, message);
        Fields pairs;
        for (int i = 0; i + 1 < changes.size(); i += 2) {
            pairs.emplace_back(changes[i].toStdString(), changes[i + 1].toStdString());
        }
        QCOMPARE(texts(pay(pairs).fields), (QStringList{"N", message}));
    }

    void otherFees() {
        const auto items = jsonArray(m_service->get("pc_getOther3.php?communityid=1", lineFeed));
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[1].toObject()["item"].toString(), QString("遙控器"));
        QCOMPARE(items[1].toObject()["fee"].toString(), QString("1200"));
        const auto paid = otherPay("1,2");
        QCOMPARE(texts(paid.fields),
                 (QStringList{
                     "Y", "2", "A棟2樓", "台北市士林區中正路100號2樓", "林淑芬", "林美玲",
                     "本收據經管理中心蓋章後生效。#13#10如有疑問請洽管理中心 (02)2881-0000。"}));
        auto row = m_service->service().data().database.prepare(
            "SELECT amount FROM payments WHERE id = 2");
        QVERIFY(row.step());
        QCOMPARE(row.integer(0), 1500);
        QCOMPARE(texts(cancel("4", "2").fields), (QStringList{"N", "其他費用的交易無法取消。"}));
    }

    void otherFeeRefusals_data() {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing ticked") << ""
                                        << "請勾選要繳的其他費用項目。";
        QTest::newRow("other community's item") << "1,4"
                                                << "其他費用項目 4 不屬於本社區。";
        QTest::newRow("twice") << "2,2"
                               << "其他費用項目 2 重複。";
        QTest::newRow("not a number") << "1,x"
                                      << "欄位 other3 必須是正整數編號。";
    }
    void otherFeeRefusals() {
        QFETCH(QString, items);
        QFETCH(QString, message);
        QCOMPARE(texts(otherPay(items.toStdString()).fields), (QStringList{"N", message}));
    }

    void discountRules() {
        const auto rules = [this] { return jsonArray(discountRule({{"optType", "Q"}})); };
        QCOMPARE(rules().size(), 2);
        QCOMPARE(rules()[1].toObject()["折扣"].toDouble(), 0.9167);
        QCOMPARE(rules()[1].toObject()["種類"].toInt(), 1);
        const auto added = discountRule(
            {{"discMonth", "3"}, {"discRate", "0.98"}, {"discKind", "2"}, {"optType", "I"}});
        QCOMPARE(added.field(0), std::string("Y"));
        QCOMPARE(rules().size(), 3);
        QCOMPARE(discountRule({{"discMonth", "3"},
                               {"discRate", "0.97"},
                               {"discKind", "2"},
                               {"optType", "U"},
                               {"id", added.field(1)}})
                     .field(0),
                 std::string("Y"));
        QCOMPARE(rules()[0].toObject()["折扣"].toDouble(), 0.97);
        QCOMPARE(discountRule({{"optType", "D"}, {"id", added.field(1)}}).field(0),
                 std::string("Y"));
        QCOMPARE(rules().size(), 2);
    }

    void discountRuleRefusals_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("message");
        QTest::newRow("another community's rule")
            << QStringList{"optType", "D", "id", "3"} << "此折扣規則不屬於本社區。";
        QTest::newRow("unknown rule")
            << QStringList{"optType", "D", "id", "99"} << "查無此折扣規則。";
        QTest::newRow("change without id")
            << QStringList{"discMonth", "6", "discRate", "0.9", "discKind", "1", "optType", "U"}
            << "缺少折扣規則編號，請重新載入折扣設定後再操作。";
        QTest::newRow("second rule for 12 months")
            << QStringList{"discMonth", "12", "discRate", "0.9", "discKind", "1", "optType", "I"}
            << "本社區已有 12 個月的折扣規則。";
        QTest::newRow("kind 3") << QStringList{"discMonth", "3", "discRate", "0.9",
                                               "discKind",  "3", "optType",  "I"}
                                << "欄位 discKind 必須是 1 到 2 的整數。";
        QTest::newRow("operation X")
            << QStringList{"optType", "X"} << "欄位 optType 只能是 Q、I、U、D。";
    }
    void discountRuleRefusals() {
        QFETCH(QStringList, fields);
        QFETCH(QString, message);
        Fields pairs;
        for (int i = 0; i + 1 < fields.size(); i += 2) {
            pairs.emplace_back(fields[i].toStdString(), fields[i + 1].toStdString());
        }
        QCOMPARE(texts(discountRule(pairs).fields), (QStringList{"N", message}));
    }

    void doorNotices() {
        const auto pending = [this] {
            return jsonArray(m_service->get("app_getNotify.php?communityid=1", lineFeed));
        };
        const auto notices = pending();
        QCOMPARE(notices.size(), 3);
        const QJsonObject second = notices[1].toObject();
        QCOMPARE(second["UserId"].toInt(), 102);
        QCOMPARE(second["CardNo"].toString(), QString("3512077"));
        QCOMPARE(second["UserName"].toString(), QString("林淑芬"));
        QCOMPARE(second["Notify2"].toInt(), 1);
        QVERIFY(second.contains("UserPwd") && second.contains("VoiceKind") &&
                second.contains("Notify1") && second.contains("Notify3"));
        const auto report = [this](const std::string& id) {
            return m_service->post("app_setNotify.php", {{"communityid", "1"}, {"id", id}}, comma);
        };
        QCOMPARE(report(std::to_string(second["id"].toInt())).field(0), std::string("Y"));
        QCOMPARE(pending().size(), 2);
        QCOMPARE(texts(report(std::to_string(second["id"].toInt())).fields),
                 (QStringList{"N", "此門禁通知已經回報過。"}));
        QCOMPARE(texts(report("4").fields), (QStringList{"N", "此門禁通知不屬於本社區。"}));
        QCOMPARE(texts(report("40").fields), (QStringList{"N", "查無此門禁通知。"}));
    }

    void patrolUpload_data() {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("checkpoint")
            << "1"
            << "0015012404"
            << "2024-09-15 14:35"
            << QStringList{"Y", "已登錄 E51234 於 2024-09-15 14:35 的巡邏紀錄"};
        QTest::newRow("other company")
            << "2"
            << "0015012404"
            << "2024-09-15 14:35" << QStringList{"N", "公司編號與帳號不符。"};
        QTest::newRow("short place id")
            << "1"
            << "201268"
            << "2024-09-15 14:35" << QStringList{"N", "欄位 placeid 必須是 10 位數字。"};
        QTest::newRow("bad time")
            << "1"
            << "0000201268"
            << "2024-02-30 14:35"
            << QStringList{"N", "欄位 checkTime 的日期時間格式錯誤，應為 yyyy-mm-dd hh:mm。"};
    }
    void patrolUpload() {
        QFETCH(QString, company);
        QFETCH(QString, place);
        QFETCH(QString, time);
        QFETCH(QStringList, expected);
        const Fields fields{{"communityid", "1"},
                            {"companyid", company.toStdString()},
                            {"accountid", "1"},
                            {"placeid", place.toStdString()},
                            {"checkTime", time.toStdString()}};
        QCOMPARE(texts(m_service->post("app_setNFC.php", fields, comma).fields), expected);
        if (expected[0] == "Y") {
            QCOMPARE(texts(m_service->post("app_setNFC.php", fields, comma).fields),
                     (QStringList{"N", "此筆巡邏紀錄已經上傳過。"}));
        }
    }

    void unknownPathAndWrongMethod() {
        QCOMPARE(m_service->get("nothing.php", comma).httpStatus, 404);
        QCOMPARE(m_service->get("app_login4.php?businessno=24536871", comma).httpStatus, 405);
        QCOMPARE(m_service->post("pc_getOther3.php", {{"communityid", "1"}}, lineFeed).httpStatus,
                 405);
    }

private:
    SplitReply billQuery(const Fields& extra) {
        Fields fields{{"communityid", "1"}, {"accountid", "1"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        fields.emplace_back("billpaydate", "2024-09-15 10:00:00");
        return m_service->post("pc_managefeepay4_getData.php", fields, lineFeed);
    }

    // A cash payment of one month for the household at address 4, with fields replaced or added.
    SplitReply pay(const Fields& changes) {
        Fields fields{{"communityid", "1"}, {"accountid", "1"},
                      {"payType", "1"},     {"addressid", "4"},
                      {"monthno", "1"},     {"billpaydate", "2024-09-15 10:00:00"},
                      {"discount", "1"},    {"discKind", "1"}};
        for (const auto& [name, value] : changes) {
            const auto found = std::find_if(fields.begin(), fields.end(),
                                            [&](const auto& field) { return field.first == name; });
            if (found != fields.end()) {
                found->second = value;
            } else {
                fields.emplace_back(name, value);
            }
        }
        return m_service->post("pc_managefeepay4_pay.php", fields, comma);
    }

    SplitReply cancel(const std::string& address, const std::string& payment) {
        return m_service->post("app_CancelPay.php",
                               {{"accountid", "1"}, {"addressid", address}, {"payID", payment}},
                               comma);
    }

    SplitReply otherPay(const std::string& items) {
        Fields fields{
            {"communityid", "1"}, {"accountid", "1"}, {"payType", "1"}, {"addressid", "4"}};
        if (!items.empty()) {
            fields.emplace_back("other3", items);
        }
        return m_service->post("pc_managefeeother4_pay.php", fields, comma);
    }

    SplitReply discountRule(const Fields& extra) {
        Fields fields{{"communityid", "1"}, {"accountid", "1"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return m_service->post("pc_manageFeeDiscount.php", fields, lineFeed);
    }

    QTemporaryDir m_template;
    kestrum::tls::CertificatePaths m_certificates;
    std::unique_ptr<ServiceUnderTest> m_service;
};

QTEST_GUILESS_MAIN(CommunityServiceOperationsTest)
#include "CommunityServiceOperationsTest.moc"
