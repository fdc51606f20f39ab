#include "platform/net/IpAddress.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <sys/socket.h>
#endif

std::optional<IpAddress> IpAddress::fromText(const QString& text) {
    const QByteArray ascii = text.toLatin1();
    // toLatin1 turns what is not Latin-1 into '?', which no address contains; an embedded NUL
    // would end the text early for inet_pton.
    if (ascii.contains('\0'))
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    if (inet_pton(AF_INET, ascii.constData(), bytes.data()) == 1)
        return IpAddress(Family::V4, bytes);
    if (inet_pton(AF_INET6, ascii.constData(), bytes.data()) == 1)
        return IpAddress(Family::V6, bytes);
    return std::nullopt;
}

IpAddress::IpAddress(Family family, const std::array<std::uint8_t, 16>& bytes)
    : m_family(family)
    , m_bytes(bytes) {
    char written[INET6_ADDRSTRLEN] = {};
    inet_ntop(family == Family::V4 ? AF_INET : AF_INET6, m_bytes.data(), written, sizeof written);
    m_text = QString::fromLatin1(written);
}
