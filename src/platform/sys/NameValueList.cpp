/*
 * Keeps each entry as one "name=value" text and splits it at its first "=" on request; names are
 * compared with exact letter case.
 */
#include "platform/sys/NameValueList.h"

NameValueList NameValueList::fromCommaText(const QString& text) {
    NameValueList list;
    // Empty parts are dropped: "a=1,,b=2" gives two entries.
    list.m_entries = text.split(u',', Qt::SkipEmptyParts);
    return list;
}

void NameValueList::append(const QString& name, const QString& value) {
    m_entries << name + u'=' + value;
}

QString NameValueList::value(const QString& name) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (nameAt(i) == name)
            return valueAt(i);
    }
    return {};
}

QString NameValueList::nameAt(qsizetype index) const {
    const QString& entry = m_entries.at(index);
    // Without "=", left(-1) returns the whole entry as the name.
    return entry.left(entry.indexOf(u'='));
}

QString NameValueList::valueAt(qsizetype index) const {
    const QString& entry = m_entries.at(index);
    const qsizetype equals = entry.indexOf(u'=');
    return equals < 0 ? QString() : entry.mid(equals + 1);
}
