/*
 * Checks the table that turns a pay button's name into its pay type, its pay-date and
 * terminal-sale flags and whether it is offered with a bill. One data row per button drives the
 * lookup test, and a second test covers a name and a pay type that have no entry.
 */
#include "payment/PayMethods.h"

#include <QTest>
#include <stdexcept>

class PayMethodsTest : public QObject {
    Q_OBJECT

private slots:
    void eachPayButtonHasItsCode_data();
    void eachPayButtonHasItsCode();
    void anUnknownButtonIsAnError();
};

void PayMethodsTest::eachPayButtonHasItsCode_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("payType");
    QTest::addColumn<bool>("payDate");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("offered");

    QTest::newRow("信用卡") << "BitBtn3" << 5 << false << true << true;
    QTest::newRow("SmartPay") << "BitBtn4" << 7 << false << true << true;
    QTest::newRow("現金付款") << "BitBtn5" << 1 << false << false << true;
    QTest::newRow("支票") << "BitBtn11" << 2 << true << false << true;
    QTest::newRow("無摺存款") << "BitBtn12" << 8 << true << false << true;
    QTest::newRow("轉帳") << "BitBtn13" << 3 << true << false << true;
    QTest::newRow("匯款") << "BitBtn14" << 4 << true << false << true;
    // These two rows share pay type 7 with SmartPay but have no terminal sale and are not offered
    // with a bill, so a pay type alone does not tell which button was pressed.
    QTest::newRow("一卡通") << "BitBtn6" << 7 << false << false << false;
    QTest::newRow("悠遊卡") << "BitBtn7" << 7 << false << false << false;
}

void PayMethodsTest::eachPayButtonHasItsCode() {
    QFETCH(QString, button);
    QFETCH(int, payType);
    QFETCH(bool, payDate);
    QFETCH(bool, terminal);
    QFETCH(bool, offered);

    const PayMethod& method = PayMethods::ofButton(button);
    QCOMPARE(method.payType, payType);
    QCOMPARE(method.needsPayDate, payDate);
    QCOMPARE(method.terminalSale.has_value(), terminal);
    QCOMPARE(method.offeredWithBill, offered);
}

// A button missing from the table once posted as SmartPay; now nothing is taken under a guess.
void PayMethodsTest::anUnknownButtonIsAnError() {
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PayMethods::ofButton("BitBtn17"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, PayMethods::ofButton(QString()));
    // A pay type without a name gives an empty string, where an unknown button throws.
    QCOMPARE(PayMethods::nameOf(6), QString());
}

QTEST_MAIN(PayMethodsTest)
#include "PayMethodsTest.moc"
