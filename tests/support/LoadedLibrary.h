#pragma once

#include <QtGlobal>
#include <cstring>

#ifdef Q_OS_LINUX
#include <link.h>
#endif

// Whether a shared library whose file name contains name is mapped into this process.
inline bool libraryIsLoaded(const char* name) {
#ifdef Q_OS_LINUX
    const auto matches = [](dl_phdr_info* info, size_t, void* wanted) {
        return std::strstr(info->dlpi_name, static_cast<const char*>(wanted)) != nullptr ? 1 : 0;
    };
    return dl_iterate_phdr(matches, const_cast<char*>(name)) != 0;
#else
    Q_UNUSED(name);
    return false;
#endif
}
