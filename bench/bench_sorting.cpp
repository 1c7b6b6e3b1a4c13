// What a fill and a step cost, drawing included, and how often the two fills of a comparison,
// made back to back as "Start / Neu" makes them, read different tick counts and so start from
// different data; and what telling screen readers about a step adds.
#include "app/accessibility.h"
#include "app/main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

void comparisonFills(benchmark::State &state)
{
    TForm1 window;
    window.Timer2->stop();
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
    state.counters["differing_pairs"] =
        benchmark::Counter(static_cast<double>(differing) / static_cast<double>(state.iterations()));
}
BENCHMARK(comparisonFills)->Arg(10)->Arg(100)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

// One step of a whole sort of 100 values, averaged over the sort; a finished run starts again.
template <typename Sorter> void steps(benchmark::State &state)
{
    TForm1 window;
    window.Timer2->stop();
    Sorter sorter;
    ItemCount = 100;
    RandomRange = 340;
    sorter.Init();
    std::int64_t stepsInRun = 0;
    for (auto _ : state) {
        sorter.Step();
        if (++stepsInRun == 5050) {
            state.PauseTiming();
            sorter.Init();
            stepsInRun = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(steps<TMinsort>)->Name("step/Minsort");
BENCHMARK(steps<TBubblesort>)->Name("step/Bubblesort");
BENCHMARK(steps<TQuicksort>)->Name("step/Quicksort");

// What telling assistive technology about the shown panels adds to each step while no screen
// reader listens.
void stepAnnouncement(benchmark::State &state)
{
    TForm1 window;
    window.Timer2->stop();
    for (auto _ : state)
        announceSteps();
}
BENCHMARK(stepAnnouncement)->Name("step/announcement");

// What a listening screen reader adds: it reads the panel's description after each event.
void stepDescription(benchmark::State &state)
{
    TForm1 window;
    window.Timer2->stop();
    window.Button1->click();
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(Minsort->Panel);
    for (auto _ : state)
        benchmark::DoNotOptimize(panel->text(QAccessible::Description));
}
BENCHMARK(stepDescription)->Name("step/description");

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
