// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/sorting_panel.h"

#include "sorting/random_values.h"

#include <QCoreApplication>

#include <utility>

SortingHost Host;

namespace {

// Fills under way, the outer one processing events; one inside it processes none, so that a burst
// of pending presses runs one after the other instead of nesting without bound.
int fillsUnderWay = 0;
// Counts the fills started, so that a fill can tell whether another one ran inside its event
// processing.
std::uint64_t fillsStarted = 0;

} // namespace

TSortieralgorithmus::TSortieralgorithmus() : Panel(new DrawingPanel(Host.window))
{
    Panel->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    Baseline = Panel->height();
    Panel->show();
}

void TSortieralgorithmus::Fill(std::int32_t Bound)
{
    const std::uint64_t thisFill = ++fillsStarted;
    m_lastFill = thisFill;
    reseedRandom(fillSeed());
    // Handles the repaints of panels the run control has just moved, and whatever else is
    // pending: a waiting tick or press runs its handler here, on the previous run's state.
    if (fillsUnderWay == 0) {
        ++fillsUnderWay;
        QCoreApplication::processEvents();
        --fillsUnderWay;
    }
    // A press handled just now started a newer run that has filled this panel already, for its
    // own mode and bound, and its values stay. Steps handled after that press may have coloured
    // them, while this Init goes on to reset the fields the colours stand for: they are drawn black.
    const bool newerRunFilled = m_lastFill != thisFill;
    Baseline = Panel->height();
    const DrawingPanel::Batch batch(*Panel);
    Canvas &canvas = Panel->canvas();
    canvas.rectangle(-10, -10, Panel->width() + 10, Panel->height() + 10);
    canvas.setPenWidth(BarWidth);
    canvas.setPenColor(Qt::black);
    for (std::int32_t i = 1; i <= ItemCount; ++i) {
        if (!newerRunFilled)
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
