#include "sorting/sorting_panel.h"

#include "sorting/random_values.h"

#include <QCoreApplication>

#include <utility>

SortingHost Host;

TSortieralgorithmus::TSortieralgorithmus() : Panel(new DrawingPanel(Host.window))
{
    Panel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    Baseline = Panel->height();
    Panel->show();
}

void TSortieralgorithmus::Fill(std::int32_t Bound)
{
    reseedRandom(fillSeed());
    // Handles the repaints of panels the run control has just moved, and whatever else is
    // pending: a waiting tick or press runs its handler here, on the previous run's state.
    QCoreApplication::processEvents();
    Baseline = Panel->height();
    Canvas &canvas = Panel->canvas();
    canvas.rectangle(-10, -10, Panel->width() + 10, Panel->height() + 10);
    canvas.setPenWidth(BarWidth);
    canvas.setPenColor(Qt::black);
    for (std::int32_t i = 1; i <= ItemCount; ++i) {
        Values[i] = fillValue(i, Bound);
        DrawBar(i, Qt::black);
    }
}

void TSortieralgorithmus::DrawBar(std::int32_t k, const QColor &color)
{
    if (k == 0)
        return;
    Canvas &canvas = Panel->canvas();
    canvas.setPenColor(color);
    canvas.moveTo(BarPitch * k, Baseline);
    canvas.lineTo(BarPitch * k, Baseline - Values[k]);
}

void TSortieralgorithmus::exchangeBars(std::int32_t a, std::int32_t b, const QColor &colorA,
                                       const QColor &colorB)
{
    DrawBar(a, Qt::white);
    DrawBar(b, Qt::white);
    std::swap(Values[a], Values[b]);
    DrawBar(a, colorA);
    DrawBar(b, colorB);
}

void TSortieralgorithmus::stopAutomaticStepping()
{
    if (Host.stopAutomaticStepping)
        Host.stopAutomaticStepping();
}
