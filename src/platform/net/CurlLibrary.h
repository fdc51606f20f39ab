#pragma once

#include "platform/sys/LibraryAtFirstUse.h"

#include <QString>
#include <curl/curl.h>

// libcurl, opened when the first request needs it instead of when the program starts: with the
// TLS, Kerberos, LDAP and SSH libraries it brings along it costs the start-up several megabytes
// and tens of milliseconds, and the sign-in window asks nothing of the service.
class CurlLibrary {
public:
    // The libcurl functions the requests call, found in the opened library.
    struct Functions {
        decltype(&curl_easy_init) easyInit = nullptr;
        decltype(&curl_easy_setopt) easySetopt = nullptr;
        decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
        decltype(&curl_easy_perform) easyPerform = nullptr;
        decltype(&curl_easy_cleanup) easyCleanup = nullptr;
        decltype(&curl_easy_strerror) easyStrerror = nullptr;
    };

    // The program's libcurl, by the name the system's loader knows it by.
    static CurlLibrary& standard();

    explicit CurlLibrary(const QString& fileName);
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // Opens and initialises the library at the first call. Returns why it cannot be used, the
    // same text at every later call, or an empty text once functions() may be called.
    const QString& load();
    const Functions& functions() const { return m_library.functions(); }

private:
    static QString find(QLibrary& library, Functions& found);

    LibraryAtFirstUse<Functions> m_library;
};
