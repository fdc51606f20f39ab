/*
 * Drives the fee counter through its own widgets, against a scripted HTTPS service and a settable
 * clock, and checks what a bill query and a later month choice leave behind. Each test builds its
 * own CounterFixture, so no state passes between tests. A query goes from a key press or button
 * click to a request, and its reply fills the memo, BillState, the amount boxes and three receipt
 * records; a month choice then rewrites parts of these. Tests that choose months therefore scan a
 * barcode first. The failure cases pin how far those steps get before an error stops them.
 */
#include "billing/AmountBox.h"
#include "billing/FeeCounter.h"
#include "billing/FeeTab.h"
#include "billing/HouseholdChoiceBox.h"
#include "billing/ManagementFeeSheet.h"
#include "billing/logic/BillState.h"
#include "controls/TQComboBox.h"
#include "controls/TQEdit.h"
#include "discounts/DiscountRuleTable.h"
#include "receipts/ReceiptRecord.h"
#include "service/ServiceClient.h"
#include "service/SessionInfo.h"
#include "support/HttpsTestServer.h"
#include "support/RecordingDialogs.h"
#include "support/TestBill.h"
#include "support/TestClock.h"
#include "support/TestSession.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString kBillPath = QStringLiteral("pc_managefeepay4_getData.php");
const QString kMonthDiscountPath = QStringLiteral("app_getMonDisc.php");
const QString kCaption = QStringLiteral("翔岳POS刷卡系統 0.9.1.0");

// Takes off one trailing line feed before splitting, since the split would otherwise add an empty
// last element. Blank lines written by the counter stay: "a\n\n\n" gives "a", "" and "". An empty
// memo gives an empty list, not a list with one empty string.
QStringList memoLines(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The fee tab in a window of its own over a scripted service, community C01, with the discount
// rules loaded: 3 months of kind 1, 12 months of kind 2.
struct CounterFixture {
    HttpsTestServer server;
    SessionInfo session;
    ServiceClient service{session};
    RecordingDialogs dialogs;
    // Time moves only when a test sets it, so the billpaydate sent, the pay date box and the
    // printed RecvDate can be compared with exact values.
    TestClock clock{QDateTime(QDate(2018, 9, 15), QTime(10, 20, 30))};
    QWidget window;
    // The window owns the tab as its parent, so the raw pointers and references into the tab need
    // no delete and are valid as long as window is.
    FeeTab* tab = new FeeTab(&window);
    QPushButton* BitBtn3 = tab->BitBtn3;
    QPushButton* BitBtn10 = tab->BitBtn10;
    BillState state;
    ReceiptRecord cds_main_;
    DiscountRuleTable rules;
    QCheckBox CheckBox2;
    // Declared after everything it is given: members are built in this order and destroyed in
    // reverse, so counter goes before the widgets, state and service passed to it.
    FeeCounter counter{
        {*tab, state, cds_main_, rules, CheckBox2, window}, service, session, dialogs, clock};
    ManagementFeeSheet& sheet = *tab->TabSheet10;
    AmountBox& amounts = *tab->Amounts;

    CounterFixture() {
        // Message boxes are expected to carry this title as their caption, which
        // failedQueryKeepsTheState checks.
        window.setWindowTitle(kCaption);
        signInToTestCommunity(session, service, server);
        cds_main_.CreateDataSet();
        loadRules({{3, 0.95, 1}, {12, 0.9167, 2}});
        server.reply(kBillPath, replyBody(testBillFields()));
        // The month discount follows a comma here, while a refused bill has its text after a line
        // feed. A test overrides either default by calling reply again for the same path.
        server.reply(kMonthDiscountPath, "out=Y,150");
    }

    // One row of the rule table. rate is the factor that stays of the management fee, so 0.95
    // takes 5 % off. With 3 and 12 months listed, one or two months find no rule and get the
    // factor 1.0.
    struct Rule {
        int months;
        double rate;
        int kind;
    };
    // Post closes the record that Append began, so it has to follow the three SetValue calls of
    // the same rule.
    void loadRules(const std::vector<Rule>& list) {
        rules.CreateDataSet();
        for (const Rule& rule : list) {
            rules.Append();
            rules.FieldByName(DiscountRuleTable::kMonths).SetValue(rule.months);
            rules.FieldByName(DiscountRuleTable::kRate).SetValue(rule.rate);
            rules.FieldByName(DiscountRuleTable::kKind).SetValue(rule.kind);
            rules.Post();
        }
    }

    // The Return key starts the query, not the text: a scan leads to a single request.
    void scanBarcode(const QString& barcode) {
        tab->Edit1->setText(barcode);
        QTest::keyClick(tab->Edit1, Qt::Key_Return);
    }

    // The text of an entry and its address id sit in parallel lists, so both must be added for
    // index 0 to yield the id. The button is enabled by hand because click() on a disabled button
    // does nothing.
    void pickHousehold(const QString& addressId) {
        HouseholdChoiceBox& box = *tab->GroupBox4;
        box.RadioButton1->setChecked(true);
        box.QComboBox5->addItem(QStringLiteral("A棟"));
        box.QComboBox5->nValues() << addressId;
        box.QComboBox5->setCurrentIndex(0);
        box.BitBtn2->setEnabled(true);
        box.BitBtn2->click();
    }

    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. Entries count from zero: with the test bill, entry 2 means 3
    // months.
    void chooseMonths(int entry) {
        sheet.QComboBox4->setCurrentIndex(entry);
        emit sheet.QComboBox4->activated(entry);
    }

    QStringList memo() const { return memoLines(tab->Memo2); }
    // Rows count from 1. Reading moves the current record of the table to that row, so this cannot
    // be const as memo() is.
    QString receiptField(int row, const QString& name) {
        cds_main_.SetRecNo(row);
        return cds_main_.FieldByName(name).AsString();
    }
};

} // namespace

