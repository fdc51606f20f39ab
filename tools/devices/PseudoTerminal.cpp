/*
 * Opens a pseudo-terminal pair and moves bytes between its master side and the Qt event loop.
 * Incoming bytes wake the read notifier and leave through received(). Outgoing bytes queue in
 * m_unwritten, and the write notifier is on just while some of them are left over.
 */
#include "PseudoTerminal.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace devices {

namespace {

// Reads errno, so call it directly after the failing system call.
[[noreturn]] void fail(const char* step) {
    throw std::runtime_error(std::string("pseudo-terminal: ") + step + ": " + std::strerror(errno));
}

} // namespace

PseudoTerminal::PseudoTerminal(QObject* parent)
    : QObject(parent) {
    // Non-blocking mode lets the read and write loops stop with EAGAIN instead of freezing the
    // event loop.
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (m_master < 0)
        fail("posix_openpt");
    try {
        if (::grantpt(m_master) != 0)
            fail("grantpt");
        if (::unlockpt(m_master) != 0)
            fail("unlockpt");
        const char* name = ::ptsname(m_master);
        if (name == nullptr)
            fail("ptsname");
        m_slavePath = QString::fromLocal8Bit(name);
        m_heldSlave = ::open(name, O_RDWR | O_NOCTTY);
        if (m_heldSlave < 0)
            fail("open slave");
        // The settings belong to the terminal, not to this handle, so the counter's end is raw
        // too. Otherwise echo and newline translation would alter binary data.
        termios settings{};
        if (::tcgetattr(m_heldSlave, &settings) != 0)
            fail("tcgetattr");
        ::cfmakeraw(&settings);
        if (::tcsetattr(m_heldSlave, TCSANOW, &settings) != 0)
            fail("tcsetattr");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the descriptors are closed
        // here.
        if (m_heldSlave >= 0)
            ::close(m_heldSlave);
        ::close(m_master);
        throw;
    }
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &PseudoTerminal::readAvailable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // A line with room is writable at once, so an enabled notifier would fire without pause.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &PseudoTerminal::flushUnwritten);
}

PseudoTerminal::~PseudoTerminal() {
    // The notifiers go first so that neither watches a closed descriptor.
    delete m_readNotifier;
    delete m_writeNotifier;
    ::close(m_heldSlave);
    ::close(m_master);
}

void PseudoTerminal::write(const QByteArray& bytes) {
    m_unwritten.append(bytes);
    flushUnwritten();
}

void PseudoTerminal::flushUnwritten() {
    while (!m_unwritten.isEmpty()) {
        const ssize_t written =
            ::write(m_master, m_unwritten.constData(), size_t(m_unwritten.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            // A full line waits for the other end to read; anything else is lost with the line.
            if (errno != EAGAIN)
                m_unwritten.clear();
            break;
        }
        // A short write removes just the part that went out; the loop then tries the rest in
        // order.
        m_unwritten.remove(0, written);
    }
    m_writeNotifier->setEnabled(!m_unwritten.isEmpty());
}

void PseudoTerminal::readAvailable() {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(m_master, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        bytes.append(buffer, count);
    }
    if (!bytes.isEmpty())
        emit received(bytes);
}

} // namespace devices
