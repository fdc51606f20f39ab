#pragma once

#include <QByteArray>
#include <QList>
#include <string>

// A request as the stand-in service logged it, encoded again to go out once more: a post with its
// form body, or a get with its query on the path.
struct LoggedRequest {
    bool post = true;
    QByteArray pathWithQuery;
    QByteArray body;

    // Every request line of the log, in order. A line reads "TIME METHOD PATH name=value ...";
    // a value may hold spaces (a date and time), never " name=".
    static QList<LoggedRequest> parse(const std::string& log);
};