class BillQueryTest : public QObject {
    Q_OBJECT

private slots:
    void barcodeQueryFillsTheCounter();
    void pickerQuerySendsTheAddress();
    void enterInTheCouponBoxSendsNoHousehold();
    void twoQueriesKeepBothTexts();
    void failedQueryKeepsTheState_data();
    void failedQueryKeepsTheState();
    void queryBeforeRulesWereLoaded();
    void monthChoice();
    void monthFactorAndOverdue_data();
    void monthFactorAndOverdue();
    void monthEntryWithoutBracket();
    void monthChoiceAfterClearingTheText();
    void refusedMonthDiscount();
    void extrasAndCouponRefreshTheAmount();
    void cashAndChange();
    void remarkDateAndPayDatePanel();
};

void BillQueryTest::barcodeQueryFillsTheCounter() {
    CounterFixture f;
    // Leftovers of an earlier bill, on another page of the tab. The checks for empty texts and the
    // current page below prove that the query itself clears them and switches back.
    f.sheet.Edit11->setText(QStringLiteral("300"));
    f.sheet.Edit7->setText(QStringLiteral("OLD"));
    f.state.gs_PrintNo = QStringLiteral("P1");
    f.tab->PageControl3->setCurrentIndex(1);
    f.scanBarcode(QStringLiteral("AB12345"));

    const RecordedRequest request = f.server.lastRequest();
    QCOMPARE(request.path, u'/' + kBillPath);
    // A scan sends barcode and no addressid. The names are compared as a whole list, so an extra
    // field fails the test too.
    QCOMPARE(request.formNames(),
             QStringList({"communityid", "accountid", "barcode", "billpaydate"}));
    QCOMPARE(request.formValue("barcode"), QStringLiteral("AB12345"));
    QCOMPARE(request.formValue("billpaydate"), QStringLiteral("2018-09-15 10:20:30"));

    const QStringList fields = testBillFields();
    QStringList expected{QStringLiteral("  銷帳條碼：AB12345")};
    expected << fields.mid(1, 13) << fields.at(20) << fields.at(21)
             << QStringLiteral("  月份折扣：0") << QString() << QString();
    expected[6] = QStringLiteral("  增減說明：清潔費，垃圾費"); // the last two characters go
    QCOMPARE(f.memo(), expected);

    QCOMPARE(f.state.gs_Barcode, QStringLiteral("AB12345"));
    QCOMPARE(f.state.gs_Addr, QStringLiteral("ADDR9"));
    QCOMPARE(f.state.gr_Fee, 1200.0);
    QCOMPARE(f.state.gr_Other, 100.0);
    QCOMPARE(f.state.gi_Mqty, 2);
    QCOMPARE(f.state.gi_Start, 45);
    QCOMPARE(f.state.gr_MonDisc, 0.0);
    QCOMPARE(f.state.gs_PrintNo, QString());
    QCOMPARE(f.state.gt_Discount.size(), 2);
    // Key and factor are held as text in this map, while gr_Discount holds the number that enters
    // the amount.
    QCOMPARE(f.state.gt_Discount.value("12"), QStringLiteral("0.9167"));
    QCOMPARE(f.state.gr_Discount, 1.0); // no factor for 2 months

    // The entries run from 1 to 3 months, so a bill for 2 months preselects index 1.
    QCOMPARE(f.sheet.QComboBox4->count(), 3);
    QCOMPARE(f.sheet.QComboBox4->currentIndex(), 1);
    QVERIFY(f.sheet.QComboBox4->isEnabled());
    QVERIFY(f.BitBtn3->isEnabled());
    QVERIFY(!f.BitBtn10->isEnabled());
    QCOMPARE(f.tab->PageControl3->currentWidget(), &f.sheet);
    QVERIFY(f.sheet.Edit11->text().isEmpty());
    QVERIFY(f.sheet.Edit7->text().isEmpty());
    QVERIFY(f.tab->Edit1->text().isEmpty());
    QCOMPARE(f.sheet.DateTimePicker1->dateTime(), f.clock.now());
    // 2 months × 1200 × 1.0 + 2 × 100 = 2600. The cash box Edit4 starts at the same figure, so the
    // change in Edit5 starts at 0.
    QCOMPARE(f.amounts.Edit3->text(), QStringLiteral("2600"));
    QCOMPARE(f.amounts.Edit4->text(), QStringLiteral("2600"));
    QCOMPARE(f.amounts.Edit5->text(), QStringLiteral("0"));
    // Choosing the proposed entry asked the service for no month discount.
    QCOMPARE(f.server.requests().size(), size_t(1));

    // What the A4 receipt will print of the bill.
    QVERIFY(f.state.barcodeOnReceipt);
    QCOMPARE(f.state.footerNotes, QStringLiteral("請於期限內繳費\r\n逾期加收違約金"));

    QCOMPARE(f.cds_main_.RecordCount(), 3);
    const QStringList copies{QStringLiteral("第一聯 管理公司"), QStringLiteral("第二聯 管委會"),
                             QStringLiteral("第三聯 住戶收執聯")};
    // There is one record per printed copy, with ListDesc telling them apart. ReportHead counts
    // years in the Republic calendar, where 2018 − 1911 = 107, while RecvDate prints 2018 as it
    // is.
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(f.receiptField(row, "ListDesc"), copies.at(row - 1));
        QCOMPARE(f.receiptField(row, "CommunityName"), QStringLiteral("翠湖天地"));
        QCOMPARE(f.receiptField(row, "FloorName"), QStringLiteral("棟樓別：A棟3樓"));
        QCOMPARE(f.receiptField(row, "PlainQty"), QStringLiteral("坪數：30.5"));
        QCOMPARE(f.receiptField(row, "Barcode"), QStringLiteral("AB12345"));
        QCOMPARE(f.receiptField(row, "CarPosNo"), QStringLiteral("車位：B1-12"));
        QCOMPARE(f.receiptField(row, "HandName"), QStringLiteral("  經手人：李四"));
        QCOMPARE(f.receiptField(row, "ReportHead"),
                 QStringLiteral("107年09月～107年10月 管理費繳款收據"));
        QCOMPARE(f.receiptField(row, "Memo2"), QStringLiteral("清潔費\r\n垃圾費"));
        QCOMPARE(f.receiptField(row, "TotalAmt"), QStringLiteral("2600"));
        QCOMPARE(f.receiptField(row, "RecvDate"),
                 QStringLiteral("繳費日期：2018年09月15日 10:20:30"));
    }
    QVERIFY(f.dialogs.shown().empty());
}

