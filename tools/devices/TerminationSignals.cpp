/*
 * Turns SIGINT and SIGTERM into a normal end of the Qt event loop: the handler writes a byte to a
 * pipe, and a notifier on its read end calls quit. The pipe is static because the handler has no
 * object, so only one instance may exist at a time.
 */
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace devices {

int TerminationSignals::m_pipe[2] = {-1, -1};

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    // Non-blocking, so that a full pipe cannot hang the handler.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create the signal pipe");
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = &TerminationSignals::onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    ::signal(SIGINT, SIG_DFL);
    ::signal(SIGTERM, SIG_DFL);
    // The notifier must go before its descriptor is closed.
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignals::onSignal(int number) {
    // Only a write is safe inside a signal handler; the event loop does the rest.
    const char byte = char(number);
    [[maybe_unused]] const auto written = ::write(m_pipe[1], &byte, 1);
}

} // namespace devices
