/*
 * Runs IpAddress::fromText over a table of texts it must read and a table of texts it must refuse
 * with an empty optional. For an accepted text the family and the short form are checked as well.
 * The tests share no state, so rows can be added independently.
 */
#include "platform/net/IpAddress.h"

#include <QTest>

Q_DECLARE_METATYPE(IpAddress::Family)

// Only addresses written out in full count; the shorthands some parsers still take would send
// the connection somewhere the clerk did not mean.
class IpAddressTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheWrittenForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<IpAddress::Family>("family");
        QTest::addColumn<QString>("shortForm");
        const auto V4 = IpAddress::Family::V4;
        const auto V6 = IpAddress::Family::V6;
        QTest::newRow("loopback") << "127.0.0.1" << V4 << "127.0.0.1";
        QTest::newRow("office network") << "192.168.1.200" << V4 << "192.168.1.200";
        QTest::newRow("all ones") << "255.255.255.255" << V4 << "255.255.255.255";
        QTest::newRow("IPv6 loopback") << "::1" << V6 << "::1";
        // The short form uses lower case, drops leading zeros and folds the run of zero groups
        // into "::".
        QTest::newRow("IPv6 in capitals and long")
            << "2001:0DB8:0:0:0:0:0:1" << V6 << "2001:db8::1";
        QTest::newRow("IPv6 link-local")
            << "fe80::a00:27ff:fe4e:66a1" << V6 << "fe80::a00:27ff:fe4e:66a1";
        // An IPv4 address mapped into IPv6 stays in the V6 family and keeps its dotted ending.
        QTest::newRow("IPv4 inside IPv6") << "::ffff:192.168.1.5" << V6 << "::ffff:192.168.1.5";
    }
    void readsTheWrittenForms() {
        QFETCH(QString, text);
        QFETCH(IpAddress::Family, family);
        QFETCH(QString, shortForm);
        const std::optional<IpAddress> address = IpAddress::fromText(text);
        QVERIFY(address.has_value());
        QCOMPARE(address->family(), family);
        QCOMPARE(address->text(), shortForm);
        // Reading the short form back must give an equal address, so text() loses nothing.
        QVERIFY(IpAddress::fromText(shortForm) == address);
    }

    void refusesWhatIsNoAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("host name") << "door.local";
        QTest::newRow("number too large") << "256.1.1.1";
        QTest::newRow("three numbers") << "192.168.1";
        QTest::newRow("five numbers") << "1.2.3.4.5";
        QTest::newRow("short form") << "127.1";
        QTest::newRow("one number") << "2130706433";
        QTest::newRow("hexadecimal") << "0x7f.0.0.1";
        QTest::newRow("leading zero, octal to some") << "010.0.0.5";
        QTest::newRow("spaces around") << " 127.0.0.1 ";
        QTest::newRow("in brackets") << "[::1]";
        QTest::newRow("with a port") << "127.0.0.1:2000";
        QTest::newRow("IPv6 with a zone") << "fe80::1%eth0";
        QTest::newRow("two gaps") << "1::2::3";
        // Unicode counts these as digits, so a check by QChar::isDigit alone would let them
        // through.
        QTest::newRow("full-width digits") << "１２７.０.０.１";
        // The length 11 is given explicitly; without it the string would end at the NUL and be the
        // valid 127.0.0.1.
        QTest::newRow("a NUL inside") << QString::fromLatin1("127.0.0.1\0x", 11);
    }
    void refusesWhatIsNoAddress() {
        QFETCH(QString, text);
        QVERIFY(!IpAddress::fromText(text).has_value());
    }
};

QTEST_GUILESS_MAIN(IpAddressTest)
#include "IpAddressTest.moc"