// The picker sends addressid in place of barcode. H501 serves as the key of the query only: the
// state takes ADDR9 from the reply, and that is the id the month discount request carries in
// monthChoice. Without a barcode the flag for printing it is off and the receipt field is empty.
void BillQueryTest::pickerQuerySendsTheAddress() {
    CounterFixture f;
    f.pickHousehold(QStringLiteral("H501"));

    const RecordedRequest request = f.server.lastRequest();
    QCOMPARE(request.formNames(),
             QStringList({"communityid", "accountid", "addressid", "billpaydate"}));
    QCOMPARE(request.formValue("communityid"), QStringLiteral("C01"));
    QCOMPARE(request.formValue("accountid"), QStringLiteral("A001"));
    QCOMPARE(request.formValue("addressid"), QStringLiteral("H501"));
    QCOMPARE(f.memo().first(), QStringLiteral("  輸入方式："));
    QCOMPARE(f.memo().at(1), testBillFields().at(1));
    QCOMPARE(f.state.gs_Barcode, QString());
    QCOMPARE(f.state.gs_Addr, QStringLiteral("ADDR9")); // the bill's own address id
    QVERIFY(!f.state.barcodeOnReceipt);
    QCOMPARE(f.receiptField(1, "Barcode"), QString());
}

// Enter in Edit13 starts a query with neither barcode nor addressid, and no field is sent for the
// text typed there. The first memo line has the barcode label with nothing after it, unlike the
// label of a picker query.
void BillQueryTest::enterInTheCouponBoxSendsNoHousehold() {
    CounterFixture f;
    f.sheet.Edit13->setText(QStringLiteral("CP99"));
    QTest::keyClick(f.sheet.Edit13, Qt::Key_Enter);

    QCOMPARE(f.server.lastRequest().formNames(),
             QStringList({"communityid", "accountid", "billpaydate"}));
    QVERIFY(f.sheet.Edit13->text().isEmpty());
    QCOMPARE(f.memo().first(), QStringLiteral("  銷帳條碼："));
}

