/*
 * Writes a file time for the update query and reads one from the service, both without a time
 * zone.
 */
#include "update/UpdateTimes.h"

#include "service/UrlEncoding.h"

namespace UpdateTimes {

QString checkQueryValue(const QDateTime& fileTime) {
    return QString::fromLatin1(formEncoded(fileTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
}

std::optional<QDateTime> fromServiceText(const QString& text) {
    QString slashed = text.trimmed();
    slashed.replace(u'-', u'/');
    // Single-letter fields take one or two digits, so "2018/9/2 4:05" reads too, with 0 seconds.
    for (const QString& format :
         {QStringLiteral("yyyy/M/d H:m:s"), QStringLiteral("yyyy/M/d H:m")}) {
        QDateTime time = QDateTime::fromString(slashed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace UpdateTimes
