/*
 * Checks that OpenSSL's two libraries are opened at run time into tables of functions, that a
 * digest made through such a table is right, and that a library that fails to open gives a text to
 * show. load() returns an empty string on success and the problem otherwise, so the tests compare
 * that string. The standard() objects are shared by the whole process, so the test that expects
 * libcrypto not to be loaded yet has to stay ahead of the others.
 */
#include "platform/crypto/CryptoLibrary.h"

#include "platform/crypto/TlsLibrary.h"
#include "support/LoadedLibrary.h"

#include <QTest>
#include <memory>

namespace {

// SHA-256 of the bytes through the opened library's functions, as lowercase hex.
QByteArray sha256Of(const CryptoLibrary::Functions& crypto, const QByteArray& bytes) {
    // The deleters are function pointers out of the same table. unique_ptr skips its deleter for a
    // null pointer, so a failed fetch needs no cleanup.
    const std::unique_ptr<EVP_MD, decltype(crypto.mdFree)> sha256(
        crypto.mdFetch(nullptr, "SHA256", nullptr), crypto.mdFree);
    const std::unique_ptr<EVP_MD_CTX, decltype(crypto.mdContextFree)> context(crypto.mdContextNew(),
                                                                              crypto.mdContextFree);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null checks stand first, so the digest calls run only once both objects exist. A failing
    // step gives an empty array, which cannot match an expected digest.
    if (!sha256 || !context || !crypto.digestInit(context.get(), sha256.get(), nullptr) ||
        !crypto.digestUpdate(context.get(), bytes.constData(), size_t(bytes.size())) ||
        !crypto.digestFinal(context.get(), digest, &length))
        return {};
    // Only the bytes counted by digestFinal are taken: 32 for SHA-256, so 64 hex digits.
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

} // namespace

// OpenSSL is opened at its first use; a library that cannot be used is told, never called.
class CryptoLibraryTest : public QObject {
    Q_OBJECT

private slots:
    // First: nothing in this test has opened the library yet.
    void opensLibcryptoAtTheFirstUseOnly() {
#ifndef Q_OS_LINUX
        QSKIP("looks at the loaded libraries through glibc");
#endif
        QVERIFY(!libraryIsLoaded("libcrypto"));
        QCOMPARE(CryptoLibrary::standard().load(), QString());
        QVERIFY(libraryIsLoaded("libcrypto"));
        QVERIFY(!libraryIsLoaded("libssl"));
    }

    void hashesWithTheOpenedLibrary() {
        CryptoLibrary& crypto = CryptoLibrary::standard();
        QCOMPARE(crypto.load(), QString());
        QCOMPARE(sha256Of(crypto.functions(), "abc"),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void opensLibsslOverLibcrypto() {
        TlsLibrary& tls = TlsLibrary::standard();
        QCOMPARE(tls.load(), QString());
        QVERIFY(tls.functions().contextCertificateStore != nullptr);
        QVERIFY(tls.functions().setContextCertificateStore != nullptr);
        QCOMPARE(&tls.crypto(), &CryptoLibrary::standard());
    }

    void aLibraryThatCannotBeUsedIsToldEveryTime_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "libkestrum-no-such-crypto.so.3"
                                 << "Cannot load library";
#ifdef Q_OS_LINUX
        // Opens as a library but lacks OpenSSL's functions, so it must give another reason than a
        // missing file.
        QTest::newRow("not OpenSSL") << "libz.so.1"
                                     << "它不是 OpenSSL";
#endif
    }
    void aLibraryThatCannotBeUsedIsToldEveryTime() {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        CryptoLibrary crypto(fileName);
        const QString problem = crypto.load();
        QVERIFY2(problem.startsWith(QStringLiteral("無法使用加密程式庫 ") + fileName),
                 qPrintable(problem));
        QVERIFY2(problem.contains(reason), qPrintable(problem));
        // A second load() must not return an empty string, which callers would take as success.
        QCOMPARE(crypto.load(), problem);
        QVERIFY(crypto.functions().digestUpdate == nullptr);

        // libssl is not opened over a libcrypto that cannot be used.
        TlsLibrary tls(QStringLiteral("libssl.so.3"), crypto);
        // The text of libcrypto's failure is passed on unchanged.
        QCOMPARE(tls.load(), problem);
        QVERIFY(tls.functions().setContextCertificateStore == nullptr);
    }

    void aMissingLibsslIsTold() {
        TlsLibrary tls(QStringLiteral("libkestrum-no-such-ssl.so.3"), CryptoLibrary::standard());
        const QString problem = tls.load();
        QVERIFY2(
            problem.startsWith(QStringLiteral("無法使用加密程式庫 libkestrum-no-such-ssl.so.3：")),
            qPrintable(problem));
        QVERIFY(tls.functions().contextCertificateStore == nullptr);
    }
};

QTEST_GUILESS_MAIN(CryptoLibraryTest)
#include "CryptoLibraryTest.moc"
