/*
 * Checks that the discount page keeps three things in step: the rule list in ClientDataSet1, the
 * controls of the tab, and the requests the service receives. A test usually builds a Fixture,
 * which signs in and joins DiscountSettings to a scripted server and to dialogs that record
 * instead of showing. It then scripts a reply, loads rules or works a control, and compares the
 * posted forms, the table and the notices. The reply has to be scripted before the action that
 * sends the request. The last test looks at the surcharge tab, which needs no service.
 */
#include "discounts/DiscountSettings.h"

#include "controls/CSDBNavBar.h"
#include "controls/TQEdit.h"
#include "discounts/DiscountRuleTable.h"
#include "discounts/DiscountTab.h"
#include "discounts/PickListDelegate.h"
#include "discounts/SurchargeTab.h"
#include "platform/dataset/TableModel.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/TestSession.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QString kRules = QStringLiteral("pc_manageFeeDiscount.php");
const QString kOverdue = QStringLiteral("pc_OverdueDisc.php");
// The first rule gives its members as JSON strings and the second as numbers, so one load covers
// both forms. The text up to the line break is the status, the rest is the array.
const QByteArray kTwoRules = R"(Y
[{"折扣月數":"6","折扣":"0.95","種類":"1","id":"4"},{"折扣月數":12,"折扣":0.9167,"種類":"2","id":7}])";

using Form = std::vector<std::pair<QString, QString>>;

// The tab over a scripted service, signed in to community C01 as account A001.
struct Fixture {
    // Members are built in this order: service needs session, and settings takes the objects above
    // it, so settings has to stay last and is destroyed first.
    HttpsTestServer server;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    QWidget window;
    DiscountRuleTable ClientDataSet1;
    DiscountTab tab;
    DiscountSettings settings{tab, ClientDataSet1, service, session, dialogs, window};

    Fixture() {
        signInToTestCommunity(session, service, server);
        window.setWindowTitle(QStringLiteral("翔岳POS刷卡系統 1.0.0.0"));
        // Default replies that accept without a message, so a test that scripts nothing else sees
        // no dialog. The rules reply has a line break after the status, the overdue reply a comma.
        script(kRules, "Y\n");
        script(kOverdue, "Y,");
    }

    // The service's replies begin with "out=".
    void script(const QString& path, const QByteArray& body) { server.reply(path, "out=" + body); }

    // The script stays in force after the load, so a later insert, update or delete gets this same
    // body unless another is scripted.
    void load(const QByteArray& reply) {
        script(kRules, reply);
        settings.LoadDiscountRules();
    }
    // Loads the two rules and forgets the request, so the test sees only what follows.
    void loadTwoRules() {
        load(kTwoRules);
        script(kRules, "Y\n");
        server.clearRequests();
    }
    // A Form is an ordered vector of pairs, so comparing it checks the field order and reveals
    // extra or absent fields as well as wrong values.
    std::vector<Form> forms() const {
        std::vector<Form> sent;
        for (const RecordedRequest& request : server.requests())
            sent.push_back(request.form);
        return sent;
    }
    // The calculator's boxes without running it; QEdit1 is left empty so that the test's own
    // entry of months paid is a change.
    void setQuietly(const QString& free, const QString& factor) {
        const QSignalBlocker quiet1(tab.QEdit1);
        const QSignalBlocker quiet2(tab.QEdit2);
        // QEdit1 starts at "12", and QLineEdit signals a text change just when the text differs,
        // so without this the rows that enter 12 would trigger nothing.
        tab.QEdit1->clear();
        tab.QEdit2->setText(free);
        tab.QEdit3->setText(factor);
    }
    // The row counts from 0, unlike SetRecNo and RecNo, which count from 1. DisplayText is the
    // text as shown, such as "1 管理費" for a stored 1.
    QString cell(int row, const QString& field) {
        return ClientDataSet1.FieldAtPosition(ClientDataSet1.FieldIndex(field), row).DisplayText();
    }
};

Form form(std::initializer_list<std::pair<QString, QString>> fields) {
    return Form(fields);
}

} // namespace

