/*
 * Checks that a settings file can be read and changed without disturbing the rest of it. Each test
 * puts a file in a temporary folder, loads it with IniFile, sets values and saves, then compares
 * the whole file, because the lines that were not set matter as much as those that were. Changes
 * reach the disk only through save(). Where encoding matters, the files are written and read as
 * raw bytes, so that no helper's conversion can hide a difference.
 */
#include "platform/sys/IniFile.h"

#include "support/TemporaryProgramFolder.h"

#include <QFile>
#include <QTest>
#include <QTextCodec>

class IniFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsKeysIgnoringCaseAndKeepsEverythingElse() {
        TemporaryProgramFolder folder;
        // Holds lines that a strict parser would reject: one without an equals sign and one
        // without a key. They are ignored when reading but must survive saving.
        folder.writeSettings(QStringLiteral("; counter settings\r\n[Auto]\r\nComPort = 7\r\n"
                                            "garbage line without equals\r\n=no key\r\n"
                                            "[Other]\r\nFoo=bar;baz,\\x\r\n"));
        IniFile ini(folder.settingsPath());
        QVERIFY(ini.existedOnLoad());
        QCOMPARE(ini.value(QStringLiteral("auto"), QStringLiteral("COMPORT")), QStringLiteral("7"));
        QCOMPARE(ini.value(QStringLiteral("Other"), QStringLiteral("foo")),
                 QStringLiteral("bar;baz,\\x"));
        QCOMPARE(ini.value(QStringLiteral("Auto"), QStringLiteral("Missing"), QStringLiteral("d")),
                 QStringLiteral("d"));

