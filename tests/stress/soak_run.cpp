// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Drives the real window for a long time: in every mode that shows visualisers, "Einzelschritt"
// and ticks of the automatic stepping through their handlers, "Start / Neu" whenever the shown
// sorts have finished. Checks as it goes what must hold of the window after any event, and samples
// the resident memory to show that it stays flat.
//
// soak_run --steps N [--check-every K] [--sample-every S]   N handler calls per mode
// soak_run --whole-sorts                                    one run per mode, to its end
// Further options: --size N (values per run, 10..100, default 100), --events-every E (handle the
// window's events after every E-th step, default 1).
// Prints one line per mode and exits 1, saying why, at the first fault.
#include "app/main_window.h"
#include "memory_use.h"
#include "sorting/random_values.h"
#include "window_invariants.h"
#include "window_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    long long steps = 0;
    bool wholeSorts = false;
    long long checkEvery = 100;
    long long sampleEvery = 50000;
    long long eventsEvery = 1;
    int size = 100;
};

// Resident memory may grow by this much over a mode's run after its first sample; a leak of a few
// bytes per step over a million steps, or of one picture per run, goes far beyond it.
constexpr std::int64_t ResidentGrowthBound = std::int64_t{1024} * 1024;

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    std::exit(1);
}

class Soak {
public:
    // Every run from its own seed, the two fills of a comparison from the same one, so that each
    // soak repeats.
    Soak(TForm1 &window, const Options &options) : m_window(window), m_options(options)
    {
        setTickSource([this] { return m_run; });
    }
    ~Soak() { setTickSource({}); }
    Soak(const Soak &) = delete;
    Soak &operator=(const Soak &) = delete;

    void run(const test::ModeRow &mode);

private:
    void restart(const test::ModeRow &mode);
    void check(const test::ModeRow &mode, long long step, bool readPictures);
    void sample();

    TForm1 &m_window;
    Options m_options;
    std::uint32_t m_run = 0;
    test::WindowWatch m_watch;
    std::vector<std::int64_t> m_resident;
};

void Soak::restart(const test::ModeRow &mode)
{
    ++m_run;
    m_window.Button1->click();
    QCoreApplication::processEvents();
    for (const Visualiser sort : mode.steps) {
        if (test::finished(sort) || visualiserOf(sort)->Comparisons != 0)
            fail(nameOf(sort).toStdString() + " does not start afresh at run " + std::to_string(m_run));
    }
}

void Soak::check(const test::ModeRow &mode, long long step, bool readPictures)
{
    if (const QString broken = m_watch.brokenRule(readPictures); !broken.isEmpty())
        fail("at step " + std::to_string(step) + " of mode " + std::to_string(mode.mode) + ": " +
             broken.toStdString());
}

void Soak::sample()
{
    m_resident.push_back(test::residentBytes());
}

void Soak::run(const test::ModeRow &mode)
{
    m_window.ComboBox1->setCurrentIndex(mode.item);
    if (Mode != mode.mode)
        fail("item " + std::to_string(mode.item) + " gives mode " + std::to_string(Mode));
    m_resident.clear();
    restart(mode);
    const int objects = static_cast<int>(m_window.findChildren<QObject *>().size());
    long long step = 0;
    long long visualiserSteps = 0;
    long long realSteps = 0;
    long long runsFinished = 0;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (std::all_of(mode.steps.begin(), mode.steps.end(), test::finished)) {
            ++runsFinished;
            if (m_options.wholeSorts)
                break;
            restart(mode);
            continue;
        }
        if (!m_options.wholeSorts && step == m_options.steps)
            break;
        // A sort that finished before its partner goes on making its finished step.
        for (const Visualiser sort : mode.steps) {
            ++visualiserSteps;
            realSteps += test::finished(sort) ? 0 : 1;
        }
        ++step;
        // Both ways a person steps: the button, which writes the counts first, and the tick.
        if (step % 2)
            m_window.Button2Click();
        else
            m_window.Timer1Timer();
        if (step % m_options.eventsEvery == 0)
            QCoreApplication::processEvents();
        const bool anyFinished = std::any_of(mode.steps.begin(), mode.steps.end(), test::finished);
        const bool checkNow = step % m_options.checkEvery == 0;
        if (checkNow || anyFinished)
            check(mode, step, checkNow);
        if (step % m_options.sampleEvery == 0)
            sample();
    }
    check(mode, step, true);
    sample();
    if (static_cast<int>(m_window.findChildren<QObject *>().size()) != objects)
        fail("the window holds " + std::to_string(m_window.findChildren<QObject *>().size()) +
             " objects after mode " + std::to_string(mode.mode) + ", " + std::to_string(objects) + " before");
    const std::int64_t first = m_resident.front();
    const std::int64_t highest = *std::max_element(m_resident.begin(), m_resident.end());
    std::printf("mode %d: %lld steps, %lld of %lld visualiser steps real, %lld runs finished, %.1f s, "
                "resident KiB first %lld max %lld last %lld (%zu samples)\n",
                mode.mode, step, realSteps, visualiserSteps, runsFinished, double(clock.elapsed()) / 1000.0,
                static_cast<long long>(first / 1024), static_cast<long long>(highest / 1024),
                static_cast<long long>(m_resident.back() / 1024), m_resident.size());
    std::fflush(stdout);
    if (highest - first > ResidentGrowthBound)
        fail("resident memory grew by " + std::to_string(highest - first) + " bytes in mode " +
             std::to_string(mode.mode));
}

Options parse(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const auto number = [&]() {
            bool ok = false;
            const long long value = i + 1 < arguments.size() ? arguments[++i].toLongLong(&ok) : 0;
            if (!ok || value <= 0)
                fail("a positive number must follow " + argument.toStdString());
            return value;
        };
        if (argument == QLatin1String("--steps"))
            options.steps = number();
        else if (argument == QLatin1String("--check-every"))
            options.checkEvery = number();
        else if (argument == QLatin1String("--sample-every"))
            options.sampleEvery = number();
        else if (argument == QLatin1String("--size"))
            options.size = static_cast<int>(number());
        else if (argument == QLatin1String("--events-every"))
            options.eventsEvery = number();
        else if (argument == QLatin1String("--whole-sorts"))
            options.wholeSorts = true;
        else
            fail("unknown argument " + argument.toStdString());
    }
    if (options.wholeSorts == (options.steps > 0))
        fail("give either --steps N or --whole-sorts");
    return options;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const Options options = parse(QCoreApplication::arguments());
    TForm1 window;
    // The run starts here, not from the start-up timer.
    window.Timer2->stop();
    window.show();
    while (!window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.CheckBox1->setChecked(true);
    window.SpinEdit1->setValue(options.size);
    if (window.SpinEdit1->value() != options.size)
        fail("the size must lie within 10..100");
    Soak soak(window, options);
    // Only the modes that show visualisers have something to step.
    for (const test::ModeRow &mode : test::modesWithPanels())
        soak.run(mode);
    return 0;
}
