// How long a fill takes, and how often the two fills of a comparison, made back to back as
// "Start / Neu" makes them, read different tick counts and so start from different data.
#include "app/main_window.h"
#include "sorting/sorting_panel.h"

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

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