// Qt Test runs the private slots in turn and calls a slot ending in _data first, to fill the table
// its partner reads with QFETCH. Fixtures are local to a slot call, so no rules, scripts or
// requests carry over between rows.
class DiscountSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void loadFillsTheListAndSendsNoChange() {
        Fixture fixture;
        fixture.load(kTwoRules);
        // One query and nothing else: filling two rows into the table must not be mistaken for the
        // clerk adding them, which would send forms with optType I.
        QCOMPARE(fixture.forms(),
                 (std::vector<Form>{
                     form({{"communityid", "C01"}, {"accountid", "A001"}, {"optType", "Q"}})}));
        QCOMPARE(fixture.server.lastRequest().path, QStringLiteral("/") + kRules);
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        QCOMPARE(rules.RecordCount(), 2);
        QCOMPARE(fixture.cell(0, "折扣月數"), QStringLiteral("6"));
        QCOMPARE(fixture.cell(0, "種類"), QStringLiteral("1 管理費"));
        rules.SetRecNo(2);
        QCOMPARE(rules.FieldByName("折扣月數").AsInteger(), 12);
        QCOMPARE(rules.FieldByName("折扣").AsFloat(), 0.9167);
        QCOMPARE(rules.FieldByName("種類").DisplayText(), QStringLiteral("2 總金額"));
        QCOMPARE(rules.FieldByName("ID").AsInteger(), 7);
        QVERIFY(fixture.dialogs.shown().empty());

