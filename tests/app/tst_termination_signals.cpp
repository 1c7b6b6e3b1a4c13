// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <pthread.h>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;

// SIGTERM and SIGINT end the event loop as closing the window does, with status 0: raised while the
// loop runs, and sent before the handling existed to a program whose parent had them blocked.
class TestTerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void signalEndsTheEventLoop_data();
    void signalEndsTheEventLoop();
    void cleanup();
};

namespace {

// The loop's status when no signal ended it in time; the handling only ever quits with 0.
constexpr int NotEnded = 7;

void mask(int how, int signal)
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(how, &set, nullptr);
}

bool blocked(int signal)
{
    sigset_t set;
    pthread_sigmask(SIG_BLOCK, nullptr, &set);
    return sigismember(&set, signal) == 1;
}

struct sigaction actionOf(int signal)
{
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    return action;
}

} // namespace

void TestTerminationSignals::signalEndsTheEventLoop_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("pendingBefore");
    QTest::newRow("SIGTERM in the loop") << SIGTERM << false;
    QTest::newRow("SIGINT in the loop") << SIGINT << false;
    QTest::newRow("SIGTERM pending from a parent") << SIGTERM << true;
    QTest::newRow("SIGINT pending from a parent") << SIGINT << true;
}

void TestTerminationSignals::signalEndsTheEventLoop()
{
    QFETCH(int, signal);
    QFETCH(bool, pendingBefore);
    const auto before = actionOf(signal).sa_handler;
    if (pendingBefore) {
        mask(SIG_BLOCK, signal);
        std::raise(signal);
    }
    {
        const TerminationSignals handling;
        if (!pendingBefore)
            QTimer::singleShot(0, this, [signal] { std::raise(signal); });
        QTimer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &QTimer::timeout, this, [] { QCoreApplication::exit(NotEnded); });
        deadline.start(10s);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!blocked(signal));
    }
    // Gone, the handling leaves the signal as it found it: the handler's pipe is closed.
    QVERIFY(actionOf(signal).sa_handler == before);
}

// A failed row may leave its signal blocked and pending: it must not reach the next row.
void TestTerminationSignals::cleanup()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        const auto action = actionOf(signal);
        std::signal(signal, SIG_IGN);
        mask(SIG_UNBLOCK, signal);
        sigaction(signal, &action, nullptr);
    }
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_termination_signals.moc"
