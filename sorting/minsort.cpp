// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tavoline maintainers
#include "sorting/minsort.h"

void TMinsort::Init()
{
    Fill(RandomRange);
    Place = 1;
    Scan = 2;
    MinIndex = 1;
    Comparisons = 0;
}

void TMinsort::Step()
{
    const DrawingPanel::Batch batch(*Panel);

    // Before the first Init, or on a finished run of more values than the run now being started
    // (a step that slips in while Init fills), the pass-end branch would walk past the last position.
    if (Place < 1 || Place > MaxItemCount)
        return;
    if (Place == ItemCount) {
        stopAutomaticStepping();
        return;
    }
    if (Scan > ItemCount) {
        if (Values[MinIndex] < Values[Place])
            Swap(Place, MinIndex);
        else
            DrawBar(Place, Qt::blue);
        ++Place;
        Scan = Place + 1;
        MinIndex = Place;
        return;
    }
    ++Comparisons;
    if (Values[Scan] < Values[MinIndex]) {
        DrawBar(Scan, Qt::red);
        DrawBar(MinIndex, Qt::black);
        MinIndex = Scan;
    } else {
        DrawBar(Scan, Qt::black);
    }
    ++Scan;
    if (Scan <= ItemCount)
        DrawBar(Scan, Qt::green);
}

void TMinsort::Swap(std::int32_t a, std::int32_t b)
{
    exchangeBars(a, b, Qt::blue, Qt::black);
}
