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

[[noreturn]] void fail(const char* step) {
    throw std::runtime_error(std::string("pseudo-terminal: ") + step + ": " + std::strerror(errno));
}

} // namespace

PseudoTerminal::PseudoTerminal(QObject* parent)
    : QObject(parent) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        fail("posix_openpt");
    try {
        if (::grantpt(master_) != 0)
            fail("grantpt");
        if (::unlockpt(master_) != 0)
            fail("unlockpt");
        const char* name = ::ptsname(master_);
        if (name == nullptr)
            fail("ptsname");
        slavePath_ = QString::fromLocal8Bit(name);
        heldSlave_ = ::open(name, O_RDWR | O_NOCTTY);
        if (heldSlave_ < 0)
            fail("open slave");
        termios settings{};
        if (::tcgetattr(heldSlave_, &settings) != 0)
            fail("tcgetattr");
        ::cfmakeraw(&settings);
        if (::tcsetattr(heldSlave_, TCSANOW, &settings) != 0)
            fail("tcsetattr");
    } catch (...) {
        if (heldSlave_ >= 0)
            ::close(heldSlave_);
        ::close(master_);
        throw;
    }
    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &PseudoTerminal::readAvailable);
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &PseudoTerminal::flushUnwritten);
}

PseudoTerminal::~PseudoTerminal() {
    delete readNotifier_;
    delete writeNotifier_;
    ::close(heldSlave_);
    ::close(master_);
}

void PseudoTerminal::write(const QByteArray& bytes) {
    unwritten_.append(bytes);
    flushUnwritten();
}

void PseudoTerminal::flushUnwritten() {
    while (!unwritten_.isEmpty()) {
        const ssize_t written = ::write(master_, unwritten_.constData(), size_t(unwritten_.size()));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            // A full line waits for the other end to read; anything else is lost with the line.
            if (errno != EAGAIN)
                unwritten_.clear();
            break;
        }
        unwritten_.remove(0, written);
    }
    writeNotifier_->setEnabled(!unwritten_.isEmpty());
}

void PseudoTerminal::readAvailable() {
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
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
