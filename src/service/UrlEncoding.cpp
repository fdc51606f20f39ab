/*
 * Encodes a value byte by byte from its UTF-8 form under two rule sets that share the letter test
 * and the percent writer. They differ in punctuation and the space: "a b/c" becomes "a%20b/c" as a
 * query value and "a+b%2Fc" as a form value.
 */
#include "service/UrlEncoding.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Fixed ASCII ranges, so bytes above 0x7F are not taken for letters in any locale.
bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

void appendPercentEncoded(QByteArray& encoded, unsigned char c) {
    encoded += '%';
    // High four bits first: "&" is 0x26 and gives "%26".
    encoded += kHexDigits[c >> 4];
    encoded += kHexDigits[c & 0x0F];
}

} // namespace

QString queryValue(const QString& value) {
    // Unreserved characters and the delimiters that mean nothing inside a query value.
    static const QByteArray standsRaw = QByteArrayLiteral("-._~!$'()*,;:@/?");
    QByteArray encoded;
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (isAsciiLetterOrDigit(c) || standsRaw.contains(byte))
            encoded += byte;
        else
            appendPercentEncoded(encoded, c);
    }
    return QString::fromLatin1(encoded);
}

QByteArray formEncoded(const QString& value) {
    QByteArray encoded;
    for (const char byte : value.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if (isAsciiLetterOrDigit(c) || c == '*' || c == '-' || c == '.' || c == '_')
            encoded += byte;
        else if (c == ' ')
            encoded += '+';
        else
            appendPercentEncoded(encoded, c);
    }
    return encoded;
}
