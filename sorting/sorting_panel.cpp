#include "sorting/sorting_panel.h"

#include "app/main_window.h"

#include <QCoreApplication>

#include <chrono>
#include <random>
#include <utility>

std::int32_t ItemCount = 100;
std::int32_t RandomRange = 0;
std::int32_t BarWidth = 5;

namespace {

std::mt19937 generator;
std::function<std::uint32_t()> tickSource;

// A desktop system tick is 1/64 s; the count moves on in such steps.
constexpr std::int64_t TickStepMs = 16;

} // namespace

std::uint32_t systemTicks()
{
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return static_cast<std::uint32_t>(ms - ms % TickStepMs);
}

void setTickSource(std::function<std::uint32_t()> source)
{
    tickSource = std::move(source);
}

void reseedRandom(std::uint32_t seed)
{
    generator.seed(seed);
}

std::uint32_t randomBelow(std::uint32_t n)
{
    const std::uint64_t r = generator();
    return static_cast<std::uint32_t>((r * n) >> 32);
}

TSortieralgorithmus::TSortieralgorithmus()
{
    Panel = new DrawingPanel(Form1);
    Panel->setParent(Form1);
    Panel->setGeometry(10, 10, 710, 360);
    Panel->canvas().setFillColor(Qt::white);
    Baseline = Panel->height();
    Panel->show();
}

void TSortieralgorithmus::Fill(std::int32_t Bound)
{
    reseedRandom(tickSource ? tickSource() : systemTicks());
    // Handles the repaints of panels the run control has just moved, and whatever else is
    // pending: a waiting tick or press runs its handler here, on the previous run's state.
    QCoreApplication::processEvents();
    Baseline = Panel->height();
    Canvas &canvas = Panel->canvas();
    canvas.rectangle(-10, -10, Panel->width() + 10, Panel->height() + 10);
    canvas.setPenWidth(BarWidth);
    canvas.setPenColor(Qt::black);
    for (std::int32_t i = 1; i <= ItemCount; ++i) {
        Values[i] = static_cast<std::int32_t>(randomBelow(static_cast<std::uint32_t>(Bound))) + 10;
        drawBar(i, Qt::black);
    }
}

void TSortieralgorithmus::drawBar(std::int32_t i, const QColor &color)
{
    Canvas &canvas = Panel->canvas();
    canvas.setPenColor(color);
    canvas.moveTo(7 * i, Baseline);
    canvas.lineTo(7 * i, Baseline - Values[i]);
}

void TSortieralgorithmus::exchangeBars(std::int32_t a, std::int32_t b, const QColor &colorA,
                                       const QColor &colorB)
{
    drawBar(a, Qt::white);
    drawBar(b, Qt::white);
    std::swap(Values[a], Values[b]);
    drawBar(a, colorA);
    drawBar(b, colorB);
}
