/*
 * Checks, without starting the updater, the parts the self-update is built on: signatures of
 * program files, the instructions for the updater, and file times as sent to and read from the
 * service. Signature cases sign a small file with a key made for the case and compare the text
 * problemWith() returns, where an empty text means accepted. Instruction cases compare exact
 * bytes, or the text of the exception thrown. The cases make their own keys and folders and share
 * only constant data, so they do not depend on their order.
 */
#include "platform/sys/IniFile.h"
#include "support/TemporaryProgramFolder.h"
#include "support/TestSigningKey.h"
#include "update/UpdateSigningKey.h"
#include "update/UpdateTimes.h"
#include "update/UpdaterInstructions.h"

#include <QFile>
#include <QTest>

namespace {

// The length is given because the text holds a zero byte, at which a plain conversion would stop
// after three bytes.
const QByteArray kProgram = QByteArray("MZ\x90\x00 the new counter program", 27);

// Returns the path of the written file, as problemWith() takes it. A failed or short write throws,
// so no case goes on with a wrong file.
QString writeFile(const TemporaryProgramFolder& folder, const QString& name,
                  const QByteArray& bytes) {
    QFile file(folder.path() + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the test file");
    return file.fileName();
}

} // namespace

// What the self-update checks and writes: signatures, the updater's instructions, file times.
class UpdateFilesTest : public QObject {
    Q_OBJECT

private slots:
    // An empty problem means the signature is accepted. The other rows expect one of two texts:
    // the form is wrong when the data does not come to 64 bytes, and the signature does not match
    // when 64 bytes are there but belong to another key or other content.
    void acceptsOnlyOurSignatureOfTheWholeFile_data() {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("problem");
        QTest::newRow("raw") << "raw" << QString();
        QTest::newRow("base64") << "base64" << QString();
        QTest::newRow("base64 with a line break") << "base64 line" << QString();
        QTest::newRow("base64 in lines of 64, as openssl writes it")
            << "openssl lines" << QString();
        QTest::newRow("base64 in lines of 76, as base64 writes it") << "base64 lines" << QString();
        QTest::newRow("base64 amid white space") << "white space" << QString();
        // White space is skipped, but other characters outside the base64 alphabet must not be: a
        // decoder that dropped the '.' would find a good signature here.
        QTest::newRow("base64 with a stray character")
            << "stray"
            << "KestrumN.exe 的簽章格式不對：應為 64 位元組或其 base64 文字";
        QTest::newRow("one flipped bit") << "flipped"
                                         << "KestrumN.exe 的簽章不符：這不是我們簽署的程式檔";
        QTest::newRow("another key") << "other key"
                                     << "KestrumN.exe 的簽章不符：這不是我們簽署的程式檔";
        QTest::newRow("of a shorter file") << "shorter file"
                                           << "KestrumN.exe 的簽章不符：這不是我們簽署的程式檔";
        QTest::newRow("empty") << "empty"
                               << "KestrumN.exe 的簽章格式不對：應為 64 位元組或其 base64 文字";
        QTest::newRow("63 bytes") << "short"
                                  << "KestrumN.exe 的簽章格式不對：應為 64 位元組或其 base64 文字";
        // A text answer of the service in place of the signature has to be reported as a wrong
        // form.
        QTest::newRow("a refusal text")
            << "text"
            << "KestrumN.exe 的簽章格式不對：應為 64 位元組或其 base64 文字";
    }
    void acceptsOnlyOurSignatureOfTheWholeFile() {
        QFETCH(QString, signature);
        QFETCH(QString, problem);
        const TestSigningKey ours;
        const TestSigningKey other;
        const TemporaryProgramFolder folder;
        const QString path = writeFile(folder, QStringLiteral("KestrumN.exe"), kProgram);
        const QByteArray good = ours.sign(kProgram);
        QByteArray flipped = good;
        // Changes a single bit of byte 10 and keeps the length at 64, so the form passes and only
        // the check against the key can refuse it.
        flipped[10] = static_cast<char>(flipped[10] ^ 0x04);
        // The 64 bytes of a signature make 88 base64 characters, so a break after 64 leaves a
        // second line of 24 and a break after 76 one of 12. The breaks at 40 fall inside the text,
        // where trimming the ends would not remove them.
        const QHash<QString, QByteArray> published{
            {"raw", good},
            {"base64", good.toBase64()},
            {"base64 line", good.toBase64() + "\r\n"},
            {"openssl lines", good.toBase64().insert(64, '\n') + '\n'},
            {"base64 lines", good.toBase64().insert(76, "\r\n") + "\r\n"},
            {"white space", " \t" + good.toBase64().insert(40, " \t ") + "\n \n"},
            {"stray", good.toBase64().insert(40, '.')},
            {"flipped", flipped},
            {"other key", other.sign(kProgram)},
            {"shorter file", ours.sign(kProgram.chopped(1))},
            {"empty", {}},
            {"short", good.left(63)},
            {"text", "out=N,找不到更新檔案。"},
        };
        // A row name without an entry in the table would yield an empty signature, so the names in
        // both places have to agree. The expected texts name the file without its folder.
        QCOMPARE(UpdateSigningKey(ours.publicKeyBase64()).problemWith(path, published[signature]),
                 problem);
    }

