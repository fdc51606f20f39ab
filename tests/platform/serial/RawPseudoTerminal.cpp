/*
 * Opens the master end of a pseudo-terminal in raw mode and lets a test exchange bytes with
 * whatever opens the slave path.
 */
#include "RawPseudoTerminal.h"

#include <fcntl.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

RawPseudoTerminal::RawPseudoTerminal() {
    // Non-blocking, so that readAvailable() returns once nothing is waiting.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    termios settings{};
    tcgetattr(m_master, &settings);
    // Raw mode stops the terminal from echoing bytes or translating line ends.
    cfmakeraw(&settings);
    tcsetattr(m_master, TCSANOW, &settings);
}

RawPseudoTerminal::~RawPseudoTerminal() {
    hangUp();
}

void RawPseudoTerminal::write(const QByteArray& bytes) {
    if (::write(m_master, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
        throw std::runtime_error("pseudo-terminal write failed");
}

QByteArray RawPseudoTerminal::readAvailable() {
    QByteArray bytes;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(m_master, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
    return bytes;
}

void RawPseudoTerminal::hangUp() {
    if (m_master >= 0)
        ::close(m_master);
    // Makes a second hangUp(), such as the destructor's, harmless.
    m_master = -1;
}
