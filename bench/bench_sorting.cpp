// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// What a fill and a step cost, the step's repaint included, and how often the two fills of a
// comparison, made back to back as "Start / Neu" makes them, read different tick counts and so
// start from different data. It also gives what telling screen readers about a step adds.
#include "app/accessibility/announcer.h"
#include "app/main_window.h"
#include "bench/step_driver.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

TForm1 *window = nullptr;

void comparisonFills(benchmark::State &state)
{
    TSortieralgorithmus upper;
    TSortieralgorithmus lower;
    upper.Panel->setGeometry(10, 10, 710, 170);
    lower.Panel->setGeometry(10, 190, 710, 170);
    ItemCount = static_cast<std::int32_t>(state.range(0));
    std::int64_t differing = 0;
    for (auto _ : state) {
        lower.Fill(150);
        upper.Fill(150);
        differing += lower.Values != upper.Values;
    }
    // The panels belong to the shown window, where they would cover the steps' panels.
    delete upper.Panel;
    delete lower.Panel;
    state.counters["differing_pairs"] =
        benchmark::Counter(static_cast<double>(differing) / static_cast<double>(state.iterations()));
}
BENCHMARK(comparisonFills)->Arg(10)->Arg(100)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

// One step and its repaint, timed alone: a finished run starts again untimed, so that every timed
// step is one of a run in progress.
void steps(benchmark::State &state, Visualiser visualiser)
{
    bench::StepDriver driver(*window, visualiser, static_cast<int>(state.range(0)));
    if (const std::string problem = driver.checkOnePaintPerDrawingStep(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    driver.restart();
    const std::int64_t paintsBefore = driver.stepPaints();
    std::int64_t runs = 1;
    for (auto _ : state) {
        if (driver.finished()) {
            driver.restart();
            ++runs;
        }
        const auto start = std::chrono::steady_clock::now();
        driver.step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["paints_per_step"] = static_cast<double>(driver.stepPaints() - paintsBefore) / iterations;
    state.counters["runs"] = static_cast<double>(runs);
}

void registerSteps()
{
    for (const Visualiser visualiser : AllVisualisers)
        benchmark::RegisterBenchmark(("step/" + nameOf(visualiser).toStdString()).c_str(), steps, visualiser)
            ->Arg(10)
            ->Arg(100)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
}

// What telling assistive technology about the shown panels adds to each step while no screen
// reader listens.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes its State non-const
void stepAnnouncement(benchmark::State &state)
{
    Announcer *announcer = window->announcer();
    for (auto _ : state)
        announcer->stepped(StepCause::Timer);
}
BENCHMARK(stepAnnouncement)->Name("step/announcement");

// What a listening screen reader adds: it reads the panel's description after each event.
// cppcheck-suppress constParameterCallback ; Google Benchmark passes its State non-const
void stepDescription(benchmark::State &state)
{
    window->Button1->click();
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(Minsort->Panel);
    for (auto _ : state)
        benchmark::DoNotOptimize(panel->text(QAccessible::Description));
}
BENCHMARK(stepDescription)->Name("step/description");

} // namespace

int main(int argc, char **argv)
{
    // Measured on its own, without a display unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    TForm1 shown;
    bench::showQuietly(shown);
    // cppcheck-suppress danglingLifetime ; every benchmark runs inside main, while shown lives
    window = &shown;
    registerSteps();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
