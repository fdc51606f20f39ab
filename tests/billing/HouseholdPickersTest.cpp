/*
 * Tests how HouseholdPickers fills the dependent lists of HouseholdChoiceBox from a scripted
 * service, and which entry the box then takes as the household. A load asks for one node, fills a
 * list with texts and parallel nValues, selects the first entry and uses its value as the node for
 * the next list down. Addresses run through QComboBox1, 2 and 3, buildings through QComboBox5 and
 * 6. A load that brings data also checks the radio button of its group, and that button decides
 * which group the choice is read from.
 */
#include "billing/HouseholdPickers.h"

#include "billing/HouseholdChoiceBox.h"
#include "controls/TQComboBox.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <stdexcept>

namespace {

const QString kAddressPath = QStringLiteral("app_listaddressresident4.php");
const QString kBuildingPath = QStringLiteral("app_getAddressAlias.php");

// A successful list reply: "Y", a line feed and the JSON array.
QByteArray listReply(const QByteArray& array) {
    return "out=Y\n" + array;
}

QStringList itemsOf(const TQComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The pickers in a window of their own over a scripted service, community C01.
struct PickersFixture {
    HttpsTestServer server;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    QWidget window;
    HouseholdChoiceBox* box = new HouseholdChoiceBox(&window);
    // Built last from the members above it and destroyed first, while window still owns box.
    HouseholdPickers pickers{*box, service, session, dialogs};

    PickersFixture() {
        window.setWindowTitle(QStringLiteral("翔岳POS刷卡系統 0.9.1.0"));
        session.ServiceBaseUrl = server.baseUrl();
        // The test server speaks HTTPS, so the client is handed the CA file that belongs to it.
        service.setTransportSettings({server.caFile()});
        session.CommunityId = QStringLiteral("C01");
    }

    // Gives path and query of each request as one string, in order of arrival, so that a whole
    // cascade can be compared at once.
    QStringList queries() const {
        QStringList queries;
        for (const RecordedRequest& request : server.requests())
            queries << request.path + u'?' + request.query;
        return queries;
    }

    // Three address levels and the buildings with their floors, as the start-up loads them.
    void scriptStartUp() {
        // Requests to the same path take these replies in turn, one for each address level.
        server.replySequence(
            kAddressPath,
            {listReply(R"([{"id":"11","name":"中正路"},{"id":"12","name":"民生路"}])"),
             listReply(R"([{"id":"21","name":"100號"},{"id":"22","name":"102號"}])"),
             listReply(R"([{"id":"31","name":"1樓"},{"id":"32","name":"2樓"}])")});
        // The buildings have a null addressid, so the id "5" of the first becomes the node of the
        // next request. The floors carry address ids of their own, 501 and 502.
        server.replySequence(kBuildingPath,
                             {listReply(R"([{"addressid":null,"id":"5","name":"A棟"},)"
                                        R"({"addressid":null,"id":"6","name":"B棟"}])"),
                              listReply(R"([{"addressid":"501","id":"51","name":"A1"},)"
                                        R"({"addressid":"502","id":"52","name":"A2"}])")});
    }

    // The order matters: each load switches the box to its own mode, so loading the buildings last
    // leaves RadioButton1 checked.
    void startUp() {
        pickers.LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));
        pickers.LoadBuildingChoices(QStringLiteral("0"));
    }
};

// Fills a list without a picker load, so nothing cascades. Texts and values must have the same
// length, as a value is found by the index of its text. The index is set to the first entry, or to
// −1 when there is none.
void fillByHand(TQComboBox* list, const QStringList& texts, const QStringList& values) {
    list->clear();
    list->addItems(texts);
    list->nValues() = values;
    list->setCurrentIndex(texts.isEmpty() ? -1 : 0);
}

} // namespace

