#pragma once

#include <QString>
#include <QStringList>

// An ordered list of "name=value" entries looked up by name, as the window keeps its code
// tables (terminal response texts, month factors).
class NameValueList {
public:
    // "a=1,b=2" gives the entries a=1 and b=2.
    static NameValueList fromCommaText(const QString& text);

    void append(const QString& name, const QString& value);
    void clear() { m_entries.clear(); }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // The value of the first entry of that name; empty when there is none.
    QString value(const QString& name) const;
    QString nameAt(qsizetype index) const;
    QString valueAt(qsizetype index) const;

private:
    QStringList m_entries;
};
