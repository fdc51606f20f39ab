#pragma once

#include <QDateTime>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The decoded form fields or query values of one request, with typed readers that refuse a
// missing or malformed value with a message for the clerk.
class RequestFields {
public:
    // Refuses a name that occurs twice: which of the two counts would be a guess.
    void add(std::string name, std::string value);

    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }
    bool has(const std::string& name) const;

    // Required, non-empty text of at most maxCharacters characters without control characters.
    std::string text(const std::string& name, std::size_t maxCharacters) const;
    std::optional<std::string> optionalText(const std::string& name,
                                            std::size_t maxCharacters) const;
    // A record key: a positive whole number.
    std::int64_t id(const std::string& name) const;
    std::optional<std::int64_t> optionalId(const std::string& name) const;
    std::int64_t integer(const std::string& name, std::int64_t minimum, std::int64_t maximum) const;
    std::optional<std::int64_t> optionalInteger(const std::string& name, std::int64_t minimum,
                                                std::int64_t maximum) const;
    double number(const std::string& name, double minimum, double maximum) const;
    std::string choice(const std::string& name, const std::vector<std::string>& allowed) const;
    // A date and time in the given Qt format, for example "yyyy-MM-dd HH:mm:ss".
    QDateTime dateTime(const std::string& name, const char* format) const;

private:
    const std::string* find(const std::string& name) const;
    const std::string& required(const std::string& name) const;

    std::vector<std::pair<std::string, std::string>> m_entries;
};