class HouseholdPickersTest : public QObject {
    Q_OBJECT

private slots:
    // Two calls lead to five requests, because each filled list selects its first entry and loads
    // the list below it. The mode is checked between the calls as well, since the second load
    // overrides what the first one set.
    void startUpCascadeLeavesBuildingModeOnFirstEntries() {
        PickersFixture fixture;
        fixture.scriptStartUp();
        HouseholdChoiceBox& box = *fixture.box;
        // Disabled first, so that the check after the load proves that the load enables it.
        box.BitBtn2->setEnabled(false);

        fixture.pickers.LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));
        QVERIFY(box.RadioButton2->isChecked());
        QVERIFY(box.BitBtn2->isEnabled());
        fixture.pickers.LoadBuildingChoices(QStringLiteral("0"));

        QVERIFY(box.RadioButton1->isChecked());
        QVERIFY(!box.RadioButton2->isChecked());
        QCOMPARE(itemsOf(box.QComboBox1), (QStringList{"中正路", "民生路"}));
        QCOMPARE(itemsOf(box.QComboBox3), (QStringList{"1樓", "2樓"}));
        QCOMPARE(box.QComboBox5->nValues(), (QStringList{"5", "6"}));
        QCOMPARE(box.QComboBox6->nValues(), (QStringList{"501", "502"}));
        for (const TQComboBox* list :
             {box.QComboBox1, box.QComboBox2, box.QComboBox3, box.QComboBox5, box.QComboBox6})
            QCOMPARE(list->currentIndex(), 0);
        // Each nodeid other than 0 is the value of the entry selected one list higher: 11 and 21
        // for the addresses, 5 for the building.
        QCOMPARE(fixture.queries(),
                 (QStringList{"/app_listaddressresident4.php?communityid=C01&nodeid=0&mode=addr",
                              "/app_listaddressresident4.php?communityid=C01&nodeid=11&mode=addr",
                              "/app_listaddressresident4.php?communityid=C01&nodeid=21&mode=addr",
                              "/app_getAddressAlias.php?communityid=C01&nodeid=0",
                              "/app_getAddressAlias.php?communityid=C01&nodeid=5"}));
        QCOMPARE(box.chosenAddressId(), QStringLiteral("501"));
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // An empty array is a valid answer: it clears level 2 and ends the cascade, so level 3 still
    // holds the floors of the street chosen before. Those must not count as the household, which
    // is why the choice goes to level 1 and gives 12.
    void emptyLevelTwoKeepsLevelThreeAndTheChoiceFallsToLevelOne() {
        PickersFixture fixture;
        fixture.scriptStartUp();
        fixture.startUp();
        HouseholdChoiceBox& box = *fixture.box;
        fixture.server.reply(kAddressPath, listReply("[]"));

        // Moving the index sends nothing by itself, so the handler is called directly. It adds one
        // request to the five of the start-up, 6 in all.
        box.QComboBox1->setCurrentIndex(1);
        fixture.pickers.QComboBox1Change();

        QCOMPARE(box.QComboBox2->count(), 0);
        QVERIFY(box.QComboBox2->nValues().isEmpty());
        QCOMPARE(itemsOf(box.QComboBox3), (QStringList{"1樓", "2樓"}));
        QVERIFY(box.RadioButton2->isChecked());
        QCOMPARE(box.chosenAddressId(), QStringLiteral("12"));
        QCOMPARE(fixture.queries().size(), 6);
        QVERIFY(fixture.queries().last().endsWith(QStringLiteral("nodeid=12&mode=addr")));
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // The value is addressid, unless that is null, empty or the text "null"; then id takes its
    // place. Zero counts as a real address id, whether sent as text or as a number, and a numeric
    // id 9 is stored as the text "9".
    void buildingValues_data() {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QString>("value");
        QTest::newRow("address id")
            << QByteArray(R"({"addressid":"501","id":"9","name":"x"})") << "501";
        QTest::newRow("null address id takes id")
            << QByteArray(R"({"addressid":null,"id":"9","name":"x"})") << "9";
        QTest::newRow("address id zero stays")
            << QByteArray(R"({"addressid":"0","id":"9","name":"x"})") << "0";
        QTest::newRow("numeric zero stays")
            << QByteArray(R"({"addressid":0,"id":"9","name":"x"})") << "0";
        QTest::newRow("empty address id takes id")
            << QByteArray(R"({"addressid":"","id":"9","name":"x"})") << "9";
        QTest::newRow("text null takes id")
            << QByteArray(R"({"addressid":"null","id":9,"name":"x"})") << "9";
    }

    void buildingValues() {
        QFETCH(QByteArray, element);
        QFETCH(QString, value);
        PickersFixture fixture;
        fixture.server.reply(kBuildingPath, listReply('[' + element + ']'));
        // A load for node "5" is one for floors, so the entry lands in QComboBox6. As its list has
        // an entry, chosenAddressId returns the same value.
        fixture.pickers.LoadBuildingChoices(QStringLiteral("5"));
        QCOMPARE(fixture.box->QComboBox6->nValues(), QStringList{value});
        QCOMPARE(itemsOf(fixture.box->QComboBox6), QStringList{"x"});
        QCOMPARE(fixture.box->chosenAddressId(), value);
    }

    // A building whose value is "0" loads its floors, not the buildings again and again.
    void buildingValuedZeroLoadsFloorsOnce() {
        PickersFixture fixture;
        // Both requests carry nodeid=0 and get the same data, so the node cannot tell the levels
        // apart. If the value "0" were taken to mean the top list again, each load would start
        // another one without end.
        fixture.server.replySequence(kBuildingPath,
                                     {listReply(R"([{"addressid":"0","id":"5","name":"A棟"}])"),
                                      listReply(R"([{"addressid":"0","id":"5","name":"A棟"}])")});
        fixture.pickers.LoadBuildingChoices(QStringLiteral("0"));
        QCOMPARE(fixture.queries(),
                 (QStringList{"/app_getAddressAlias.php?communityid=C01&nodeid=0",
                              "/app_getAddressAlias.php?communityid=C01&nodeid=0"}));
        QCOMPARE(itemsOf(fixture.box->QComboBox6), QStringList{"A棟"});
    }

    // A reply with nothing after the line feed means no data, unlike "[]", which empties a list.
    // Entries, selection, mode and button all stay as they were, and no notice appears.
    void replyWithoutDataChangesNothing() {
        PickersFixture fixture;
        fixture.scriptStartUp();
        fixture.startUp();
        HouseholdChoiceBox& box = *fixture.box;
        // Three settings that a load with data would undo: it selects the first entry, switches
        // the mode and enables the button.
        box.QComboBox3->setCurrentIndex(1);
        box.RadioButton2->setChecked(true);
        box.BitBtn2->setEnabled(false);
        fixture.server.reply(kAddressPath, "out=Y\n");
        fixture.server.reply(kBuildingPath, "out=Y\n");

        fixture.startUp();
        fixture.pickers.LoadAddressChoices(2, QStringLiteral("21"), QStringLiteral("addr"));
        fixture.pickers.LoadBuildingChoices(QStringLiteral("5"));

        QVERIFY(fixture.dialogs.shown().empty());
        QCOMPARE(itemsOf(box.QComboBox1), (QStringList{"中正路", "民生路"}));
        QCOMPARE(box.QComboBox3->currentIndex(), 1);
        QCOMPARE(box.QComboBox6->nValues(), (QStringList{"501", "502"}));
        QVERIFY(box.RadioButton2->isChecked());
        QVERIFY(!box.BitBtn2->isEnabled());
        // The first start-up sends 5 requests, the second only 2 because neither load cascades,
        // and the two direct loads add 2 more, which makes 9.
        QCOMPARE(fixture.queries().size(), 9);
    }

    // Where the failure happens decides what is left in the list. A refusal, a bad status or data
    // that is no JSON array is found before the list is touched, so both old entries and the
    // selection stay. A bad element is met after the list was cleared: the good entries before it
    // remain, and nothing is selected.
    void failuresAreShownWithTheirPrefix_data() {
        QTest::addColumn<bool>("building");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice"); // the start of the text shown
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("chosen");
        const QStringList kept{"舊一", "舊二"};
        // The service's own refusal text is shown as it is, and a failed transfer has the prefix
        // 連線錯誤. Only errors in the data get 填地址 or 填棟別, depending on the load.
        QTest::newRow("address refusal")
            << false << QByteArray("out=N\n查無此社區") << 200 << "查無此社區" << kept << 0;
        QTest::newRow("address transport failure")
            << false << QByteArray("busy") << 503 << "連線錯誤：" << kept << 0;
        QTest::newRow("address not JSON")
            << false << listReply("abc") << 200 << "填地址：資料不是 JSON：" << kept << 0;
        QTest::newRow("address object, not array") << false << listReply(R"({"id":"1"})") << 200
                                                   << "填地址：資料不是 JSON 陣列" << kept << 0;
        QTest::newRow("address element not an object")
            << false << listReply("[1]") << 200 << "填地址：JSON 資料不是物件" << QStringList{}
            << -1;
        QTest::newRow("address element without name")
            << false << listReply(R"([{"id":"1","name":"甲"},{"id":"2"}])") << 200
            << "填地址：JSON 資料缺少欄位 name" << QStringList{"甲"} << -1;
        QTest::newRow("building refusal")
            << true << QByteArray("out=N\n帳號已停用") << 200 << "帳號已停用" << kept << 0;
        QTest::newRow("building not JSON")
            << true << listReply("<html>") << 200 << "填棟別：資料不是 JSON：" << kept << 0;
        // A missing addressid is an error, whereas one that is present but null falls back to id,
        // as buildingValues shows.
        QTest::newRow("building without address id")
            << true << listReply(R"([{"id":"1","name":"甲"}])") << 200
            << "填棟別：JSON 資料缺少欄位 addressid" << QStringList{} << -1;
        QTest::newRow("building without name")
            << true
            << listReply(R"([{"addressid":"7","id":"1","name":"甲"},{"addressid":"8","id":"2"}])")
            << 200 << "填棟別：JSON 資料缺少欄位 name" << QStringList{"甲"} << -1;
    }

    void failuresAreShownWithTheirPrefix() {
        QFETCH(bool, building);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QStringList, items);
        QFETCH(int, chosen);
        PickersFixture fixture;
        TQComboBox* list = building ? fixture.box->QComboBox5 : fixture.box->QComboBox1;
        // Old entries with the first one selected, so that a list left alone can be told from one
        // that was cleared or half filled.
        fillByHand(list, {"舊一", "舊二"}, {"o1", "o2"});
        fixture.server.reply(building ? kBuildingPath : kAddressPath, body, status);

        if (building)
            fixture.pickers.LoadBuildingChoices(QStringLiteral("0"));
        else
            fixture.pickers.LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));

        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        const RecordingDialogs::Shown& shown = fixture.dialogs.shown().front();
        QCOMPARE(shown.kind, RecordingDialogs::Kind::Notice);
        QCOMPARE(shown.caption, QStringLiteral("翔岳POS刷卡系統 0.9.1.0"));
        QVERIFY2(shown.text.startsWith(notice), qPrintable(shown.text));
        QCOMPARE(itemsOf(list), items);
        // Texts and values must stay equal in number even when filling breaks off midway, or an
        // index would point at the wrong value.
        QCOMPARE(list->nValues().size(), items.size());
        QCOMPARE(list->currentIndex(), chosen);
        QCOMPARE(fixture.server.requests().size(), size_t(1)); // nothing cascades
    }

    // A failure on a lower level is shown once, by the load of that level.
    void failureBelowIsShownOnce() {
        PickersFixture fixture;
        // The second reply breaks off after "[", so level 2 fails once level 1 is already filled.
        // Level 1 keeps its entry and selection, and the load above does not report the error
        // again.
        fixture.server.replySequence(
            kAddressPath, {listReply(R"([{"id":"11","name":"中正路"}])"), listReply("[")});
        fixture.pickers.LoadAddressChoices(0, QStringLiteral("0"), QStringLiteral("addr"));
        QCOMPARE(fixture.dialogs.texts().size(), 1);
        QVERIFY(fixture.dialogs.lastText().startsWith(QStringLiteral("填地址：")));
        QCOMPARE(itemsOf(fixture.box->QComboBox1), QStringList{"中正路"});
        QCOMPARE(fixture.box->QComboBox1->currentIndex(), 0);
    }

    // Levels count from 0, so 3 is the fourth, as the message says. It is turned down before any
    // request is sent, with the prefix 取地址 where errors in the list data have 填地址.
    void unknownLevelIsAFetchError() {
        PickersFixture fixture;
        fixture.pickers.LoadAddressChoices(3, QStringLiteral("1"), QStringLiteral("addr"));
        QCOMPARE(fixture.dialogs.texts(), QStringList{"取地址：沒有第 4 層地址"});
        QVERIFY(fixture.server.requests().empty());
    }

    // Values go as they are unless a URL cannot hold them raw.
    void queryValuesKeepTheirPlace_data() {
        // A slash or a colon may stand raw in a query and is sent as it is. In "C 01&x=1" the
        // space, & and = become %20, %26 and %3D; a raw & would end the value and start another
        // parameter.
        QTest::addColumn<QString>("communityId");
        QTest::addColumn<QString>("query");
        QTest::newRow("raw") << "B-1/2:3.x"
                             << "communityid=B-1/2:3.x&nodeid=0";
        QTest::newRow("encoded where needed") << "C 01&x=1"
                                              << "communityid=C%2001%26x%3D1&nodeid=0";
    }
    void queryValuesKeepTheirPlace() {
        QFETCH(QString, communityId);
        QFETCH(QString, query);
        PickersFixture fixture;
        fixture.session.CommunityId = communityId;
        // With no data in the reply nothing cascades, so lastRequest is the request of this load.
        fixture.server.reply(kBuildingPath, "out=Y\n");
        fixture.pickers.LoadBuildingChoices(QStringLiteral("0"));
        QCOMPARE(fixture.server.lastRequest().query, query);
    }

    // Building mode takes the floor, or the building when there are no floors. Address mode takes
    // level 3, or level 2 when level 3 is empty, but looks at level 3 only if level 2 has entries.
    // With {1, 1, 2, 0, 2} it goes straight to level 1, because the two level 3 entries are left
    // from an earlier choice.
    void choiceRule_data() {
        QTest::addColumn<bool>("byBuilding");
        QTest::addColumn<QList<int>>("counts"); // entries of QComboBox5, 6, 1, 2, 3
        QTest::addColumn<QString>("expected");  // empty: no household chosen
        QTest::newRow("building: floor") << true << QList<int>{2, 3, 1, 1, 1} << "QComboBox6-0";
        QTest::newRow("building: no floors") << true << QList<int>{2, 0, 1, 1, 1} << "QComboBox5-0";
        QTest::newRow("building: nothing") << true << QList<int>{0, 0, 1, 1, 1} << "";
        QTest::newRow("address: level 3") << false << QList<int>{1, 1, 1, 2, 2} << "QComboBox3-0";
        QTest::newRow("address: level 3 empty")
            << false << QList<int>{1, 1, 1, 2, 0} << "QComboBox2-0";
        QTest::newRow("address: level 2 empty, 3 kept")
            << false << QList<int>{1, 1, 2, 0, 2} << "QComboBox1-0";
        QTest::newRow("address: nothing") << false << QList<int>{1, 1, 0, 0, 0} << "";
    }

    void choiceRule() {
        QFETCH(bool, byBuilding);
        QFETCH(QList<int>, counts);
        QFETCH(QString, expected);
        HouseholdChoiceBox box;
        // Same order as the counts column, since the loop pairs the two by index.
        const QList<TQComboBox*> lists{box.QComboBox5, box.QComboBox6, box.QComboBox1,
                                       box.QComboBox2, box.QComboBox3};
        for (qsizetype i = 0; i < lists.size(); ++i) {
            QStringList texts;
            QStringList values;
            for (int entry = 0; entry < counts.at(i); ++entry) {
                texts << QStringLiteral("entry %1").arg(entry);
                // A value spells out its own list and index, such as QComboBox6-0, so the expected
                // text shows which list the box read. This needs the object names of the lists to
                // match their member names.
                values << lists.at(i)->objectName() + u'-' + QString::number(entry);
            }
            fillByHand(lists.at(i), texts, values);
        }
        (byBuilding ? box.RadioButton1 : box.RadioButton2)->setChecked(true);
        // An empty expectation means a throw: with no entry to take, chosenAddressId raises
        // std::out_of_range and does not return an empty id, so callers must be ready for it.
        if (expected.isEmpty())
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, box.chosenAddressId());
        else
            QCOMPARE(box.chosenAddressId(), expected);
    }

    // A new box starts in building mode before any load. The lists take no typed text, so a choice
    // comes from the entries, which have a value at the same index.
    void listsAreDropDownLists() {
        HouseholdChoiceBox box;
        QCOMPARE(box.title(), QStringLiteral("輸入方式"));
        QCOMPARE(box.BitBtn2->text(), QStringLiteral("查管理費"));
        QVERIFY(box.RadioButton1->isChecked());
        for (const TQComboBox* list :
             {box.QComboBox1, box.QComboBox2, box.QComboBox3, box.QComboBox5, box.QComboBox6})
            QVERIFY(!list->isEditable());
    }
};

// The box and its lists are widgets and need the application object that QTEST_MAIN creates.
QTEST_MAIN(HouseholdPickersTest)
#include "HouseholdPickersTest.moc"
