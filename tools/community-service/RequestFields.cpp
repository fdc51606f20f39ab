/*
 * Holds the fields of one request in arrival order and converts them on demand. The typed readers
 * fetch their value through required, check it and throw Refusal with a message that names the
 * field. The optional readers first test for an absent or empty value and otherwise hand over to
 * the strict reader, so a bad optional value is refused and not ignored.
 */
#include "RequestFields.h"

#include "Refusal.h"

#include <QString>
#include <charconv>
#include <cmath>

namespace {

// Counts UTF-8 code points by skipping continuation bytes, which have the bit form 10xxxxxx. For
// example, "費" is the bytes E8 B2 BB: only E8 is counted, so the result is 1.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool hasControlCharacter(const std::string& text) {
    for (const unsigned char byte : text) {
        // Tabs and line breaks count as control characters. Bytes from 0x80 up pass, so multi-byte
        // UTF-8 text is accepted; the unsigned type keeps them from comparing as negative.
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

std::optional<std::int64_t> parseWhole(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [position, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so the position must be the end:
    // "12a" stops at "a" and gives no value. It skips no leading spaces, and a number beyond 64
    // bits sets the error.
    if (error != std::errc() || position != end || text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    return value;
}

std::string rangeText(std::int64_t minimum, std::int64_t maximum) {
    return std::to_string(minimum) + " 到 " + std::to_string(maximum);
}

} // namespace

void RequestFields::add(std::string name, std::string value) {
    // Must come before the move below, after which name no longer holds its text.
    if (find(name)) {
        throw Refusal("欄位 " + name + " 重複出現。");
    }
    m_entries.emplace_back(std::move(name), std::move(value));
}

bool RequestFields::has(const std::string& name) const {
    return find(name) != nullptr;
}

// The pointer leads into m_entries, so it is valid only until the next add, which may reallocate
// the vector.
const std::string* RequestFields::find(const std::string& name) const {
    for (const auto& [entryName, value] : m_entries) {
        if (entryName == name) {
            return &value;
        }
    }
    return nullptr;
}

const std::string& RequestFields::required(const std::string& name) const {
    const std::string* value = find(name);
    // An empty value is refused like an absent one, so the readers built on this need no check for
    // empty text.
    if (!value || value->empty()) {
        throw Refusal("缺少欄位 " + name + "。");
    }
    return *value;
}

std::string RequestFields::text(const std::string& name, std::size_t maxCharacters) const {
    const std::string& value = required(name);
    if (hasControlCharacter(value)) {
        throw Refusal("欄位 " + name + " 含有控制字元。");
    }
    // The limit is in characters, not bytes, and is inclusive: with a maximum of 2, a
    // two-character Chinese text of six bytes passes.
    if (characterCount(value) > maxCharacters) {
        throw Refusal("欄位 " + name + " 太長（最多 " + std::to_string(maxCharacters) + " 字）。");
    }
    return value;
}

std::optional<std::string> RequestFields::optionalText(const std::string& name,
                                                       std::size_t maxCharacters) const {
    const std::string* value = find(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return text(name, maxCharacters);
}

std::int64_t RequestFields::id(const std::string& name) const {
    const auto value = parseWhole(required(name));
    // Zero and negative numbers parse but cannot be keys, so they get the same refusal as text
    // that is no number.
    if (!value || *value <= 0) {
        throw Refusal("欄位 " + name + " 必須是正整數編號。");
    }
    return *value;
}

std::optional<std::int64_t> RequestFields::optionalId(const std::string& name) const {
    const std::string* value = find(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return id(name);
}

std::int64_t RequestFields::integer(const std::string& name, std::int64_t minimum,
                                    std::int64_t maximum) const {
    const auto value = parseWhole(required(name));
    // Both bounds are allowed values: for 1 to 12, "12" passes and "13" is refused.
    if (!value || *value < minimum || *value > maximum) {
        throw Refusal("欄位 " + name + " 必須是 " + rangeText(minimum, maximum) + " 的整數。");
    }
    return *value;
}

std::optional<std::int64_t> RequestFields::optionalInteger(const std::string& name,
                                                           std::int64_t minimum,
                                                           std::int64_t maximum) const {
    const std::string* value = find(name);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    return integer(name, minimum, maximum);
}

double RequestFields::number(const std::string& name, double minimum, double maximum) const {
    const std::string& text = required(name);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [position, error] = std::from_chars(text.data(), end, value);
    // from_chars also reads "nan" and "inf". NaN makes both range comparisons false and would slip
    // through them, so isfinite is tested as well.
    if (error != std::errc() || position != end || !std::isfinite(value) || value < minimum ||
        value > maximum) {
        throw Refusal("欄位 " + name + " 必須是介於 " + QString::number(minimum).toStdString() +
                      " 與 " + QString::number(maximum).toStdString() + " 之間的數字。");
    }
    return value;
}

std::string RequestFields::choice(const std::string& name,
                                  const std::vector<std::string>& allowed) const {
    const std::string& value = required(name);
    for (const std::string& candidate : allowed) {
        if (value == candidate) {
            return value;
        }
    }
    std::string list;
    for (const std::string& candidate : allowed) {
        // The separator goes before every candidate but the first, so "1" and "2" are listed as
        // "1、2".
        list += (list.empty() ? "" : "、") + candidate;
    }
    throw Refusal("欄位 " + name + " 只能是 " + list + "。");
}

QDateTime RequestFields::dateTime(const std::string& name, const char* format) const {
    const std::string& value = required(name);
    const QDateTime parsed =
        QDateTime::fromString(QString::fromStdString(value), QString::fromLatin1(format));
    if (!parsed.isValid()) {
        // Qt writes months as MM and 24-hour hours as HH; the message shows them in lower case, so
        // "yyyy-MM-dd HH:mm:ss" reads "yyyy-mm-dd hh:mm:ss". Parsing has already used the
        // unchanged format.
        throw Refusal("欄位 " + name + " 的日期時間格式錯誤，應為 " +
                      QString::fromLatin1(format)
                          .replace(QLatin1String("MM"), QLatin1String("mm"))
                          .replace(QLatin1String("HH"), QLatin1String("hh"))
                          .toStdString() +
                      "。");
    }
    return parsed;
}
