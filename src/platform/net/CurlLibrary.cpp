/*
 * Opens libcurl by file name at run time and decides whether this program can use it. load()
 * passes find() to the library holder, and find() looks up the functions, checks the TLS library
 * behind libcurl and then initialises libcurl globally. A step that fails ends find() with a text
 * saying why; an empty text means success.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/sys/LibraryAtFirstUse.h"

#include <QStringList>
#include <openssl/opensslv.h>

CurlLibrary& CurlLibrary::standard() {
#ifdef Q_OS_WIN
    static CurlLibrary library(QStringLiteral("libcurl.dll"));
#else
    static CurlLibrary library(QStringLiteral("libcurl.so.4"));
#endif
    return library;
}

CurlLibrary::CurlLibrary(const QString& fileName)
    : m_library(fileName, QStringLiteral("無法使用連線程式庫 %1：%2")) {}

const QString& CurlLibrary::load() {
    return m_library.load(find);
}

QString CurlLibrary::find(QLibrary& library, Functions& found) {
    decltype(&curl_version_info) versionInfo = nullptr;
    decltype(&curl_global_init) globalInit = nullptr;
    QStringList missing;
    resolveLibraryFunction(library, "curl_version_info", versionInfo, missing);
    resolveLibraryFunction(library, "curl_global_init", globalInit, missing);
    resolveLibraryFunction(library, "curl_easy_init", found.easyInit, missing);
    resolveLibraryFunction(library, "curl_easy_setopt", found.easySetopt, missing);
    resolveLibraryFunction(library, "curl_easy_getinfo", found.easyGetinfo, missing);
    resolveLibraryFunction(library, "curl_easy_perform", found.easyPerform, missing);
    resolveLibraryFunction(library, "curl_easy_cleanup", found.easyCleanup, missing);
    resolveLibraryFunction(library, "curl_easy_strerror", found.easyStrerror, missing);
    // Tested before the first call into the library, as a function that was not found has no
    // address to call.
    if (!missing.isEmpty())
        return missingFunctions(missing);

    // The requests hand libcurl's TLS context to this program's OpenSSL: a libcurl built on
    // another TLS library, or on another OpenSSL generation, would pass a context of another kind.
    const QString wanted = QStringLiteral("OpenSSL/%1.").arg(OPENSSL_VERSION_MAJOR);
    const curl_version_info_data* version = versionInfo(CURLVERSION_NOW);
    const QString tls = QString::fromLatin1(version->ssl_version ? version->ssl_version : "");
    // A major version of 3 gives the prefix "OpenSSL/3."; the final dot keeps it from matching a
    // major version of 30.
    if (!tls.startsWith(wanted))
        return QStringLiteral("它使用 %1，本程式需要 %2x")
            .arg(tls.isEmpty() ? QStringLiteral("（無）") : tls, wanted);
    // Comes last, so a libcurl turned down above is not initialised.
    if (const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        return QString::fromLocal8Bit(found.easyStrerror(code));
    return {};
}
