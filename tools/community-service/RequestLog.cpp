/*
 * Turns requests and notes into time-stamped lines on an optional stream. Paths, field names,
 * shown values and note texts go through printable, so a line break sent in them cannot start a
 * new log line.
 */
#include "RequestLog.h"

#include <QDateTime>
#include <cstdio>

namespace {

constexpr std::size_t longestLoggedValue = 120;

bool isSecret(const std::string& name) {
    return name == "password";
}

} // namespace

RequestLog::RequestLog(std::ostream* out)
    : m_out(out) {}

void RequestLog::request(const std::string& method, const std::string& path,
                         const RequestFields& fields) {
    write(line(method, path, fields));
}

void RequestLog::note(const std::string& method, const std::string& path, const std::string& text) {
    write(method + " " + printable(path) + " " + printable(text));
}

std::string RequestLog::line(const std::string& method, const std::string& path,
                             const RequestFields& fields) {
    std::string text = method + " " + printable(path);
    for (const auto& [name, value] : fields.entries()) {
        text += " " + printable(name) + "=" + (isSecret(name) ? "(hidden)" : printable(value));
    }
    return text;
}

std::string RequestLog::printable(const std::string& value) {
    std::string shown;
    for (const char character : value.substr(0, longestLoggedValue)) {
        // Where char is signed, bytes from 0x80 up would be negative and be escaped as control
        // characters; the cast lets UTF-8 text through.
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += character;
        }
    }
    // The limit counts bytes before escaping: a 200-byte value shows its first 120 bytes and then
    // "...(200 bytes)".
    if (value.size() > longestLoggedValue) {
        shown += "...(" + std::to_string(value.size()) + " bytes)";
    }
    return shown;
}

void RequestLog::write(const std::string& text) {
    if (!m_out) {
        return;
    }
    // Keeps lines of concurrent requests whole, since the dispatcher logs before it takes its own
    // lock.
    const std::lock_guard lock(m_mutex);
    *m_out << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << " " << text
           << std::endl;
}
