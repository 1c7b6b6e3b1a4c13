// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
// Yardstick: the naive full redraw. The panel is cleared and every bar drawn anew with one
// painter, each as the 5-px flat-capped line the program draws, and then the whole panel is
// repainted. With --regions it runs the redraws as measured regions for tools/callgrind.sh.
#include "bench/kept_image_panel.h"
#include "bench/paint_counter.h"
#include "bench/regions.h"

#include <QApplication>
#include <QPainter>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

bench::YardstickWindow *window = nullptr;

// Kept out of line, so that a profile shows the drawing apart from the repaint.
[[gnu::noinline]] void drawAllBars(QImage &picture, const std::vector<int> &lengths)
{
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const int baseline = picture.height();
    for (int i = 1; i <= static_cast<int>(lengths.size()); ++i)
        painter.drawLine(7 * i, baseline, 7 * i, baseline - lengths[i - 1]);
}

void fullRedraw(bench::KeptImagePanel &panel, const std::vector<int> &lengths)
{
    drawAllBars(panel.picture(), lengths);
    panel.update();
    QCoreApplication::processEvents();
}

void fullRedraws(benchmark::State &state)
{
    const std::vector<int> lengths = bench::barLengths(static_cast<int>(state.range(0)));
    const bench::PaintCounter paints(window->panel());
    for (auto _ : state)
        fullRedraw(*window->panel(), lengths);
    state.counters["paints_per_redraw"] =
        static_cast<double>(paints.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(fullRedraws)->Name("full_redraw")->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

constexpr int RegionRedraws = 100;

int measureRegions()
{
    for (const int bars : {10, 100}) {
        const std::vector<int> lengths = bench::barLengths(bars);
        const bench::PaintCounter paints(window->panel());
        for (int i = 0; i < RegionRedraws; ++i) {
            const bench::Counted counted;
            fullRedraw(*window->panel(), lengths);
        }
        if (paints.count() != RegionRedraws) {
            std::fprintf(stderr, "yardstick_full_redraw: %lld paints for %d redraws\n",
                         static_cast<long long>(paints.count()), RegionRedraws);
            return 1;
        }
        bench::closeRegion("full_redraw/" + std::to_string(bars), RegionRedraws, paints.count());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    bench::YardstickWindow shown;
    shown.show();
    while (!shown.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    // cppcheck-suppress danglingLifetime ; every benchmark runs inside main, while shown lives
    window = &shown;
    if (argc == 2 && std::strcmp(argv[1], "--regions") == 0)
        return measureRegions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
