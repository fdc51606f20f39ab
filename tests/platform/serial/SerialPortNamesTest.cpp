/*
 * Checks how a port number from the settings becomes a COM name and then a device path. Each row
 * is written to a real settings file and read back through IniFile. An entry in the [Serial]
 * section wins; otherwise the number decides, by a rule that differs between Windows and other
 * systems, and an empty path means that there is no such port.
 */
#include "platform/serial/SerialPortNames.h"

#include "platform/sys/IniFile.h"
#include "support/TemporaryProgramFolder.h"

#include <QTest>

class SerialPortNamesTest : public QObject {
    Q_OBJECT

private slots:
    void portNameIsComAndTheNumber() {
        QCOMPARE(SerialPortNames::portName(QStringLiteral("5")), QStringLiteral("COM5"));
        QCOMPARE(SerialPortNames::portName(QStringLiteral("12")), QStringLiteral("COM12"));
    }

    void devicePath_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("portNumber");
        QTest::addColumn<QString>("expected");
        // Port 4 is left out on purpose, so a row can show that entries for other ports do not
        // affect it.
        const QString mapped =
            QStringLiteral("[Serial]\r\nCOM5=/dev/pts/7\r\ncom12=/dev/ttyUSB0\r\n");
#ifdef Q_OS_WIN
        QTest::newRow("unmapped port as is") << mapped << "4"
                                             << "COM4";
        QTest::newRow("two digits as is") << QString() << "10"
                                          << "COM10";
#else
        // COM ports count from 1 and ttyS devices from 0, so port 4 becomes ttyS3.
        QTest::newRow("unmapped port counts from ttyS0") << mapped << "4"
                                                         << "/dev/ttyS3";
        QTest::newRow("COM1 is ttyS0") << QString() << "1"
                                       << "/dev/ttyS0";
        QTest::newRow("two digits") << QString() << "10"
                                    << "/dev/ttyS9";
#endif
        QTest::newRow("mapped port") << mapped << "5"
                                     << "/dev/pts/7";
        QTest::newRow("key ignores case") << mapped << "12"
                                          << "/dev/ttyUSB0";
        QTest::newRow("no number") << QString() << ""
                                   << "";
        QTest::newRow("not a number") << QString() << "abc"
                                      << "";
        // Port zero would give ttyS-1 by the same subtraction, so it is refused like text.
        QTest::newRow("port zero") << QString() << "0"
                                   << "";
        QTest::newRow("negative") << QString() << "-3"
                                  << "";
        // The lookup uses COM plus the text as given, before any check that it is a number.
        QTest::newRow("mapping wins over the rule")
            << QStringLiteral("[Serial]\r\nCOMx=/dev/pts/3\r\n") << "x"
            << "/dev/pts/3";
    }

    void devicePath() {
        QFETCH(QString, settings);
        QFETCH(QString, portNumber);
        QFETCH(QString, expected);
        TemporaryProgramFolder folder;
        folder.writeSettings(settings);
        QCOMPARE(SerialPortNames::devicePath(IniFile(folder.settingsPath()), portNumber), expected);
    }
};

QTEST_GUILESS_MAIN(SerialPortNamesTest)
#include "SerialPortNamesTest.moc"
