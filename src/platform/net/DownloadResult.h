#pragma once

#include <QString>

// How a download into a file ended.
enum class DownloadFault {
    None,
    // Nothing usable arrived: no connection, TLS refused, an error status, or the file could not
    // be written here.
    NoFile,
    // The body broke off, or ended short of the length it announced.
    Incomplete,
    // The body announced or reached more than the limit.
    TooLarge,
};

struct DownloadResult {
    DownloadFault fault = DownloadFault::None;
    QString failure; // what went wrong, for the clerk; empty on success
    qint64 bytes = 0;

    bool succeeded() const { return fault == DownloadFault::None; }
};
