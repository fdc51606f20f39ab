#include "service/FormFields.h"

#include <algorithm>

namespace {

QByteArray formEncode(const QString& text) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char byte : text.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '*' || c == '-' || c == '.' || c == '_') {
            encoded += byte;
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += hexDigits[c >> 4];
            encoded += hexDigits[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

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
    return {};
}

QByteArray FormFields::encoded() const {
    QByteArray body;
    for (const auto& [name, value] : m_entries) {
        if (!body.isEmpty())
            body += '&';
        body += formEncode(name) + '=' + formEncode(value);
    }
    return body;
}
