#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The ordered form fields of a post. A field set to empty text is removed and so never sent.
class FormFields {
public:
    FormFields() = default;
    FormFields(std::initializer_list<std::pair<QString, QString>> fields);

    // Replaces the value in place, appends a new name at the end, or removes the name when the
    // value is empty.
    void set(const QString& name, const QString& value);
    QString value(const QString& name) const;

    const std::vector<std::pair<QString, QString>>& entries() const { return m_entries; }

    // name=value pairs joined by "&", each percent-encoded from its UTF-8 bytes: letters, digits
    // and "*-._" stay, a space becomes "+", every other byte "%XX".
    QByteArray encoded() const;

private:
    std::vector<std::pair<QString, QString>> m_entries;
};