void BillQueryTest::twoQueriesKeepBothTexts() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("FIRST"));
    QStringList second = testBillFields();
    second[1] = QStringLiteral("  棟樓別：B 棟 5 樓");
    f.server.reply(kBillPath, replyBody(second));
    f.scanBarcode(QStringLiteral("SECOND"));

    const QStringList lines = f.memo();
    QCOMPARE(lines.size(), 38); // 19 lines each: input, 13, 2, month discount, 2 empty
    QCOMPARE(lines.at(0), QStringLiteral("  銷帳條碼：SECOND"));
    QCOMPARE(lines.at(1), second.at(1));
    QCOMPARE(lines.at(19), QStringLiteral("  銷帳條碼：FIRST"));
    QCOMPARE(lines.at(20), testBillFields().at(1));
}

// Each row stops the query at a different depth. A refusal or a lost connection leaves the preset
// month discount 7 and start 3. The bad fee is met later: by then the memo is written, the
// discount reset to 0 and the start set to 45, but the fee and the month count are not yet stored.
void BillQueryTest::failedQueryKeepsTheState_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("useClosedPort");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("memoLine"); // under the input line; empty for none
    QTest::addColumn<double>("monthDiscount");
    QTest::addColumn<int>("start");

    QTest::newRow("refusal") << QByteArray("out=N\n查無此帳單") << false
                             << QStringLiteral("查無此帳單") << QStringLiteral("查無此帳單") << 7.0
                             << 3;
    QTest::newRow("transport failure") << QByteArray() << true << QStringLiteral("連線錯誤：")
                                       << QStringLiteral("連線錯誤：") << 7.0 << 3;
    QStringList malformed = testBillFields();
    // Field 14 is the fee. It has two letters O where 1200 has zeros, so it looks right but does
    // not parse.
    malformed[14] = QStringLiteral("12OO");
    QTest::newRow("fee that is no number")
        << replyBody(malformed) << false << QStringLiteral("出現錯誤：'12OO' 不是有效的數值")
        << testBillFields().at(1) << 0.0 << 45;
}

