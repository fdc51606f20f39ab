/*
 * Checks over a local HTTPS server when libcurl gets loaded and how requests fail when libcurl or
 * the crypto library is unusable. The failure tests build a transport on a library object with an
 * unusable file name, then check the stage, the message and that the server saw no request. Qt
 * Test runs the slots in the order they are declared, which the first one relies on. The server is
 * shared by all tests, so those that count requests clear its record first.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/crypto/TlsLibrary.h"
#include "platform/net/HttpsTransport.h"
#include "support/HttpsTestServer.h"
#include "support/LoadedLibrary.h"
#include "support/TemporaryProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace std::chrono_literals;

// libcurl is opened by the first request; when it cannot be, every request fails before sending
// with the reason, as a request to an unreachable service does.
class CurlLibraryTest : public QObject {
    Q_OBJECT

    HttpsTestServer m_server;

    QByteArray url(const char* path) const { return (m_server.baseUrl() + path).toUtf8(); }

private slots:
    // First: no other test of this program may have made a request yet.
    void opensLibcurlAtTheFirstRequestOnly() {
#ifndef Q_OS_LINUX
        QSKIP("looks at the loaded libraries through glibc");
#endif
        // The reply is scripted before the request is made, so that the success below shows
        // libcurl was both loaded and usable.
        m_server.reply(QStringLiteral("op.php"), "ok");
        const HttpsTransport transport(TransportSettings{m_server.caFile(), 2s, 2s});
        // Checked after the transport is built: constructing one must not load libcurl either.
        QVERIFY(!libraryIsLoaded("libcurl"));

        const HttpResult result = transport.postForm(url("op.php"), "a=1");

        QVERIFY2(result.succeeded(), qPrintable(result.failure));
        QCOMPARE(result.body, QByteArray("ok"));
        QVERIFY(libraryIsLoaded("libcurl"));
    }

    // The two rows fail at different steps: the first file cannot be opened, while zlib opens but
    // lacks the curl functions, so the reason lists the missing names.
    void aLibraryThatCannotBeUsedFailsEveryRequestBeforeSending_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "libkestrum-no-such-curl.so.4"
                                 << "Cannot load library";
#ifdef Q_OS_LINUX
        QTest::newRow("not libcurl") << "libz.so.1"
                                     << "缺少 curl_version_info、curl_global_init";
#endif
    }
    void aLibraryThatCannotBeUsedFailsEveryRequestBeforeSending() {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        m_server.reply(QStringLiteral("op.php"), "ok");
        m_server.reply(QStringLiteral("file.bin"), "whole file");
        // Requests recorded by earlier tests would otherwise spoil the count of zero at the end.
        m_server.clearRequests();
        // Declared before the transport so that it outlives it; locals are destroyed in reverse
        // order.
        CurlLibrary curl(fileName);
        const HttpsTransport transport(TransportSettings{m_server.caFile(), 2s, 2s}, curl);
        const TemporaryProgramFolder folder;
        const QString target = folder.path() + QStringLiteral("KestrumN.exe");

        // Both requests are made while the list is built, before the first check, so the second
        // shows that a failed load keeps failing with the same message.
        for (const HttpResult& result :
             {transport.postForm(url("op.php"), "a=1"), transport.get(url("op.php"))}) {
            QCOMPARE(result.stage, FailureStage::BeforeSending);
            QVERIFY(result.body.isEmpty());
            QVERIFY2(result.failure.startsWith(QStringLiteral("無法使用連線程式庫 ") + fileName),
                     qPrintable(result.failure));
            QVERIFY2(result.failure.contains(reason), qPrintable(result.failure));
        }
        // The scripted body has 10 bytes, well under the limit of 100, so size cannot be the cause
        // of the failure.
        const DownloadResult download = transport.download(url("file.bin"), target, 100);
        QCOMPARE(download.fault, DownloadFault::NoFile);
        // load() gives the reason as text, and asking again after the failed requests must give
        // the same one.
        QCOMPARE(download.failure, curl.load());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(m_server.requests().size(), size_t(0));
    }

    // The trusted certificates cannot be handed to libcurl without OpenSSL: nothing is sent.
    void anOpenSslThatCannotBeUsedFailsEveryRequestBeforeSending() {
        m_server.reply(QStringLiteral("op.php"), "ok");
        m_server.clearRequests();
        const QString libraryName = QStringLiteral("libkestrum-no-such-crypto.so.3");
        // Only the crypto file name is wrong. The TLS library and libcurl have their usual names,
        // so the message has to name the crypto file as the cause.
        CryptoLibrary crypto(libraryName);
        TlsLibrary tls(QStringLiteral("libssl.so.3"), crypto);
        const HttpsTransport transport(TransportSettings{m_server.caFile(), 2s, 2s},
                                       CurlLibrary::standard(), tls);

        for (const HttpResult& result :
             {transport.postForm(url("op.php"), "a=1"), transport.get(url("op.php"))}) {
            QCOMPARE(result.stage, FailureStage::BeforeSending);
            QVERIFY(result.body.isEmpty());
            QVERIFY2(result.failure.startsWith(QStringLiteral("無法使用加密程式庫 ") + libraryName),
                     qPrintable(result.failure));
        }
        QCOMPARE(m_server.requests().size(), size_t(0));
    }
};

QTEST_GUILESS_MAIN(CurlLibraryTest)
#include "CurlLibraryTest.moc"
