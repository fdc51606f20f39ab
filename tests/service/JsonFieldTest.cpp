/*
 * Checks how JsonField() turns one member of a JSON object into text, and when it throws instead.
 * The table-driven slot feeds one shared object through each kind of value, and the other slot
 * covers the inputs that have no member to read.
 */
#include "service/JsonField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class JsonFieldTest : public QObject {
    Q_OBJECT

private slots:
    void readsMembersAsText_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // One object serves all rows, so a row differs only in the member it asks for. The line
        // break inside the raw string is plain JSON whitespace.
        const QByteArray object = R"({"id":"12","name":null,"alias":"null","fee":2300,
            "rate":0.95,"text":"A棟 3樓","flag":true})";
        QTest::newRow("string") << object << "id"
                                << "12";
        QTest::newRow("null") << object << "name"
                              << "";
        // The four-letter string "null" reads as empty, just like a real null, so callers cannot
        // tell the two apart.
        QTest::newRow("string null") << object << "alias"
                                     << "";
        QTest::newRow("whole number") << object << "fee"
                                      << "2300";
        // The number must come back in its short form, without the extra digits of a binary
        // fraction.
        QTest::newRow("fraction") << object << "rate"
                                  << "0.95";
        QTest::newRow("Chinese") << object << "text"
                                 << "A棟 3樓";
        QTest::newRow("boolean") << object << "flag"
                                 << "true";
    }
    void readsMembersAsText() {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const QJsonValue object = QJsonDocument::fromJson(json).object();
        QCOMPARE(JsonField(object, name), expected);
    }

    // A member that is absent throws, while one that is present but null gives an empty text. A
    // string or an array in place of the object throws as well, even though an array is valid
    // JSON.
    void raisesForMissingMembersAndNonObjects() {
        const QJsonValue object = QJsonDocument::fromJson(R"({"id":"1"})").object();
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, JsonField(object, QStringLiteral("missing")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, JsonField(QJsonValue(QStringLiteral("text")),
                                                               QStringLiteral("id")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 JsonField(QJsonValue(QJsonArray{}), QStringLiteral("id")));
    }
};

QTEST_GUILESS_MAIN(JsonFieldTest)
#include "JsonFieldTest.moc"