// The fields of an earlier bill stay, except those set before the failure.
void BillQueryTest::failedQueryKeepsTheState() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, useClosedPort);
    QFETCH(QString, notice);
    QFETCH(QString, memoLine);
    QFETCH(double, monthDiscount);
    QFETCH(int, start);

    CounterFixture f;
    // These differ from what the test bill carries (fee 1200, 2 months, start 45), so a field left
    // alone can be told from one that was overwritten.
    f.state.gr_Fee = 900;
    f.state.gi_Mqty = 4;
    f.state.gr_MonDisc = 7;
    f.state.gi_Start = 3;
    f.state.gs_Addr = QStringLiteral("OLD");
    f.server.reply(kBillPath, reply);
    QVERIFY(!f.BitBtn3->isEnabled());
    // Points the client away from the test server, so the connection itself fails and the scripted
    // reply is not read.
    if (useClosedPort)
        f.session.ServiceBaseUrl = QStringLiteral("https://127.0.0.1:1/");
    f.scanBarcode(QStringLiteral("X1"));

    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    QCOMPARE(f.dialogs.shown().front().caption, kCaption);
    QVERIFY2(f.dialogs.lastText().startsWith(notice), qPrintable(f.dialogs.lastText()));
    const QStringList lines = f.memo();
    QCOMPARE(lines.first(), QStringLiteral("  銷帳條碼：X1"));
    QVERIFY2(lines.at(1).startsWith(memoLine), qPrintable(lines.at(1)));
    // The new barcode is kept and the input box emptied even though the query fails. The fee and
    // month count of the earlier bill stay, no receipt records appear and BitBtn3 is still
    // disabled.
    QCOMPARE(f.state.gs_Barcode, QStringLiteral("X1"));
    QCOMPARE(f.state.gr_Fee, 900.0);
    QCOMPARE(f.state.gi_Mqty, 4);
    QCOMPARE(f.state.gr_MonDisc, monthDiscount);
    QCOMPARE(f.state.gi_Start, start);
    QVERIFY(!f.BitBtn3->isEnabled());
    QCOMPARE(f.cds_main_.RecordCount(), 0);
    QVERIFY(f.tab->Edit1->text().isEmpty());
}

// The reply is good, but the discount rules cannot be read from a closed table. The query ends in
// an error box before any receipt record is made.
void BillQueryTest::queryBeforeRulesWereLoaded() {
    CounterFixture f;
    f.rules.Close();
    f.scanBarcode(QStringLiteral("AB1"));
    QVERIFY2(f.dialogs.lastText().startsWith(QStringLiteral("出現錯誤：")),
             qPrintable(f.dialogs.lastText()));
    QCOMPARE(f.cds_main_.RecordCount(), 0);
}

void BillQueryTest::monthChoice() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("AB1"));
    // Enabled first, so that the check further down can see the month choice disable it.
    f.tab->GroupBox4->BitBtn2->setEnabled(true);
    f.chooseMonths(2);

    const RecordedRequest request = f.server.lastRequest();
    QCOMPARE(request.path, u'/' + kMonthDiscountPath);
    // end is start + months − 1, here 45 + 3 − 1 = 47, and the address id is the one the bill's
    // reply gave.
    QCOMPARE(request.query, QStringLiteral("communityid=C01&addressid=ADDR9&start=45&end=47"));
    QCOMPARE(f.state.gi_Mqty, 3);
    QCOMPARE(f.state.gr_MonDisc, 150.0);
    QCOMPARE(f.state.gr_Discount, 0.95);
    QCOMPARE(f.state.gi_DiscKind, uint8_t(1));
    QVERIFY(!f.tab->GroupBox4->BitBtn2->isEnabled());
    // round(3 × 1200 × 0.95 + 3 × 100) − 150
    QCOMPARE(f.amounts.Edit3->text(), QStringLiteral("3570"));
    QCOMPARE(f.amounts.Edit5->text(), QStringLiteral("0"));

    // The choice rewrites these lines in place, so their positions are the ones the query laid
    // out. The end moves to month 11, as three months from 09 include both ends.
    const QStringList lines = f.memo();
    QCOMPARE(lines.at(8), QStringLiteral("  期  數  ：3"));
    QCOMPARE(lines.at(9), QStringLiteral("  繳費開始：民國107年09月"));
    QCOMPARE(lines.at(10), QStringLiteral("  繳費結束：民國107年11月"));
    QCOMPARE(lines.at(11), QStringLiteral("應繳管理費：3570 元，折扣：0.95"));
    QCOMPARE(lines.at(16), QStringLiteral("  月份折扣：150"));
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(f.receiptField(row, "ReportHead"),
                 QStringLiteral("107年09月～107年11月 管理費繳款收據"));
        // Memo1 writes the factor 0.95 as 95折. MgrFee is the plain 3 × 1200 = 3600, whereas
        // TotalAmt also has the factor, the other fees and the month discount worked in.
        QCOMPARE(f.receiptField(row, "Memo1"),
                 QStringLiteral("管理費107年09月～107年11月\r\n優惠折扣95折"));
        QCOMPARE(f.receiptField(row, "MgrFee"), QStringLiteral("3600"));
        QCOMPARE(f.receiptField(row, "TotalAmt"), QStringLiteral("3570"));
    }

    // One month has no factor: the whole fee, and no factor on the amount line.
    f.chooseMonths(0);
    // 1 × 1200 × 1.0 + 1 × 100 − 150 = 1150, so the month discount still comes off when no factor
    // applies.
    QCOMPARE(f.state.gr_Discount, 1.0);
    QCOMPARE(f.memo().at(11), QStringLiteral("應繳管理費：1150 元"));
}

