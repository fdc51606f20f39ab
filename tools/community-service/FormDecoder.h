#pragma once

#include "RequestFields.h"

#include <cstddef>
#include <string>
#include <string_view>

// Decodes a form-url-encoded body or a query string into request fields. Oversized values,
// broken percent escapes and text that is not UTF-8 are refused before anything looks at them.
class FormDecoder {
public:
    static constexpr std::size_t maxValueBytes = 4096;
    static constexpr std::size_t maxNameBytes = 64;
    static constexpr std::size_t maxFields = 64;

    static RequestFields decode(std::string_view encoded);

private:
    static std::string percentDecode(std::string_view text);
    static bool isUtf8(const std::string& text);
};
