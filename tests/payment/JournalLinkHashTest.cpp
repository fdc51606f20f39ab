#include "payment/JournalChain.h"
#include "payment/LinkHasher.h"

#include <QTest>

// The text a link hashes is fixed for good: journals written by every earlier version must verify
// whole. The expected hashes were worked out apart from the program, as SHA-256 over each field
// written as its length in bytes, a colon and its UTF-8 bytes.
class JournalLinkHashTest : public QObject {
    Q_OBJECT

private slots:
    void hashesTheFieldsAsTheJournalAlwaysHas_data();
    void hashesTheFieldsAsTheJournalAlwaysHas();
};

void JournalLinkHashTest::hashesTheFieldsAsTheJournalAlwaysHas_data() {
    QTest::addColumn<QByteArray>("previous");
    QTest::addColumn<qint64>("sequence");
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QByteArray>("hash");

    QTest::newRow("the first link, nothing in it")
        << QByteArray() << qint64(1) << QStringList()
        << QByteArray("6d38e1421af00dfcd441d5b5562a3a7b47c8406ac98d51f15ea0d4ba9e9340f9");
    QTest::newRow("an empty field and Chinese text")
        << QByteArray("ab") << qint64(7)
        << QStringList{QStringLiteral("1"), QString(), QStringLiteral("現金"),
                       QStringLiteral("fee posting")}
        << QByteArray("a60245ad3901001689bd7544de832b70465e805c39f4a972c343bd69ac36c8dd");
    QTest::newRow("a long field")
        << QByteArray(64, '0') << qint64(123456789012)
        << QStringList{QString(5000, u'x'), QStringLiteral("y")}
        << QByteArray("0ae9b3f6b77eebf3d12a32ef68727b450939ef4c9f2b3d8009c5851815bcbbf6");
}

void JournalLinkHashTest::hashesTheFieldsAsTheJournalAlwaysHas() {
    QFETCH(QByteArray, previous);
    QFETCH(qint64, sequence);
    QFETCH(QStringList, content);
    QFETCH(QByteArray, hash);
    QList<QByteArray> bytes;
    for (const QString& field : content)
        bytes << field.toUtf8();
    const QList<QByteArrayView> fields(bytes.cbegin(), bytes.cend());

    // As the journal writes the link, and as the day close checks it.
    LinkHasher writer;
    const LinkHasher::HexHash written = writer.hash(previous, sequence, fields);
    QCOMPARE(QByteArray(written.data(), qsizetype(written.size())), hash);
    QVERIFY(JournalChain::linkHolds(hash, previous, sequence, fields));
    QVERIFY(!JournalChain::linkHolds(hash, previous, sequence + 1, fields));
    QByteArray changed = hash;
    changed[0] = changed[0] == '0' ? '1' : '0';
    QVERIFY(!JournalChain::linkHolds(changed, previous, sequence, fields));
}

QTEST_MAIN(JournalLinkHashTest)
#include "JournalLinkHashTest.moc"
