/*
 * Reads the service's log back into requests that can be sent again. Each line is cut at its
 * spaces for the method and path, and the rest is split into fields and encoded anew.
 */
#include "LoggedRequest.h"

#include "service/FormFields.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

FormFields fieldsOf(const QString& text) {
    // A name counts only at the start or after a space. In "fileTime=2018-09-22 14:05:00
    // work=check" the first value runs up to the space before "work", so it keeps its inner space.
    static const QRegularExpression fieldStart(QStringLiteral("(?:^| )([A-Za-z_][A-Za-z0-9_]*)="));
    FormFields fields;
    QRegularExpressionMatchIterator starts = fieldStart.globalMatch(text);
    QRegularExpressionMatch current = starts.hasNext() ? starts.next() : QRegularExpressionMatch();
    while (current.hasMatch()) {
        const QRegularExpressionMatch next =
            starts.hasNext() ? starts.next() : QRegularExpressionMatch();
        const qsizetype end = next.hasMatch() ? next.capturedStart() : text.size();
        fields.set(current.captured(1),
                   text.mid(current.capturedEnd(), end - current.capturedEnd()));
        current = next;
    }
    return fields;
}

} // namespace

QList<LoggedRequest> LoggedRequest::parse(const std::string& log) {
    QList<LoggedRequest> requests;
    for (const QString& line : QString::fromStdString(log).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        // Lines of another shape are passed over; the length is tested first because parts[1] is
        // read next.
        if (parts.size() < 3 || (parts[1] != u"POST" && parts[1] != u"GET"))
            continue;
        const QString path = parts[2];
        const QByteArray encoded = fieldsOf(line.section(u' ', 3)).encoded();
        if (parts[1] == u"POST")
            requests.append({true, path.toUtf8(), encoded});
        else
            requests.append({false, path.toUtf8() + (encoded.isEmpty() ? "" : "?" + encoded), {}});
    }
    return requests;
}