        // A second load replaces the list and drops an unfinished edit without sending it.
        rules.Edit();
        rules.FieldByName("折扣").SetValue(0.5);
        // An empty array is a valid list and clears the table, whereas a bare "Y\n" leaves it as
        // it was (see loadProblems_data).
        fixture.load("Y\n[]");
        QCOMPARE(rules.RecordCount(), 0);
        QVERIFY(!rules.IsEditing());
        QCOMPARE(fixture.server.requests().size(), size_t(2));
    }

    // rulesLeft tells at which stage a load gave up: 2 means the rules loaded beforehand are
    // untouched, while 1 or 0 means the list had been emptied and was being refilled.
    void loadProblems_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("rulesLeft");
        QTest::newRow("refusal keeps the list")
            << QByteArray("N\n社區代號錯誤") << QStringList{"社區代號錯誤"} << 2;
        QTest::newRow("status alone changes nothing") << QByteArray("Y\n") << QStringList{} << 2;
        QTest::newRow("not a JSON array keeps the list")
            << QByteArray("Y\n{\"a\":1}") << QStringList{"填折扣：折扣資料不是 JSON 陣列"} << 2;
        // The first rule is complete and stays. The second fails when its null factor is read as
        // the text '', and the third, though complete, is not reached, so one rule is left.
        QTest::newRow("a null factor stops after the rules before it")
            << QByteArray(R"(Y
[{"折扣月數":3,"折扣":1,"種類":1,"id":1},{"折扣月數":6,"折扣":null,"種類":1,"id":2},{"折扣月數":9,"折扣":1,"種類":1,"id":3}])")
            << QStringList{"填折扣：'' 不是有效的數字"} << 1;
        QTest::newRow("a missing member") << QByteArray(R"(Y
[{"折扣月數":3,"折扣":1,"種類":1}])") << QStringList{"填折扣：JSON 資料缺少欄位 id"}
                                          << 0;
    }
    void loadProblems() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, shown);
        QFETCH(int, rulesLeft);
        Fixture fixture;
        fixture.loadTwoRules();
        fixture.load(reply);
        QCOMPARE(fixture.dialogs.texts(), shown);
        for (const auto& notice : fixture.dialogs.shown())
            QCOMPARE(notice.caption, fixture.window.windowTitle());
        QCOMPARE(fixture.ClientDataSet1.RecordCount(), rulesLeft);
        // The row being filled when the load failed has to be given up; left open, it could be
        // posted later as a new rule.
        QVERIFY(!fixture.ClientDataSet1.IsEditing());
        QCOMPARE(fixture.server.requests().size(), size_t(1));
    }

    void addingAndChangingANewRuleSendsNoId() {
        Fixture fixture;
        fixture.loadTwoRules();
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        fixture.tab.CSDBNavBar1->Click(NBInsert);
        rules.FieldByName("折扣月數").SetText("6");
        rules.FieldByName("折扣").SetText("0.95");
        rules.FieldByName("種類").SetText("1 管理費");
        fixture.tab.CSDBNavBar1->Click(NBSave);
        rules.Edit();
        rules.FieldByName("折扣").SetValue(0.9);
        // Posting directly sends a request just as the Save button does, so the sending hangs on
        // the table and not on the bar.
        rules.Post();
        const Form added{{"communityid", "C01"}, {"accountid", "A001"}, {"discMonth", "6"},
                         {"discRate", "0.95"},   {"discKind", "1"},     {"optType", "I"}};
        // The plain "Y" reply to the insert brings no id, and the form then leaves the field out
        // instead of sending it empty or as 0.
        const Form changed{{"communityid", "C01"}, {"accountid", "A001"}, {"discMonth", "6"},
                           {"discRate", "0.9"},    {"discKind", "1"},     {"optType", "U"}};
        QCOMPARE(fixture.forms(), (std::vector<Form>{added, changed}));
        QCOMPARE(rules.RecordCount(), 3);
        QCOMPARE(rules.RecNo(), 3);
    }

    void changingALoadedRuleSendsItsId() {
        Fixture fixture;
        fixture.loadTwoRules();
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        rules.First();
        rules.Edit();
        // A whole factor is sent as "1", with no decimal point or trailing zeros. The id, known
        // because this rule came from the service, goes last.
        rules.FieldByName("折扣").SetValue(1.0);
        fixture.tab.CSDBNavBar1->Click(NBSave);
        QCOMPARE(fixture.forms(), (std::vector<Form>{{{"communityid", "C01"},
                                                      {"accountid", "A001"},
                                                      {"discMonth", "6"},
                                                      {"discRate", "1"},
                                                      {"discKind", "1"},
                                                      {"optType", "U"},
                                                      {"id", "4"}}}));
    }

    void aRefusalKeepsTheLocalChange() {
        Fixture fixture;
        fixture.loadTwoRules();
        fixture.script(kRules, "N\n本社區已有 12 個月的折扣規則。");
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        rules.First();
        rules.Edit();
        rules.FieldByName("折扣月數").SetValue(12);
        rules.Post();
        // A refusal is shown but not rolled back: the table says 12 although the service did not
        // take the change, until a later load replaces the list.
        QCOMPARE(rules.FieldByName("折扣月數").AsInteger(), 12);
        QVERIFY(!rules.IsEditing());
        QCOMPARE(fixture.dialogs.texts(), QStringList{"本社區已有 12 個月的折扣規則。"});
    }

    void deletingSendsTheIdAndRemovesEvenWhenRefused() {
        Fixture fixture;
        fixture.loadTwoRules();
        fixture.script(kRules, "N\n查無此折扣規則。");
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        rules.Last();
        // Deleting from the bar asks no question, so the refusal is the sole dialog. Ctrl+Delete
        // in the grid does ask.
        fixture.tab.CSDBNavBar1->Click(NBDelete);
        QCOMPARE(
            fixture.forms(),
            (std::vector<Form>{form(
                {{"communityid", "C01"}, {"accountid", "A001"}, {"optType", "D"}, {"id", "7"}})}));
        // The rule leaves the list even though the service answered N; a later load shows whatever
        // the service still holds.
        QCOMPARE(rules.RecordCount(), 1);
        QCOMPARE(fixture.dialogs.texts(), QStringList{"查無此折扣規則。"});
    }

    // The factor is (paid - free) / paid, rounded to four decimals without trailing zeros: 12 paid
    // and 1 free gives 11/12 = 0.91666..., shown as 0.9167, and 5 free of 10 gives 0.5. The rows
    // 6/0 and 3/3 are the two ends, 1 and 0.
    void calculator_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("free");
        QTest::addColumn<QString>("factor");
        QTest::newRow("12/1") << "12"
                              << "1"
                              << "0.9167";
        QTest::newRow("12/2") << "12"
                              << "2"
                              << "0.8333";
        QTest::newRow("6/0") << "6"
                             << "0"
                             << "1";
        QTest::newRow("10/5") << "10"
                              << "5"
                              << "0.5";
        QTest::newRow("3/3") << "3"
                             << "3"
                             << "0";
    }
    void calculator() {
        QFETCH(QString, paid);
        QFETCH(QString, free);
        QFETCH(QString, factor);
        Fixture fixture;
        fixture.setQuietly(free, "9.9999");
        fixture.tab.QEdit1->setText(paid);
        QCOMPARE(fixture.tab.QEdit3->text(), factor);
        QVERIFY(fixture.dialogs.shown().empty());
    }

    void calculatorFailuresLeaveTheFactor_data() {
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("free");
        QTest::newRow("division by zero") << "0"
                                          << "1";
        QTest::newRow("empty months free") << "12"
                                           << "";
        QTest::newRow("not a number") << "12"
                                      << "x";
    }
    void calculatorFailuresLeaveTheFactor() {
        QFETCH(QString, paid);
        QFETCH(QString, free);
        Fixture fixture;
        fixture.setQuietly(free, "0.9167");
        const QString before = fixture.tab.QEdit3->text();
        // This one change triggers the calculation. It must fail before QEdit3 is written, so that
        // the factor already there is neither cleared nor replaced, and it must raise a single
        // error box.
        fixture.tab.QEdit1->setText(paid);
        QCOMPARE(fixture.tab.QEdit3->text(), before);
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
    }

    void button4WritesTheCalculatorIntoTheCurrentRule() {
        Fixture fixture;
        fixture.loadTwoRules();
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        rules.First();
        // The boxes hold their starting values, 12 paid, 1 free and 0.9167. The click writes
        // months and factor over the rule's 6 and 0.95 and posts at once, with no press of Save.
        fixture.tab.Button4->click();
        QCOMPARE(rules.FieldByName("折扣月數").AsInteger(), 12);
        QCOMPARE(rules.FieldByName("折扣").AsFloat(), 0.9167);
        QCOMPARE(fixture.forms(), (std::vector<Form>{{{"communityid", "C01"},
                                                      {"accountid", "A001"},
                                                      {"discMonth", "12"},
                                                      {"discRate", "0.9167"},
                                                      {"discKind", "1"},
                                                      {"optType", "U"},
                                                      {"id", "4"}}}));
    }

    void button4BeforeAnyLoadFailsToTheErrorBox() {
        Fixture fixture;
        // Before a load there is no rule to write to. The error has to end in a dialog and not
        // leave the click handler, since Qt does not support exceptions passing through its event
        // delivery.
        fixture.tab.Button4->click();
        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        QCOMPARE(fixture.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
        QVERIFY(fixture.server.requests().empty());
    }

    void lookupTakesTheFirstRuleForTheMonths() {
        Fixture fixture;
        fixture.load(R"(Y
[{"折扣月數":12,"折扣":0.9,"種類":2,"id":1},{"折扣月數":6,"折扣":0.95,"種類":1,"id":2},{"折扣月數":12,"折扣":0.8,"種類":1,"id":3}])");
        DiscountRuleTable& rules = fixture.ClientDataSet1;
        rules.Last();
        // The cursor stands on record 3, itself a match for 12, so reaching record 1 shows that
        // the search starts at the top and not at the current record.
        QVERIFY(rules.LookupByMonths(12));
        QCOMPARE(rules.RecNo(), 1);
        QCOMPARE(rules.currentKind(), 2);
        QCOMPARE(fixture.tab.DBGrid1->currentIndex().row(), 0);
        rules.SetRecNo(2);
        // A miss returns false and leaves the cursor alone, so currentKind still speaks for record
        // 2, whose kind is 1.
        QVERIFY(!rules.LookupByMonths(5));
        QCOMPARE(rules.RecNo(), 2);
        QCOMPARE(rules.currentKind(), 1);
    }

    void lookupBeforeAnyLoadFails() {
        DiscountRuleTable rules;
        // With no list loaded the lookup throws; false is kept for a list that has no rule for
        // those months.
        QVERIFY_THROWS_EXCEPTION(std::exception, rules.LookupByMonths(12));
    }

    // The kind may arrive as a number or a string and is rounded to a whole one: 1.6 becomes 2. A
    // kind with no text of its own, such as 3, shows empty.
    void kindTexts_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << QByteArray("1") << "1 管理費";
        QTest::newRow("2") << QByteArray("\"2\"") << "2 總金額";
        QTest::newRow("3 shows empty") << QByteArray("3") << "";
        QTest::newRow("1.6 rounds to 2") << QByteArray("1.6") << "2 總金額";
        QTest::newRow("empty string stops the load") << QByteArray("\"\"") << "";
    }
    void kindTexts() {
        QFETCH(QByteArray, kind);
        QFETCH(QString, shown);
        Fixture fixture;
        fixture.load("Y\n[{\"折扣月數\":1,\"折扣\":1,\"種類\":" + kind + ",\"id\":1}]");
        QCOMPARE(fixture.tab.DBGrid1Model->index(0, 3).data().toString(), shown);
    }

    // An entry is cut to its first digit: "2 總金額" stores 2 and "12" stores 1. Text without an
    // ASCII digit, the full-width "２" included, is refused with one dialog and leaves the 1 that
    // was loaded.
    void kindEntryTakesTheFirstDigit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("picked 2 總金額") << "2 總金額" << qint64(2) << false;
        QTest::newRow("typed 1") << "1" << qint64(1) << false;
        QTest::newRow("typed 12 keeps 1") << "12" << qint64(1) << false;
        QTest::newRow("letters refused") << "總金額" << qint64(1) << true;
        QTest::newRow("empty refused") << "" << qint64(1) << true;
        QTest::newRow("full-width digit refused") << "２" << qint64(1) << true;
    }
    void kindEntryTakesTheFirstDigit() {
        QFETCH(QString, text);
        QFETCH(qint64, stored);
        QFETCH(bool, refused);
        Fixture fixture;
        fixture.loadTwoRules();
        QTableView& grid = *fixture.tab.DBGrid1;
        grid.model()->setData(grid.model()->index(0, 3), text);
        QCOMPARE(fixture.ClientDataSet1.FieldByName("種類").AsInteger(), stored);
        QCOMPARE(fixture.dialogs.shown().size(), size_t(refused ? 1 : 0));
    }

    // The clerk types the factor into the grid's own editor; the service gets every digit.
    void aFactorTypedInTheGridKeepsItsDigits_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("four decimals") << QStringLiteral("0.9167");
        QTest::newRow("six decimals") << QStringLiteral("0.833333");
        QTest::newRow("whole") << QStringLiteral("1");
    }
    void aFactorTypedInTheGridKeepsItsDigits() {
        QFETCH(QString, typed);
        Fixture fixture;
        fixture.loadTwoRules();
        QTableView& grid = *fixture.tab.DBGrid1;
        fixture.tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture.tab));
        const QModelIndex rate = grid.model()->index(0, 1);
        grid.setCurrentIndex(rate);
        grid.edit(rate);
        // Item views make their in-place editors children of the viewport, so that is where to
        // look for it.
        auto* editor = grid.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return); // the grid takes the text once events run
        QTRY_COMPARE(fixture.cell(0, QStringLiteral("折扣")), typed);
        fixture.tab.CSDBNavBar1->Click(NBSave);

        // The calculator's rounding to four decimals does not apply here: 0.833333 is sent with
        // six.
        QCOMPARE(fixture.server.lastRequest().formValue(QStringLiteral("discRate")), typed);
        QVERIFY(fixture.dialogs.shown().empty());
    }

    // Ctrl+Delete on the grid asks first; OK deletes the rule through the service.
    void theGridDeleteKeyAsksFirst_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void theGridDeleteKeyAsksFirst() {
        QFETCH(bool, confirmed);
        Fixture fixture;
        fixture.loadTwoRules();
        fixture.ClientDataSet1.Last();
        fixture.dialogs.scriptAnswer(confirmed);

        QTest::keyClick(fixture.tab.DBGrid1, Qt::Key_Delete, Qt::ControlModifier);

        QCOMPARE(fixture.dialogs.shown().size(), size_t(1));
        const RecordingDialogs::Shown& question = fixture.dialogs.shown().front();
        QCOMPARE(question.kind, RecordingDialogs::Kind::OkCancel);
        QCOMPARE(question.caption, fixture.window.windowTitle());
        QCOMPARE(question.text, QStringLiteral("確定要刪除這筆資料嗎？"));
        if (confirmed) {
            QCOMPARE(fixture.forms(), (std::vector<Form>{form({{"communityid", "C01"},
                                                               {"accountid", "A001"},
                                                               {"optType", "D"},
                                                               {"id", "7"}})}));
            QCOMPARE(fixture.ClientDataSet1.RecordCount(), 1);
        } else {
            QVERIFY(fixture.server.requests().empty());
            QCOMPARE(fixture.ClientDataSet1.RecordCount(), 2);
        }
    }

    void theGridShowsThreeColumnsWithPickLists() {
        Fixture fixture;
        QTableView& grid = *fixture.tab.DBGrid1;
        QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("繳費月數"));
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("折扣"));
        QCOMPARE(grid.model()->headerData(3, Qt::Horizontal).toString(),
                 QStringLiteral("折扣種類"));
        QVERIFY(grid.isColumnHidden(2));
        QCOMPARE(grid.columnWidth(0), 71);
        QCOMPARE(grid.columnWidth(1), 56);
        QCOMPARE(grid.columnWidth(3), 117);
        QCOMPARE(fixture.tab.DBGrid1PickLists->pickList(0).size(), 12);
        QCOMPARE(fixture.tab.DBGrid1PickLists->pickList(3), (QStringList{"1 管理費", "2 總金額"}));
        TCSDBNavBar& bar = *fixture.tab.CSDBNavBar1;
        QCOMPARE(bar.nBtnsVisible(),
                 TBtnSet(nbBit(NBInsert) | nbBit(NBDelete) | nbBit(NBSave) | nbBit(NBCancel)));
        QCOMPARE(bar.button(NBInsert)->text(), QStringLiteral("新增(&I)"));
        QCOMPARE(bar.button(NBDelete)->text(), QStringLiteral("刪除(&D)"));
        QCOMPARE(bar.button(NBSave)->text(), QStringLiteral("儲存(&S)"));
        QCOMPARE(bar.button(NBCancel)->text(), QStringLiteral("取消(&X)"));
        // The starting values agree with the calculator, 11/12 = 0.9167, so Button4 can be used
        // before anything is typed. QEdit3 is read-only, which leaves the calculation as its
        // source for the clerk.
        QCOMPARE(fixture.tab.QEdit1->text(), QStringLiteral("12"));
        QCOMPARE(fixture.tab.QEdit2->text(), QStringLiteral("1"));
        QCOMPARE(fixture.tab.QEdit3->text(), QStringLiteral("0.9167"));
        QVERIFY(fixture.tab.QEdit3->isReadOnly());
    }

    void overdueSwitchStoresEveryChange() {
        Fixture fixture;
        QCheckBox& box = *fixture.tab.CheckBox2;
        QVERIFY(!box.isChecked());
        box.click();
        box.click();
        const Form on{{"communityid", "C01"}, {"optType", "U"}, {"overdueDisc", "1"}};
        const Form off{{"communityid", "C01"}, {"optType", "U"}, {"overdueDisc", "0"}};
        QCOMPARE(fixture.forms(), (std::vector<Form>{on, off}));
        QCOMPARE(fixture.server.lastRequest().path, QStringLiteral("/") + kOverdue);
    }

    // setChecked signals only a change of state. A switch found on therefore sends once if the box
    // was off, and finding the state that the box already has sends nothing.
    void signInSetsTheSwitch_data() {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("sent");
        QTest::newRow("on while off sends once") << false << true << 1;
        QTest::newRow("off while off sends nothing") << false << false << 0;
        QTest::newRow("on while on sends nothing") << true << true << 0;
    }
    void signInSetsTheSwitch() {
        QFETCH(bool, before);
        QFETCH(bool, found);
        QFETCH(int, sent);
        Fixture fixture;
        QCheckBox& box = *fixture.tab.CheckBox2;
        {
            const QSignalBlocker quiet(box);
            box.setChecked(before);
        }
        box.setChecked(found);
        QCOMPARE(int(fixture.server.requests().size()), sent);
        if (sent == 1)
            QCOMPARE(fixture.server.lastRequest().formValue("overdueDisc"), QStringLiteral("1"));
    }

    void overdueRefusalKeepsTheBox() {
        Fixture fixture;
        // Here a comma parts status and text, and the part after it is what the dialog shows.
        fixture.script(kOverdue, "N,無權限");
        fixture.tab.CheckBox2->click();
        QVERIFY(fixture.tab.CheckBox2->isChecked());
        QCOMPARE(fixture.dialogs.texts(), QStringList{"無權限"});
        QCOMPARE(fixture.dialogs.shown().front().caption, fixture.window.windowTitle());
    }

    void surchargeTabShowsTitlesAndNoRows() {
        SurchargeTab tab;
        QTableView& grid = *tab.DBGrid2;
        QCOMPARE(grid.objectName(), QStringLiteral("DBGrid2"));
        // The tab has titles without data: its dataset is not opened, yet the model still answers
        // for headers.
        QCOMPARE(grid.model()->rowCount(), 0);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("付款種類"));
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("手續費率"));
        QVERIFY(grid.isColumnHidden(0));
        QCOMPARE(grid.columnWidth(1), 86);
        QCOMPARE(grid.columnWidth(2), 88);
        QVERIFY(!tab.cds_PayFee_->Active());
    }
};

QTEST_MAIN(DiscountSettingsTest)
#include "DiscountSettingsTest.moc"
