/*
 * Turns form-encoded text into request fields in one pass. The text is cut at each '&' and at the
 * first '=' of a pair, and only then are name and value percent-decoded, so an encoded separator
 * stays part of the data. Each decoded pair must pass the size and UTF-8 checks before it is
 * added, and the first failure refuses the whole request.
 */
#include "FormDecoder.h"

#include "Refusal.h"

#include <QString>

namespace {

// Gives -1 for a character that is no hex digit, which percentDecode treats as a broken escape.
int hexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

RequestFields FormDecoder::decode(std::string_view encoded) {
    RequestFields fields;
    std::size_t count = 0;
    while (!encoded.empty()) {
        const std::size_t end = encoded.find('&');
        const std::string_view pair = encoded.substr(0, end);
        encoded = end == std::string_view::npos ? std::string_view() : encoded.substr(end + 1);
        // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped and do not count
        // towards the limit.
        if (pair.empty()) {
            continue;
        }
        if (++count > maxFields) {
            throw Refusal("欄位數量過多。");
        }
        const std::size_t equals = pair.find('=');
        const std::string name = percentDecode(pair.substr(0, equals));
        // A pair without '=' becomes a field with an empty value. Later '=' signs belong to the
        // value: "a=b=c" gives the value "b=c".
        const std::string value = equals == std::string_view::npos
                                      ? std::string()
                                      : percentDecode(pair.substr(equals + 1));
        if (name.empty() || name.size() > maxNameBytes || !isUtf8(name)) {
            throw Refusal("欄位名稱不正確。");
        }
        // The limit applies to the decoded bytes, so a value made of three-character escapes may
        // be three times as long in the request.
        if (value.size() > maxValueBytes) {
            throw Refusal("欄位 " + name + " 的內容過長（超過 " + std::to_string(maxValueBytes) +
                          " 位元組），未予處理。");
        }
        if (!isUtf8(value)) {
            throw Refusal("欄位 " + name + " 不是有效的 UTF-8 文字。");
        }
        fields.add(name, value);
    }
    return fields;
}

std::string FormDecoder::percentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char character = text[i];
        if (character == '+') {
            decoded += ' ';
        } else if (character == '%') {
            // Both digits must lie within the text: "%4" has size 2 and is refused at i = 0, while
            // "%41" passes.
            if (i + 2 >= text.size()) {
                throw Refusal("欄位的百分比編碼不正確。");
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                throw Refusal("欄位的百分比編碼不正確。");
            }
            // For "%2B" this is 2 * 16 + 11 = 43, the character '+'. Skipping two more characters
            // keeps the digits from being copied as text.
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += character;
        }
    }
    return decoded;
}

bool FormDecoder::isUtf8(const std::string& text) {
    // QString replaces invalid UTF-8 sequences with a substitute character, so broken text does
    // not come back the same from the round trip.
    return QString::fromStdString(text).toStdString() == text;
}