        // The key is matched whatever its case and keeps the file's spelling, but its line is
        // rewritten, so the spaces around the equals sign go.
        ini.setValue(QStringLiteral("AUTO"), QStringLiteral("comport"), QStringLiteral("3"));
        // A new key goes after the section's last proper entry, here ahead of the garbage line and
        // not at the section's end.
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("MoneyPort"), QStringLiteral("5"));
        // The section does not exist yet, so it is added at the end of the file after a blank
        // line.
        ini.setBool(QStringLiteral("Print"), QStringLiteral("A4paper"), true);
        ini.save();

        QCOMPARE(folder.readSettings(),
                 QStringLiteral("; counter settings\r\n[Auto]\r\nComPort=3\r\nMoneyPort=5\r\n"
                                "garbage line without equals\r\n=no key\r\n"
                                "[Other]\r\nFoo=bar;baz,\\x\r\n\r\n[Print]\r\nA4paper=1\r\n"));
    }

    void readsBooleansAsWholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("one") << "1" << false << true;
        QTest::newRow("two") << "2" << false << true;
        QTest::newRow("minus one") << "-1" << false << true;
        QTest::newRow("zero") << "0" << true << false;
        // Only whole numbers count as booleans here: any but zero is true, and other text leaves
        // the default in force.
        QTest::newRow("word true keeps default") << "true" << false << false;
        QTest::newRow("empty keeps default") << "" << true << true;
    }
    void readsBooleansAsWholeNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        TemporaryProgramFolder folder;
        folder.writeSettings(QStringLiteral("[Print]\nA4paper=") + text + u'\n');
        const IniFile ini(folder.settingsPath());
        QCOMPARE(ini.boolValue(QStringLiteral("Print"), QStringLiteral("A4paper"), defaultValue),
                 expected);
    }

    void missingFileIsCreatedOnSave() {
        TemporaryProgramFolder folder;
        IniFile ini(folder.settingsPath());
        QVERIFY(!ini.existedOnLoad());
        QCOMPARE(ini.value(QStringLiteral("Auto"), QStringLiteral("UnifyNo")), QString());
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("UnifyNo"), QStringLiteral("12345678"));
        ini.save();
        // A new file gets CRLF line ends, and its first section has no blank line before it.
        QCOMPARE(folder.readSettings(), QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n"));
    }

    void big5FileStaysBig5() {
        TemporaryProgramFolder folder;
        QTextCodec* big5 = QTextCodec::codecForName("Big5");
        {
            // The inner block closes the file, which flushes the bytes to disk before IniFile
            // reads them.
            QFile file(folder.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(big5->fromUnicode(QStringLiteral("[Auto]\nName=管理處\n")));
        }
        IniFile ini(folder.settingsPath());
        QCOMPARE(ini.value(QStringLiteral("Auto"), QStringLiteral("Name")),
                 QStringLiteral("管理處"));
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("Room"), QStringLiteral("櫃台"));
        ini.save();
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Decoding as Big5 would garble the names if the file had been saved as UTF-8. The added
        // line also takes the file's plain LF ends.
        QCOMPARE(big5->toUnicode(file.readAll()),
                 QStringLiteral("[Auto]\nName=管理處\nRoom=櫃台\n"));
    }

    // A Big5 file that ends in bytes which would begin a UTF-8 character (蝷 is E7 A4) was once
    // taken for UTF-8, and a value written then went in as UTF-8 (found by the settings file's
    // fuzz target).
    void big5FileEndingAsUtf8WouldBeginStaysBig5() {
        TemporaryProgramFolder folder;
        QTextCodec* big5 = QTextCodec::codecForName("Big5");
        {
            QFile file(folder.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // There is no line end after the name, so the saved file must gain one before the new
            // key.
            file.write(big5->fromUnicode(QStringLiteral("[Auto]\r\nName=蝷")));
        }
        IniFile ini(folder.settingsPath());
        QCOMPARE(ini.value(QStringLiteral("Auto"), QStringLiteral("Name")), QStringLiteral("蝷"));
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("Room"), QStringLiteral("櫃台"));
        ini.save();
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares bytes and not decoded text, so the encoding itself is under test.
        QCOMPARE(file.readAll(),
                 big5->fromUnicode(QStringLiteral("[Auto]\r\nName=蝷\r\nRoom=櫃台\r\n")));
    }

    // Found by fuzzing: a file of one Big5 lead byte and a carriage return, to which a section
    // is added.
    void aValueWrittenAfterAStrayLeadByteReadsBack() {
        TemporaryProgramFolder folder;
        {
            QFile file(folder.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            // A lead byte needs a second byte to form a character, and here only the carriage
            // return follows. The new section must not be drawn into that unfinished pair.
            file.write("\xEF\r");
        }
        const QString value = QStringLiteral("https://127.0.0.1:8443/ 社區");
        IniFile ini(folder.settingsPath());
        ini.setValue(QStringLiteral("Service"), QStringLiteral("BaseUrl"), value);
        ini.save();
        // A second IniFile reads the saved file afresh, so this also covers how the encoding is
        // judged on the next load. The Chinese part of the value would come back wrong if the two
        // disagreed.
        QCOMPARE(IniFile(folder.settingsPath())
                     .value(QStringLiteral("Service"), QStringLiteral("BaseUrl")),
                 value);
    }

    // Lines the program does not write go back byte for byte: a byte-order mark, bytes that are
    // not text in the file's encoding, their own line ends, a last line without one.
    void keepsTheBytesOfLinesItDoesNotWrite_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Auto]\r\nComPort=4\r\n")
                                         << QByteArray("\xEF\xBB\xBF[Auto]\r\nComPort=5\r\n");
        // The mark settles the encoding as UTF-8 even though the comment's bytes are not valid in
        // it; those bytes must go back as they came.
        QTest::newRow("Big5 comment in a UTF-8 file with a mark")
            << QByteArray(
                   "\xEF\xBB\xBF; \xBA\xDE\xB2\x7A\r\n[Auto]\r\nName=管理處\r\nComPort=4\r\n")
            << QByteArray(
                   "\xEF\xBB\xBF; \xBA\xDE\xB2\x7A\r\n[Auto]\r\nName=管理處\r\nComPort=5\r\n");
        QTest::newRow("bytes that are neither UTF-8 nor Big5")
            << QByteArray("[Auto]\r\nNote=\xFF\x80\xFE\r\nComPort=4\r\n")
            << QByteArray("[Auto]\r\nNote=\xFF\x80\xFE\r\nComPort=5\r\n");
        // Even the rewritten line keeps its own ending: the last line had none and gets none.
        QTest::newRow("mixed line ends, none at the end")
            << QByteArray("[Other]\nA=1\r\n[Auto]\r\nComPort=4")
            << QByteArray("[Other]\nA=1\r\n[Auto]\r\nComPort=5");
        // The old last line gains a line end, since the new key would otherwise run on from it.
        // Its trailing space stays because the line itself is not rewritten.
        QTest::newRow("a key added after a last line without end")
            << QByteArray("[Auto]\r\nUnifyNo=1 ")
            << QByteArray("[Auto]\r\nUnifyNo=1 \r\nComPort=5\r\n");
    }
    void keepsTheBytesOfLinesItDoesNotWrite() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        TemporaryProgramFolder folder;
        {
            QFile file(folder.settingsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        IniFile ini(folder.settingsPath());
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("ComPort"), QStringLiteral("5"));
        ini.save();
        QFile file(folder.settingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
    }

    void saveIntoMissingFolderFails() {
        // Loading a missing file and setting a value both go through; only save() touches the
        // folder and must throw.
        IniFile ini(QStringLiteral("/nonexistent-folder/RvMAuto.ini"));
        ini.setValue(QStringLiteral("Auto"), QStringLiteral("ComPort"), QStringLiteral("4"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ini.save());
    }
};

QTEST_GUILESS_MAIN(IniFileTest)
#include "IniFileTest.moc"
