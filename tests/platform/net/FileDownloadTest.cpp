/*
 * Downloads scripted replies into a temporary folder and checks the fault, the message and what is
 * left on disk. The table test puts an older file at the target first, so each row shows whether
 * it was replaced or kept. The other two tests start without a target and check that a failed
 * download creates none. Each download uses a new transport, while the server is shared and gets
 * its reply scripted before the request.
 */
#include "platform/net/HttpsTransport.h"
#include "support/HttpsTestServer.h"
#include "support/TemporaryProgramFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

// Lets the enum travel through QVariant, which addColumn and QFETCH need; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(DownloadFault)

namespace {

// The limit itself is still allowed: 10000 bytes pass and 10001 fail. The expected messages below
// spell the number out, so change them together.
constexpr qint64 kLimit = 10000;

// The pattern makes lost or shifted bytes visible: byte 1 is 7, byte 37 is 259 - 256 = 3, and the
// sequence repeats only after 256 bytes.
QByteArray fileBytes(qint64 size) {
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

// The substitute text differs from every expected content, so a missing file is not mistaken for
// an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

// Downloads into a file over the scripted server: the whole body or nothing at all.
class FileDownloadTest : public QObject {
    Q_OBJECT

    HttpsTestServer m_server;

    HttpsTransport transport() const {
        return HttpsTransport(TransportSettings{m_server.caFile(), 2s, 2s});
    }

private slots:
    void keepsTheFileOnlyWhenItArrivedWhole_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<DownloadFault>("fault");
        QTest::addColumn<QString>("failure");
        QTest::newRow("whole") << "whole" << kLimit << DownloadFault::None << QString();
        QTest::newRow("whole, chunked") << "chunked" << kLimit << DownloadFault::None << QString();
        // An empty body is a whole file too: it must replace the earlier content with zero bytes.
        QTest::newRow("empty") << "whole" << qint64(0) << DownloadFault::None << QString();
        QTest::newRow("error status")
            << "status 404" << qint64(20) << DownloadFault::NoFile << "HTTP 404";
        // For this row the size is what the server sends, 300 bytes, while the test announces
        // 1000.
        QTest::newRow("shorter than announced") << "cut" << qint64(300) << DownloadFault::Incomplete
                                                << "下載不完整：收到 300 位元組，應有 1000 位元組";
        QTest::newRow("announced over the limit")
            << "whole" << kLimit + 1 << DownloadFault::TooLarge
            << "檔案大於 10000 位元組，不予下載";
        // A chunked reply announces no total length, so the excess can only be noticed while the
        // bytes arrive.
        QTest::newRow("chunked over the limit")
            << "chunked" << kLimit + 1 << DownloadFault::TooLarge
            << "檔案大於 10000 位元組，不予下載";
    }
    void keepsTheFileOnlyWhenItArrivedWhole() {
        QFETCH(QString, script);
        QFETCH(qint64, size);
        QFETCH(DownloadFault, fault);
        QFETCH(QString, failure);
        const QByteArray body = fileBytes(size);
        const QString path = QStringLiteral("file.bin");
        // Any script name not listed here ends in the 404 branch, so a new kind of row needs its
        // own branch.
        if (script == u"whole")
            m_server.reply(path, body);
        else if (script == u"chunked")
            m_server.replyChunked(path, body);
        else if (script == u"cut")
            m_server.replyCut(path, body, 1000);
        else
            m_server.reply(path, body, 404);
        const TemporaryProgramFolder folder;
        const QString target = folder.path() + QStringLiteral("KestrumN.exe");
        {
            // What was there before stays unless the new file arrives whole.
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            // The file is flushed and closed at the end of this block, before the download starts.
            earlier.write("earlier");
        }

        const DownloadResult result =
            transport().download((m_server.baseUrl() + path).toUtf8(), target, kLimit);

        QCOMPARE(result.fault, fault);
        QCOMPARE(result.failure, failure);
        QCOMPARE(readFile(target), fault == DownloadFault::None ? body : QByteArray("earlier"));
        // Success or failure, no second file may remain beside the target.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"KestrumN.exe"});
    }

    void aServiceThatCannotBeReachedGivesNoFile() {
        const TemporaryProgramFolder folder;
        const QString target = folder.path() + QStringLiteral("CloseRun.exe");
        const DownloadResult result =
            transport().download("https://127.0.0.1:1/pc_fileUpdate.php", target, kLimit);
        // The system's wording for a refused connection is not fixed here, only that some reason
        // is given.
        QCOMPARE(result.fault, DownloadFault::NoFile);
        QVERIFY(!result.failure.isEmpty());
        QVERIFY(!QFile::exists(target));
    }

    void aStalledTransferEndsWithinTheStallLimit() {
        // The reply comes after 5 s and the stall limit is 1 s. Ending in under 4 s proves that
        // the transfer did not wait for the reply, with room for a slow machine.
        m_server.replyAfter(QStringLiteral("slow.bin"), 5s, "late");
        const TemporaryProgramFolder folder;
        const QString target = folder.path() + QStringLiteral("KestrumN.exe");
        QElapsedTimer timer;
        timer.start();
        const DownloadResult result =
            HttpsTransport(TransportSettings{m_server.caFile(), 2s, 1s})
                .download((m_server.baseUrl() + QStringLiteral("slow.bin")).toUtf8(), target,
                          kLimit);
        QCOMPARE(result.fault, DownloadFault::NoFile);
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(!QFile::exists(target));
    }
};

QTEST_GUILESS_MAIN(FileDownloadTest)
#include "FileDownloadTest.moc"
