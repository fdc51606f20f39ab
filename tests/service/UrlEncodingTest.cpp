/*
 * Checks queryValue and formEncoded side by side: a row holds one raw value and the two texts
 * expected from it, and the single test function compares both results. The rows run from text
 * that neither encoding changes, through delimiters and spaces where the two differ, to characters
 * that both escape.
 */
#include "service/UrlEncoding.h"

#include <QTest>

// Query values stay raw where a URL can hold them; form encoding keeps only letters, digits
// and "*-._".
class UrlEncodingTest : public QObject {
    Q_OBJECT

private slots:
    void encodesBothWays_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("form");
        QTest::newRow("plain id") << "C01"
                                  << "C01" << QByteArray("C01");
        QTest::newRow("node path") << "B-12/3.a_b~"
                                   << "B-12/3.a_b~" << QByteArray("B-12%2F3.a_b%7E");
        QTest::newRow("delimiters that mean nothing in a value")
            << "a:b@c!$'()*,;?"
            << "a:b@c!$'()*,;?" << QByteArray("a%3Ab%40c%21%24%27%28%29*%2C%3B%3F");
        QTest::newRow("space") << "C 01"
                               << "C%2001" << QByteArray("C+01");
        // A raw plus would read back as a space in a form, and a raw percent sign would look like
        // the start of an escape, so even the looser query encoding has to escape them.
        QTest::newRow("characters that end or split a value")
            << "a&b=c+d#e%f"
            << "a%26b%3Dc%2Bd%23e%25f" << QByteArray("a%26b%3Dc%2Bd%23e%25f");
        QTest::newRow("quotes and brackets") << "\"<[{|}]>\\^`"
                                             << "%22%3C%5B%7B%7C%7D%5D%3E%5C%5E%60"
                                             << QByteArray("%22%3C%5B%7B%7C%7D%5D%3E%5C%5E%60");
        QTest::newRow("control characters") << "a\tb\nc"
                                            << "a%09b%0Ac" << QByteArray("a%09b%0Ac");
        // The escapes are made per UTF-8 byte: 棟 is E6 A3 9F, so one character becomes three
        // escapes.
        QTest::newRow("non-ASCII, from UTF-8") << "A棟"
                                               << "A%E6%A3%9F" << QByteArray("A%E6%A3%9F");
        QTest::newRow("a program file's time")
            << "2018-09-22 14:05"
            << "2018-09-22%2014:05" << QByteArray("2018-09-22+14%3A05");
        QTest::newRow("empty") << ""
                               << "" << QByteArray();
    }
    void encodesBothWays() {
        QFETCH(QString, value);
        QFETCH(QString, query);
        QFETCH(QByteArray, form);
        QCOMPARE(queryValue(value), query);
        QCOMPARE(formEncoded(value), form);
    }
};

QTEST_APPLESS_MAIN(UrlEncodingTest)
#include "UrlEncodingTest.moc"
