// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Preloaded into a Qt program (LD_PRELOAD) to watch its event loop from outside, so that the
// program itself needs no option for being measured. It counts the ticks of each named QTimer and
// the paint events of each widget class, and notes when the start-up milestones were done:
//   first_paint_idle  the event loop about to wait after the first paint of any widget
//   filled_idle       the same after the first DrawingPanel paint that follows the return of
//                     Timer2's tick (the start-up run's "Start / Neu", whose fill paints)
// It writes its report to the file that OBSERVER_REPORT names: when it starts watching, at each
// milestone, on SIGUSR1 and at exit; SIGTERM ends the program through QCoreApplication::quit so
// that the exit report is written. Times are in nanoseconds since OBSERVER_T0 (the launching
// shell's $EPOCHREALTIME), else since the library was loaded.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::int64_t nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t startOfTime()
{
    const char *t0 = std::getenv("OBSERVER_T0");
    if (t0 == nullptr || *t0 == '\0')
        return nanoseconds(CLOCK_REALTIME);
    char *rest = nullptr;
    const std::int64_t seconds = std::strtoll(t0, &rest, 10);
    std::int64_t fraction = 0;
    int digits = 0;
    if (*rest == '.' || *rest == ',')
        for (++rest; *rest >= '0' && *rest <= '9' && digits < 9; ++rest, ++digits)
            fraction = fraction * 10 + (*rest - '0');
    for (; digits < 9; ++digits)
        fraction *= 10;
    return seconds * 1'000'000'000 + fraction;
}

const std::int64_t T0 = startOfTime();

std::int64_t sinceStart()
{
    return nanoseconds(CLOCK_REALTIME) - T0;
}

int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

std::int64_t kibibytesOf(const char *field)
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return -1;
    char line[256];
    std::int64_t value = -1;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::strncmp(line, field, length) == 0 && line[length] == ':')
            value = std::strtoll(line + length + 1, nullptr, 10);
    std::fclose(status);
    return value;
}

struct Ticks {
    QPointer<QTimer> timer;
    std::int64_t count = 0;
    std::int64_t lastNs = -1;
    std::int64_t cpuNsAtLast = -1;
};

class Observer : public QObject {
public:
    Observer() { qApp->installEventFilter(this); }

    // Needs the event dispatcher, which the application has made by the time its loop runs.
    void watchLoop()
    {
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { loopIdle(); });
        if (signalPipe[0] >= 0) {
            auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, [this] { signalled(); });
        }
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { writeReport(); });
        writeReport();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer) {
            if (auto *timer = qobject_cast<QTimer *>(watched); timer && !timer->objectName().isEmpty())
                ticked(timer);
        } else if (event->type() == QEvent::Paint) {
            painted(watched);
        }
        return false;
    }

private:
    enum class Filling { BeforeTimer2, InTimer2Tick, AfterTimer2Tick, Painted, Done };

    void ticked(QTimer *timer)
    {
        Ticks &ticks = m_ticks[timer->objectName()];
        ticks.timer = timer;
        ++ticks.count;
        ticks.lastNs = sinceStart();
        ticks.cpuNsAtLast = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
        if (m_filling == Filling::BeforeTimer2 && timer->objectName() == QLatin1String("Timer2"))
            m_filling = Filling::InTimer2Tick;
    }

    void painted(QObject *widget)
    {
        const QByteArray className = widget->metaObject()->className();
        ++m_paints[className];
        if (m_firstPaintNs < 0)
            m_firstPaintNs = sinceStart();
        if (m_filling == Filling::AfterTimer2Tick && className == "DrawingPanel")
            m_filling = Filling::Painted;
    }

    // Nested processEvents() calls never wait, so the loop about to wait is the main loop, with
    // every event before it handled and the window's drawing sent out.
    void loopIdle()
    {
        bool milestone = false;
        if (m_firstPaintNs >= 0 && m_firstPaintIdleNs < 0) {
            m_firstPaintIdleNs = sinceStart();
            milestone = true;
        }
        if (m_filling == Filling::InTimer2Tick) {
            m_filling = Filling::AfterTimer2Tick;
        } else if (m_filling == Filling::Painted) {
            m_filling = Filling::Done;
            m_filledIdleNs = sinceStart();
            milestone = true;
        }
        if (milestone)
            writeReport();
    }

    void signalled()
    {
        char byte = 0;
        if (read(signalPipe[0], &byte, 1) != 1)
            return;
        writeReport();
        if (byte == SIGTERM)
            QCoreApplication::quit();
    }

    void writeReport()
    {
        const char *path = std::getenv("OBSERVER_REPORT");
        if (path == nullptr || *path == '\0')
            return;
        const std::string partial = std::string(path) + ".partial";
        FILE *report = std::fopen(partial.c_str(), "w");
        if (report == nullptr)
            return;
        std::fprintf(report, "report %lld\n", static_cast<long long>(++m_reports));
        std::fprintf(report, "time_ns %lld\n", static_cast<long long>(sinceStart()));
        std::fprintf(report, "cpu_ns %lld\n", static_cast<long long>(nanoseconds(CLOCK_PROCESS_CPUTIME_ID)));
        std::fprintf(report, "vmhwm_kib %lld\n", static_cast<long long>(kibibytesOf("VmHWM")));
        std::fprintf(report, "vmrss_kib %lld\n", static_cast<long long>(kibibytesOf("VmRSS")));
        std::fprintf(report, "first_paint_ns %lld\n", static_cast<long long>(m_firstPaintNs));
        std::fprintf(report, "first_paint_idle_ns %lld\n", static_cast<long long>(m_firstPaintIdleNs));
        std::fprintf(report, "filled_idle_ns %lld\n", static_cast<long long>(m_filledIdleNs));
        for (auto it = m_ticks.cbegin(); it != m_ticks.cend(); ++it) {
            const Ticks &ticks = it.value();
            const bool active = ticks.timer && ticks.timer->isActive();
            const int interval = ticks.timer ? ticks.timer->interval() : -1;
            // ticks NAME COUNT LAST_TICK_NS CPU_NS_AT_LAST_TICK ACTIVE INTERVAL_MS
            std::fprintf(report, "ticks %s %lld %lld %lld %d %d\n", qPrintable(it.key()),
                         static_cast<long long>(ticks.count), static_cast<long long>(ticks.lastNs),
                         static_cast<long long>(ticks.cpuNsAtLast), active ? 1 : 0, interval);
        }
        for (auto it = m_paints.cbegin(); it != m_paints.cend(); ++it)
            std::fprintf(report, "paints %s %lld\n", it.key().constData(),
                         static_cast<long long>(it.value()));
        std::fclose(report);
        std::rename(partial.c_str(), path);
    }

    QHash<QString, Ticks> m_ticks;
    QHash<QByteArray, std::int64_t> m_paints;
    std::int64_t m_reports = 0;
    std::int64_t m_firstPaintNs = -1;
    std::int64_t m_firstPaintIdleNs = -1;
    std::int64_t m_filledIdleNs = -1;
    Filling m_filling = Filling::BeforeTimer2;
};

// Runs inside the application's constructor, so nothing the program's loop delivers is missed.
void startObserving()
{
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGUSR1, &action, nullptr);
        sigaction(SIGTERM, &action, nullptr);
    }
    auto *observer = new Observer;
    QMetaObject::invokeMethod(
        observer, [observer] { observer->watchLoop(); }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startObserving)
