// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// The program's window, set up as the program sets it up, with what tools/measure.sh reads from it
// through Qt's public API, so that the program itself needs no option for being measured:
//   never-drawn T0       shows the window with its start-up run held back, so that no panel is ever
//                        drawn; prints when its first paint was done and the peak memory, and ends.
//   run MODE SECONDS T0  lets the start-up run fill and paint its panel, notes when that was done,
//                        then chooses MODE, sets the fastest speed and presses "automatisch"; from
//                        the first tick on, counts the ticks and the CPU time for SECONDS, prints
//                        them and the peak memory, and ends.
//   bare                 shows a plain window of the same size with one 10-ms timer, until it is
//                        ended: the yardstick of Qt's own start-up memory.
// T0 is the launch time in seconds since the epoch, as bash's $EPOCHREALTIME gives it.
#include "app/main_window.h"
#include "sorting/drawing_panel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

long peakKibibytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double secondsSinceEpoch()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Calls done once the next paint of one of WIDGETS has been handled and the loop comes round.
class NextPaint : public QObject {
public:
    NextPaint(const QList<QWidget *> &widgets, std::function<void()> done) : m_done(std::move(done))
    {
        for (QWidget *widget : widgets)
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_done) {
            QTimer::singleShot(0, this, m_done);
            m_done = nullptr;
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

void fail(const char *why)
{
    std::fprintf(stderr, "tavoline_probe: %s\n", why);
    QCoreApplication::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    const bool neverDrawn = argc == 3 && std::strcmp(argv[1], "never-drawn") == 0;
    const bool run = argc == 5 && std::strcmp(argv[1], "run") == 0;
    const bool bare = argc == 2 && std::strcmp(argv[1], "bare") == 0;
    if (!neverDrawn && !run && !bare) {
        std::fputs("usage: tavoline_probe never-drawn T0 | run MODE SECONDS T0 | bare\n", stderr);
        return 2;
    }
    if (bare) {
        QApplication application(argc, argv);
        QWidget window;
        window.setWindowTitle(QStringLiteral("bare"));
        window.resize(731, 581);
        QTimer timer;
        timer.start(10);
        window.show();
        return QApplication::exec();
    }
    const double launched = std::atof(argv[argc - 1]);
    QApplication::setApplicationName(QStringLiteral("Tavoline"));
    QApplication application(argc, argv);
    TForm1 window;

    if (neverDrawn) {
        window.Timer2->stop();
        const NextPaint painted({&window}, [launched] {
            std::printf("first_paint_ms %.1f peak_kib %ld\n", 1000 * (secondsSinceEpoch() - launched),
                        peakKibibytes());
            QCoreApplication::quit();
        });
        window.show();
        return QApplication::exec();
    }

    const QString mode = QString::fromLocal8Bit(argv[2]);
    const int seconds = std::atoi(argv[3]);
    QElapsedTimer sinceFirstTick;
    int ticks = 0;
    double cpuAtFirstTick = 0;
    QObject::connect(window.Timer1, &QTimer::timeout, &window, [&] {
        if (ticks++ > 0)
            return;
        sinceFirstTick.start();
        cpuAtFirstTick = cpuSeconds();
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &window, [&] {
            const double wall = double(sinceFirstTick.nsecsElapsed()) / 1e9;
            // The tick that started the clock is not one of those counted.
            std::printf("ticks %d due %d cpu_percent %.3f peak_kib %ld\n", ticks - 1, int(wall * 100),
                        100 * (cpuSeconds() - cpuAtFirstTick) / wall, peakKibibytes());
            QCoreApplication::quit();
        });
    });

    // The start-up run's "Start / Neu" runs in Timer2's tick; its fill shows at the next paint.
    std::unique_ptr<NextPaint> filled;
    QObject::connect(window.Timer2, &QTimer::timeout, &window, [&] {
        QList<QWidget *> panels;
        for (DrawingPanel *panel : window.findChildren<DrawingPanel *>())
            panels << panel;
        filled = std::make_unique<NextPaint>(panels, [&] {
            std::printf("startup_ms %.1f\n", 1000 * (secondsSinceEpoch() - launched));
            const int index = window.ComboBox1->findText(mode);
            if (index < 0) {
                fail("no such mode");
                return;
            }
            window.ComboBox1->setCurrentIndex(index);
            window.TrackBar1->setValue(window.TrackBar1->minimum());
            if (window.Timer1->interval() != 10) {
                fail("the fastest speed is not 10 ms");
                return;
            }
            window.Button3->click();
        });
    });
    window.show();
    return QApplication::exec();
}