    // A file of no bytes is no special case: its own signature is accepted, and one made for "x"
    // is refused as not matching, not as a wrong form.
    void signsEmptyFilesToo() {
        const TestSigningKey key;
        const TemporaryProgramFolder folder;
        const QString path = writeFile(folder, QStringLiteral("CloseRun.exe"), {});
        QCOMPARE(UpdateSigningKey(key.publicKeyBase64()).problemWith(path, key.sign({})),
                 QString());
        QCOMPARE(UpdateSigningKey(key.publicKeyBase64()).problemWith(path, key.sign("x")),
                 QStringLiteral("CloseRun.exe 的簽章不符：這不是我們簽署的程式檔"));
    }

    void theSettingReplacesTheBuiltInKey() {
        const TestSigningKey key;
        const TemporaryProgramFolder folder;
        const QString path = writeFile(folder, QStringLiteral("KestrumN.exe"), kProgram);
        IniFile settings(folder.settingsPath());
        // The test's key must be refused before the setting exists. Otherwise the acceptance below
        // would not show that the setting had any effect.
        QVERIFY(!UpdateSigningKey::fromSettings(settings)
                     .problemWith(path, key.sign(kProgram))
                     .isEmpty());
        settings.setValue(QStringLiteral("Update"), QStringLiteral("PublicKey"),
                          key.publicKeyBase64());
        QCOMPARE(UpdateSigningKey::fromSettings(settings).problemWith(path, key.sign(kProgram)),
                 QString());
    }

    void aKeySettingThatIsNoKeyAcceptsNothing_data() {
        QTest::addColumn<QString>("setting");
        // One byte short of a key, though it is proper base64.
        QTest::newRow("31 bytes") << QString::fromLatin1(QByteArray(31, 'k').toBase64());
        QTest::newRow("not base64") << QStringLiteral("not a key!");
        // The 64 hexadecimal digits are also valid base64 characters and decode to 48 bytes, so
        // only the check of the length can refuse them.
        QTest::newRow("hexadecimal") << QString::fromLatin1(QByteArray(32, 'k').toHex());
    }
    void aKeySettingThatIsNoKeyAcceptsNothing() {
        QFETCH(QString, setting);
        const TestSigningKey key;
        const TemporaryProgramFolder folder;
        const QString path = writeFile(folder, QStringLiteral("KestrumN.exe"), kProgram);
        // The signature itself is right, so the setting alone is at fault, and the text has to
        // point to the setting and not to the program file.
        QCOMPARE(UpdateSigningKey(setting).problemWith(path, key.sign(kProgram)),
                 QStringLiteral("設定檔的 [Update] PublicKey 不是 32 位元組金鑰的 base64 文字"));
    }

