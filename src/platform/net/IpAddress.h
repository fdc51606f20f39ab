#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// An IPv4 or IPv6 address in its written form, never a host name: a name would need a lookup
// that no time limit bounds. Only the plain dotted four numbers and the usual IPv6 forms count;
// the old shorthands ("127.1", "0x7f.0.0.1", a leading zero read as octal, one large number)
// are refused, because a clerk who types "010.0.0.5" means ten, not eight.
class IpAddress {
public:
    enum class Family { V4, V6 };

    // The address written in text, or nothing when the text is not one (surrounding spaces
    // included: the caller trims what a person typed).
    static std::optional<IpAddress> fromText(const QString& text);

    Family family() const { return m_family; }
    // The address in network order: the first 4 bytes for IPv4, all 16 for IPv6.
    const std::array<std::uint8_t, 16>& bytes() const { return m_bytes; }
    // The usual short form: "127.0.0.1", "2001:db8::1".
    const QString& text() const { return m_text; }

    bool operator==(const IpAddress& other) const = default;

private:
    IpAddress(Family family, const std::array<std::uint8_t, 16>& bytes);

    Family m_family;
    std::array<std::uint8_t, 16> m_bytes;
    QString m_text;
};