// The bill starts in September 2018. Its factor holds until that month ends, although the three
// months run on to November; from October it falls to 1.0 unless the overdue switch is on, and
// with the switch on it is still granted a year later.
void BillQueryTest::monthFactorAndOverdue_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("overdueGranted");
    QTest::addColumn<double>("factor");

    const QDateTime lastMinute(QDate(2018, 9, 30), QTime(23, 59));
    const QDateTime firstSecondAfter(QDate(2018, 10, 1), QTime(0, 0, 1));
    QTest::newRow("last minute of the month, switch off") << lastMinute << false << 0.95;
    QTest::newRow("first instant after it, switch off") << firstSecondAfter << false << 1.0;
    QTest::newRow("first instant after it, switch on") << firstSecondAfter << true << 0.95;
    QTest::newRow("a year late, switch on")
        << QDateTime(QDate(2019, 9, 1), QTime(8, 0)) << true << 0.95;
}

void BillQueryTest::monthFactorAndOverdue() {
    QFETCH(QDateTime, now);
    QFETCH(bool, overdueGranted);
    QFETCH(double, factor);

    CounterFixture f;
    f.CheckBox2.setChecked(overdueGranted);
    f.scanBarcode(QStringLiteral("AB1"));
    // The clock moves after the scan, so what counts is the time of the month choice, not that of
    // the query.
    f.clock.set(now);
    f.chooseMonths(2);

    QCOMPARE(f.state.gr_Discount, factor);
    // The amount line names a factor only if there is one. Comparing with 1.0 is exact here, as
    // the column holds the literal itself.
    QCOMPARE(f.memo().at(11).contains(QStringLiteral("，折扣：")), factor != 1.0);
}

// Field 17 lists the months, separated by commas. The second entry has no "(" after its month, so
// no end month is taken from it: the memo line shows the label alone and no error box appears.
void BillQueryTest::monthEntryWithoutBracket() {
    CounterFixture f;
    QStringList fields = testBillFields();
    fields[17] = QStringLiteral("民國107年09月(1),民國107年10月");
    f.server.reply(kBillPath, replyBody(fields));
    f.scanBarcode(QStringLiteral("AB1"));
    f.chooseMonths(1);
    QCOMPARE(f.memo().at(10), QStringLiteral("  繳費結束："));
    QVERIFY(f.dialogs.shown().empty());
}

// Clearing the memo removes the lines that the choice rewrites. The error comes after the month
// count and the discount are stored but before the amount is refreshed, so the state says 3 months
// while Edit3 still shows the 2600 for two.
void BillQueryTest::monthChoiceAfterClearingTheText() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("AB1"));
    f.tab->Memo2->clear();
    f.chooseMonths(2);

    QCOMPARE(f.dialogs.shown().size(), size_t(1));
    QCOMPARE(f.dialogs.shown().front().kind, RecordingDialogs::Kind::GeneralError);
    QCOMPARE(f.state.gi_Mqty, 3);
    QCOMPARE(f.state.gr_MonDisc, 150.0);
    QCOMPARE(f.amounts.Edit3->text(), QStringLiteral("2600"));
}