    // The expected bytes are the Windows code page 950 as iconv gives it.
    void writesTheUpdaterInstructionsByteForByte() {
        const UpdaterInstructions instructions{QStringLiteral("翔岳POS刷卡系統 0.9.1.0"),
                                               QStringLiteral("C:\\翔岳\\Kestrum.exe"),
                                               QStringLiteral("C:\\翔岳\\KestrumN.exe")};
        const QByteArray title = QByteArray::fromHex("b5bea9a8") + "POS" +
                                 QByteArray::fromHex("a8eaa564a874b2ce") + " 0.9.1.0";
        const QByteArray folder = "C:\\" + QByteArray::fromHex("b5bea9a8") + "\\";
        // The program's path appears twice, as ProgramFile and as TargetFile, since the
        // instructions carry it once and the updater replaces the program it starts again. AutoRun
        // is Y without having been set. The order of the lines and the "\r\n" after the last one
        // count too.
        const QByteArray expected = "ProgramTitle=" + title + "\r\nProgramFile=" + folder +
                                    "Kestrum.exe\r\nAutoRun=Y\r\nUpdateFile=" + folder +
                                    "KestrumN.exe\r\nTargetFile=" + folder + "Kestrum.exe\r\n";
        QCOMPARE(instructions.encoded(), expected);

        const TemporaryProgramFolder place;
        instructions.writeTo(place.path() + QStringLiteral("CloseRun.ini"));
        // Opened without text mode, so that the line ends are compared as they are on the disk.
        QFile written(place.path() + QStringLiteral("CloseRun.ini"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);
    }

    void readsBackWhatTheProgramWrites() {
        const UpdaterInstructions written{QStringLiteral("翔岳POS刷卡系統"),
                                          QStringLiteral("C:\\翔岳\\Kestrum.exe"),
                                          QStringLiteral("C:\\翔岳\\KestrumN.exe")};
        const UpdaterInstructions read = UpdaterInstructions::decoded(written.encoded());
        QCOMPARE(read.programTitle, written.programTitle);
        QCOMPARE(read.programFile, written.programFile);
        QCOMPARE(read.updateFile, written.updateFile);
        QVERIFY(read.autoRun);
        // Only the two files are required: the title and ProgramFile are missing here and the text
        // is still read. AutoRun=N must turn off what the round trip above shows as on.
        QVERIFY(
            !UpdaterInstructions::decoded("UpdateFile=a\r\nTargetFile=b\r\nAutoRun=N\r\n").autoRun);
    }

    void refusesInstructionsWithoutTheFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("missing");
        // Both files are missing here and TargetFile is the one reported, so it has to be checked
        // first.
        QTest::newRow("empty") << QByteArray() << "TargetFile";
        QTest::newRow("no update file") << QByteArray("TargetFile=C:\\K.exe\r\n") << "UpdateFile";
        // A key with nothing after the '=' counts as missing, as the updater could do nothing with
        // an empty path.
        QTest::newRow("an empty target")
            << QByteArray("TargetFile=\r\nUpdateFile=C:\\KN.exe\r\n") << "TargetFile";
    }
    void refusesInstructionsWithoutTheFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, missing);
        try {
            UpdaterInstructions::decoded(bytes);
            // Reached only when decoded() did not throw, which fails the case.
            QFAIL("instructions without the files were read");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("CloseRun.ini 沒有 ") + missing);
        }
    }

    void refusesValuesBig5CannotCarry_data() {
        QTest::addColumn<QString>("programFile");
        QTest::addColumn<QString>("message");
        QTest::newRow("simplified characters")
            << QStringLiteral("C:\\翔岳\\软件\\Kestrum.exe")
            << QStringLiteral(
                   "CloseRun.ini 的 ProgramFile 無法以 Big5 寫入：C:\\翔岳\\软件\\Kestrum.exe");
        QTest::newRow("an emoji")
            << QStringLiteral("/home/櫃台😀/Kestrum")
            << QStringLiteral("CloseRun.ini 的 ProgramFile 無法以 Big5 寫入：/home/櫃台😀/Kestrum");
        // A line break could be encoded, but it would split the value: the file would hold
        // "ProgramFile=/opt/a" and a stray line "b/Kestrum". It is refused with the same text as a
        // character Big5 lacks.
        QTest::newRow("a line break")
            << QStringLiteral("/opt/a\nb/Kestrum")
            << QStringLiteral("CloseRun.ini 的 ProgramFile 無法以 Big5 寫入：/opt/a\nb/Kestrum");
    }
    void refusesValuesBig5CannotCarry() {
        QFETCH(QString, programFile);
        QFETCH(QString, message);
        const UpdaterInstructions instructions{QStringLiteral("翔岳POS刷卡系統"), programFile,
                                               QStringLiteral("C:\\KestrumN.exe")};
        const TemporaryProgramFolder place;
        try {
            instructions.writeTo(place.path() + QStringLiteral("CloseRun.ini"));
            QFAIL("written");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
        // The refusal has to come before the file is created, or the updater could find an empty
        // or half-written one.
        QVERIFY(!QFile::exists(place.path() + QStringLiteral("CloseRun.ini")));
    }

    void encodesTheProgramFileTimeForTheCheck() {
        // Seconds are cut off and not rounded, so 14:05:59 is sent as 14:05. The space becomes '+'
        // and the colon "%3A", ready to be put into a query.
        QCOMPARE(UpdateTimes::checkQueryValue(QDateTime(QDate(2018, 9, 22), QTime(14, 5, 59))),
                 QStringLiteral("2018-09-22+14%3A05"));
    }

    void readsTheServiceFileTime_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("time");
        QTest::newRow("with seconds")
            << "2018-09-22 14:05:31" << QDateTime(QDate(2018, 9, 22), QTime(14, 5, 31));
        // Missing seconds count as zero, while a missing time of day, as in "a date alone" below,
        // makes the whole text unreadable.
        QTest::newRow("without seconds")
            << "2018-09-22 14:05" << QDateTime(QDate(2018, 9, 22), QTime(14, 5));
        QTest::newRow("single digits")
            << "2018-9-2 4:05:00" << QDateTime(QDate(2018, 9, 2), QTime(4, 5));
        QTest::newRow("slashes") << "2018/09/22 14:05:31"
                                 << QDateTime(QDate(2018, 9, 22), QTime(14, 5, 31));
        QTest::newRow("a refusal message") << "找不到更新檔案。" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("a date alone") << "2018-09-22" << QDateTime();
        // The form is right but February has no 30th day. The text must give no time, and not one
        // moved into March.
        QTest::newRow("no such day") << "2018-02-30 10:00:00" << QDateTime();
    }
    void readsTheServiceFileTime() {
        QFETCH(QString, text);
        QFETCH(QDateTime, time);
        // No time is turned into an invalid QDateTime, which equals the one the refused rows
        // expect.
        QCOMPARE(UpdateTimes::fromServiceText(text).value_or(QDateTime()), time);
    }
};

// No window is shown here, so the test runs without a display.
QTEST_GUILESS_MAIN(UpdateFilesTest)
#include "UpdateFilesTest.moc"
