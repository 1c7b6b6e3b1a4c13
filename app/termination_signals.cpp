// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/termination_signals.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The handler knows no object; only one TerminationSignals is alive at a time.
volatile std::sig_atomic_t signalWriteEnd = -1;

void onTerminationSignal(int)
{
    const char signalled = 1;
    [[maybe_unused]] const auto written = ::write(signalWriteEnd, &signalled, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    Q_ASSERT(signalWriteEnd < 0);
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    signalWriteEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char signalled = 0;
        while (::read(m_pipe[0], &signalled, 1) > 0) {
        }
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t mask;
    sigemptyset(&mask);
    for (std::size_t i = 0; i < handled.size(); ++i) {
        sigaction(handled[i], &action, &m_previous[i]);
        sigaddset(&mask, handled[i]);
    }
    // A parent may have started the program with them blocked, and sent one already: it reaches
    // the handler now.
    pthread_sigmask(SIG_UNBLOCK, &mask, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (m_pipe[0] < 0)
        return;
    for (std::size_t i = 0; i < handled.size(); ++i)
        sigaction(handled[i], &m_previous[i], nullptr);
    signalWriteEnd = -1;
    // Qt must stop watching the pipe before it is closed.
    delete m_notifier;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}
#else
// Windows and macOS end the program by closing its window.
TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent) {}

TerminationSignals::~TerminationSignals() = default;
#endif
