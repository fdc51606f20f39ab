/*
 * Checks how the program's settings are read from and saved to a file in a temporary program
 * folder. Each case prepares the file, builds ProgramSettings on that folder, changes the disk
 * behind its back, and then compares the values in memory with the expected ones. The order
 * matters: what is on disk when the object is built decides its values, and later changes there
 * must show only through save.
 */
#include "platform/sys/ProgramSettings.h"

#include "support/TemporaryProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <stdexcept>

namespace {

const QString kAuto = QStringLiteral("Auto");
const QString kUnifyNo = QStringLiteral("UnifyNo");

} // namespace

class ProgramSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // stored: the file at start, none when null. A later edit on disk is not seen: the program
    // reads the file once.
    void readsTheFileOnce_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("unifyNo");
        // A null text means that no file is written before the start, which differs from writing
        // an empty one.
        QTest::newRow("no file") << QString() << false << QString();
        QTest::newRow("stored number") << QStringLiteral("[Auto]\r\nUnifyNo=12345678\r\n") << true
                                       << QStringLiteral("12345678");
    }
    void readsTheFileOnce() {
        QFETCH(QString, stored);
        QFETCH(bool, exists);
        QFETCH(QString, unifyNo);
        TemporaryProgramFolder folder;
        if (!stored.isNull())
            folder.writeSettings(stored);
        const ProgramSettings settings(folder.path());
        // This edit must come after the settings object is built. In the "no file" row it even
        // creates the file, and exists() must still answer false.
        folder.writeSettings(QStringLiteral("[Auto]\r\nUnifyNo=edited\r\n"));
        QCOMPARE(settings.exists(), exists);
        QCOMPARE(settings.values().value(kAuto, kUnifyNo), unifyNo);
    }

    // blocked: a folder takes the file's place after start, so the save cannot write it.
    void savesEachChangeAtOnce_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("existsAfter");
        QTest::addColumn<QString>("unifyNoAfter");
        QTest::addColumn<QString>("fileAfter"); // null: not a file
        QTest::newRow("first save makes the file")
            << QString() << false << true << QStringLiteral("87654321")
            << QStringLiteral("[Auto]\r\nUnifyNo=87654321\r\n");
        // Only the value of UnifyNo may change; the comment, the order of the keys and the CRLF
        // line ends are compared byte for byte as text.
        QTest::newRow("comments and other keys stay")
            << QStringLiteral("; counter 2\r\n[Auto]\r\nUnifyNo=1\r\nComPort=4\r\n") << false
            << true << QStringLiteral("87654321")
            << QStringLiteral("; counter 2\r\n[Auto]\r\nUnifyNo=87654321\r\nComPort=4\r\n");
        QTest::newRow("failed save keeps the old values")
            << QStringLiteral("[Auto]\r\nUnifyNo=1\r\n") << true << true << QStringLiteral("1")
            << QString();
        // A folder stands at the settings path afterwards, yet exists() must stay false because no
        // save succeeded.
        QTest::newRow("failed first save leaves no file")
            << QString() << true << false << QString() << QString();
    }
    void savesEachChangeAtOnce() {
        QFETCH(QString, stored);
        QFETCH(bool, blocked);
        QFETCH(bool, existsAfter);
        QFETCH(QString, unifyNoAfter);
        QFETCH(QString, fileAfter);
        TemporaryProgramFolder folder;
        if (!stored.isNull())
            folder.writeSettings(stored);
        ProgramSettings settings(folder.path());
        if (blocked) {
            // The file has to go first, since mkdir cannot make a folder where a file of that name
            // stands.
            QFile::remove(folder.settingsPath());
            QDir().mkdir(folder.settingsPath());
        }

        bool failed = false;
        try {
            // The change is handed over as a function on an IniFile. When writing fails, values()
            // must still show the state before the change, so the edit may not reach it until the
            // file is written.
            settings.save(
                [](IniFile& file) { file.setValue(kAuto, kUnifyNo, QStringLiteral("87654321")); });
        } catch (const std::runtime_error&) {
            failed = true;
        }

        QCOMPARE(failed, blocked);
        QCOMPARE(settings.exists(), existsAfter);
        QCOMPARE(settings.values().value(kAuto, kUnifyNo), unifyNoAfter);
        // In the blocked rows the path is a folder with no text to read, so a null fileAfter skips
        // the comparison.
        if (!fileAfter.isNull())
            QCOMPARE(folder.readSettings(), fileAfter);
    }
};

QTEST_MAIN(ProgramSettingsTest)
#include "ProgramSettingsTest.moc"
