#pragma once

#include "platform/net/TransportSettings.h"

#include <QString>

class IniFile;

// Where the service is and how it is reached, from the [Service] section of the settings file:
// BaseUrl (default: the built-in address), CaFile (an extra trusted CA, relative paths from
// the program folder), ConnectTimeout and Timeout (seconds).
struct ServiceSettings {
    QString baseUrl;
    TransportSettings transport;

    static QString builtInBaseUrl();
    static ServiceSettings read(const IniFile& settings, const QString& programFolder);
};
