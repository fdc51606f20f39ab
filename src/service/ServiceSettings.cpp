/*
 * Reads the service's address and transport settings, starting from a default-constructed result
 * whose timeouts stay in place when an entry is missing or unusable.
 */
#include "service/ServiceSettings.h"

#include "platform/sys/IniFile.h"

#include <QDir>

namespace {

std::chrono::milliseconds secondsSetting(const IniFile& settings, const QString& key,
                                         std::chrono::milliseconds fallback) {
    bool isNumber = false;
    const int seconds = settings.value(QStringLiteral("Service"), key).toInt(&isNumber);
    // "30" gives 30000 ms; "0", "-5" and "abc" give the fallback.
    return isNumber && seconds > 0 ? std::chrono::seconds(seconds) : fallback;
}

} // namespace

QString ServiceSettings::builtInBaseUrl() {
    return QStringLiteral("https://pos.kestrum.tw/");
}

ServiceSettings ServiceSettings::read(const IniFile& settings, const QString& programFolder) {
    ServiceSettings result;
    result.baseUrl =
        settings.value(QStringLiteral("Service"), QStringLiteral("BaseUrl"), builtInBaseUrl());
    if (!result.baseUrl.endsWith(u'/'))
        result.baseUrl += u'/';

    const QString caFile = settings.value(QStringLiteral("Service"), QStringLiteral("CaFile"));
    // Stays unset without an entry; resolving an empty name would yield the program folder itself.
    if (!caFile.isEmpty())
        result.transport.extraCaFile = QDir(programFolder).absoluteFilePath(caFile);
    result.transport.connectTimeout =
        secondsSetting(settings, QStringLiteral("ConnectTimeout"), result.transport.connectTimeout);
    result.transport.totalTimeout =
        secondsSetting(settings, QStringLiteral("Timeout"), result.transport.totalTimeout);
    return result;
}
