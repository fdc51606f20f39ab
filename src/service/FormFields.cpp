/*
 * Keeps form fields in the order they were first set and writes them as a request body.
 */
#include "service/FormFields.h"

#include "service/UrlEncoding.h"

#include <algorithm>

// Going through set drops empty values; a repeated name keeps its first place and takes its last
// value.
FormFields::FormFields(std::initializer_list<std::pair<QString, QString>> fields) {
    for (const auto& [name, value] : fields)
        set(name, value);
}

void FormFields::set(const QString& name, const QString& value) {
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&name](const auto& field) { return field.first == name; });
    if (value.isEmpty()) {
        if (entry != m_entries.end())
            m_entries.erase(entry);
    } else if (entry != m_entries.end()) {
        entry->second = value;
    } else {
        m_entries.emplace_back(name, value);
    }
}

QString FormFields::value(const QString& name) const {
    for (const auto& [fieldName, fieldValue] : m_entries) {
        if (fieldName == name)
            return fieldValue;
    }
    // Empty values are never stored, so an empty result means the name is absent.
    return {};
}

QByteArray FormFields::encoded() const {
    QByteArray body;
    for (const auto& [name, value] : m_entries) {
        // The body is empty only before the first pair, as each pair adds at least "=".
        if (!body.isEmpty())
            body += '&';
        body += formEncoded(name) + '=' + formEncoded(value);
    }
    return body;
}