// The text after the comma is shown to the user. By then the month count is already 3, but the
// discount is 0, and the amount and the memo still describe the bill for two months.
void BillQueryTest::refusedMonthDiscount() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("AB1"));
    f.server.reply(kMonthDiscountPath, "out=N,期數超過上限");
    f.chooseMonths(2);

    QCOMPARE(f.dialogs.lastText(), QStringLiteral("期數超過上限"));
    QCOMPARE(f.state.gi_Mqty, 3);
    QCOMPARE(f.state.gr_MonDisc, 0.0);
    QCOMPARE(f.amounts.Edit3->text(), QStringLiteral("2600"));
    QCOMPARE(f.memo().at(8), testBillFields().at(8));
}

// 2600 + 100 + 50 − 500 = 2250: Edit12 and QEdit4 add to the amount, and Edit11 takes off and is
// printed as discAmt. Setting the texts is enough to refresh the amount, the cash box and all
// three receipt records.
void BillQueryTest::extrasAndCouponRefreshTheAmount() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("AB1"));
    f.sheet.Edit12->setText(QStringLiteral("100"));
    f.sheet.QEdit4->setText(QStringLiteral("50"));
    f.sheet.Edit11->setText(QStringLiteral("500"));

    QCOMPARE(f.amounts.Edit3->text(), QStringLiteral("2250"));
    QCOMPARE(f.amounts.Edit4->text(), QStringLiteral("2250"));
    for (int row = 1; row <= 3; ++row) {
        QCOMPARE(f.receiptField(row, "TotalAmt"), QStringLiteral("2250"));
        QCOMPARE(f.receiptField(row, "discAmt"), QStringLiteral("500"));
    }
}

// Change is cash minus amount: 3000 − 2600 = 400. Too little cash is no error and shows as a
// negative number, 300 − 2600 = −2300.
void BillQueryTest::cashAndChange() {
    CounterFixture f;
    f.scanBarcode(QStringLiteral("AB1"));
    QLineEdit* cash = f.amounts.Edit4;
    cash->setText(QStringLiteral("3000"));
    QCOMPARE(f.amounts.Edit5->text(), QStringLiteral("400"));

    cash->setFocus();
    // Puts the cursor at the end without selecting anything, so Backspace removes just the last
    // digit.
    cash->end(false);
    QTest::keyClicks(cash, QStringLiteral("a+Z"));
    QCOMPARE(cash->text(), QStringLiteral("3000"));
    QTest::keyClick(cash, Qt::Key_Backspace);
    QCOMPARE(cash->text(), QStringLiteral("300"));
    QCOMPARE(f.amounts.Edit5->text(), QStringLiteral("-2300"));
    QVERIFY(f.dialogs.shown().empty());

    // "." is typed, but the change needs whole numbers: the error box says why.
    QTest::keyClick(cash, Qt::Key_Period);
    QCOMPARE(cash->text(), QStringLiteral("300."));
    // A text that cannot be read leaves the last change that was worked out.
    QCOMPARE(f.amounts.Edit5->text(), QStringLiteral("-2300"));
    QCOMPARE(f.dialogs.shown().back().kind, RecordingDialogs::Kind::GeneralError);
    QCOMPARE(f.dialogs.lastText(), QStringLiteral("'300.' 不是有效的整數"));
}

void BillQueryTest::remarkDateAndPayDatePanel() {
    CounterFixture f;
    // isHidden reads the widget's own flag. isVisible would be false throughout, because the
    // window is never shown.
    QVERIFY(f.sheet.Panel2->isHidden());
    QVERIFY(f.sheet.MonthCalendar1->isHidden());
    f.sheet.Edit7->setText(QStringLiteral("CHK"));
    f.sheet.Button3->click();
    QVERIFY(!f.sheet.MonthCalendar1->isHidden());
    // Sent by hand in place of a mouse click. The date is appended to the text already in Edit7,
    // not put in its place, and the calendar closes.
    emit f.sheet.MonthCalendar1->clicked(QDate(2018, 9, 3));
    QVERIFY(f.sheet.MonthCalendar1->isHidden());
    QCOMPARE(f.sheet.Edit7->text(), QStringLiteral("CHK2018/09/03"));

    // Shown first, so that the hiding on the closed-up signal can be observed.
    f.sheet.Panel2->show();
    emit f.sheet.DateTimePicker1ClosedUp();
    QVERIFY(f.sheet.Panel2->isHidden());
}

// Widgets need the application object that QTEST_MAIN creates. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(BillQueryTest)
#include "BillQueryTest.moc"
